#include "ElidedLabel.h"

#include "DigitGroups.h"
#include "NumberElision.h"

#include <QEvent>
#include <QFontMetricsF>

namespace {

/// The gap after the digit, as wide as the history's at the same size.
qreal gapAfter(QChar digit, const QFontMetricsF& metrics)
{
    return metrics.horizontalAdvance(digit) * (groupEndSpacing - 100) / 100;
}

} // namespace

ElidedLabel::ElidedLabel(Elision elision, QWidget* parent)
    : QLabel(parent)
    , elision(elision)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Groups are letter spacing, which only rich text has; the characters
    // shown, and so those copied, stay the text's own.
    setTextFormat(elision == Elision::Number ? Qt::RichText : Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text, std::optional<int> valueRadix)
{
    full = text;
    this->valueRadix = valueRadix;
    setToolTip(text);
    elide();
}

void ElidedLabel::setGroupsDigits(bool groups)
{
    groupingDigits = groups;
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
    if (elision == Elision::Text) {
        shown = fontMetrics().elidedText(full, Qt::ElideRight, width);
        setText(shown);
        return;
    }
    const QFontMetricsF metrics(font());
    const auto widthOf = [this, &metrics](const QString& text) {
        qreal width = metrics.horizontalAdvance(text);
        if (groupingDigits)
            for (const qsizetype gap : gapsOfValue(text))
                width += gapAfter(text[gap], metrics);
        return width;
    };
    shown = elidedNumber(full, fontMetrics(), width, widthOf);
    // Cut in its middle for want of room, the text may not fit with its gaps.
    const bool grouped = groupingDigits && widthOf(shown) <= width;
    setText(markedUp(grouped ? gapsOfValue(shown) : QList<qsizetype>()));
}

/// The gaps of the value that ends the text, if it ends in one: not the
/// digits of a definition or a message.
QList<qsizetype> ElidedLabel::gapsOfValue(const QString& text) const
{
    return valueRadix ? digitGroups(text, *valueRadix).gapsAfter : QList<qsizetype>();
}

/// The shown text as rich text, each gap letter spacing after a group's last digit.
QString ElidedLabel::markedUp(const QList<qsizetype>& gapsAfter) const
{
    const QFontMetricsF metrics(font());
    QString html;
    qsizetype from = 0;
    for (const qsizetype gap : gapsAfter) {
        html += shown.sliced(from, gap - from).toHtmlEscaped();
        html += QString("<span style=\"letter-spacing:%1px\">%2</span>")
                    .arg(gapAfter(shown[gap], metrics))
                    .arg(shown[gap]);
        from = gap + 1;
    }
    return html + shown.sliced(from).toHtmlEscaped();
}
