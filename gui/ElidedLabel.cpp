#include "ElidedLabel.h"

#include "NumberElision.h"

#include <QEvent>
#include <QFontMetrics>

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
    if (elision == Elision::Number)
        setText(elidedNumber(full, fontMetrics(), width));
    else
        setText(fontMetrics().elidedText(full, Qt::ElideRight, width));
}
