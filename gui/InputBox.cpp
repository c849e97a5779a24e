#include "InputBox.h"

#include <QKeyEvent>

InputBox::InputBox(QWidget* parent)
    : QLineEdit(parent)
    , history { QString() }
{
    connect(this, &QLineEdit::textEdited, this, &InputBox::onTextEdited);
}

void InputBox::addTextToHistory()
{
    history.front() = text();
    history.prepend(QString());
    current = 0;
}

void InputBox::onTextEdited(const QString& text)
{
    history.front() = text;
}

void InputBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        if (current + 1 < history.size())
            showEntry(current + 1);
        break;
    case Qt::Key_Down:
        if (current > 0)
            showEntry(current - 1);
        break;
    case Qt::Key_Escape:
        clear();
        break;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

/// Shows an entry without counting as an edit, with the cursor at its end.
void InputBox::showEntry(qsizetype index)
{
    current = index;
    setText(history.at(current));
    end(false);
}
