#include "ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRegularExpression>

namespace {

const QString ellipsis = QStringLiteral("\u2026");

/// The text with each run of digits after a decimal point cut to at most
/// `kept` digits, an ellipsis marking each run that was cut.
QString withFractionsCut(const QString& text, qsizetype kept)
{
    static const QRegularExpression fraction(QStringLiteral("\\.(\\d+)"));
    QString cut;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : fraction.globalMatch(text)) {
        if (match.capturedLength(1) <= kept)
            continue;
        const qsizetype end = match.capturedStart(1) + kept;
        cut += QStringView(text).sliced(copied, end - copied);
        cut += ellipsis;
        copied = match.capturedEnd(1);
    }
    cut += QStringView(text).sliced(copied);
    return cut;
}

} // namespace

ElidedLabel::ElidedLabel(Elision elision, QWidget* parent)
    : QLabel(parent)
    , elision(elision)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    full = text;
    setToolTip(text);
    elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedLabel::elide()
{
    const int width = contentsRect().width();
    if (fontMetrics().horizontalAdvance(full) <= width)
        setText(full);
    else if (elision == Elision::Number)
        setText(elidedNumber(width));
    else
        setText(fontMetrics().elidedText(full, Qt::ElideRight, width));
}

/// The most digits after each point that fit; where even one each does not,
/// the middle goes, which still keeps the final i.
QString ElidedLabel::elidedNumber(int width) const
{
    qsizetype fewest = 1;
    qsizetype most = full.size();
    if (fontMetrics().horizontalAdvance(withFractionsCut(full, fewest)) > width)
        return fontMetrics().elidedText(full, Qt::ElideMiddle, width);
    while (fewest < most) {
        const qsizetype kept = (fewest + most + 1) / 2;
        if (fontMetrics().horizontalAdvance(withFractionsCut(full, kept)) <= width)
            fewest = kept;
        else
            most = kept - 1;
    }
    return withFractionsCut(full, fewest);
}
