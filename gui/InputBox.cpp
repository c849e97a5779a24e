#include "InputBox.h"

#include "CharacterClasses.h"
#include "NameCompleter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

/// Splits at "\r\n", "\r" and "\n", the breaks of the three platforms' clipboards.
QStringList splitLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

/// Whether QLineEdit takes the key's text as typed input: not a control
/// character, and not a Ctrl shortcut (AltGr, which is Ctrl+Alt, does type).
bool typesText(const QKeyEvent* event)
{
    const QString text = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return !text.isEmpty() && text.front().unicode() >= 0x20 && text.front().unicode() != 0x7f
        && modifiers != Qt::ControlModifier
        && modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
}

/// The text a paste key brings: X11's Ctrl+Shift+Insert pastes the selection.
QString pastedBy(const QKeyEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool fromSelection = event->key() == Qt::Key_Insert
        && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
        && clipboard->supportsSelection();
    return clipboard->text(fromSelection ? QClipboard::Selection : QClipboard::Clipboard);
}

} // namespace

InputBox::InputBox(QWidget* parent)
    : QLineEdit(parent)
    , history { QString() }
    , names(new NameCompleter(this))
{
    // QLineEdit's own limit cuts what goes past it, which changes the expression
    // without a word; every route that adds text checks maximumLength instead.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textEdited, this, &InputBox::onTextEdited);
    connect(this, &QLineEdit::returnPressed, this, &InputBox::enterLine);
    connect(names, &NameCompleter::chosen, this, &InputBox::insertChosenName);
}

void InputBox::setCompletions(const QList<Completion>& completions)
{
    names->setCompletions(completions);
}

QCompleter* InputBox::nameCompleter() const
{
    return names;
}

void InputBox::enterLine()
{
    const QString line = text();
    if (line.trimmed().isEmpty() || isReadOnly())
        return;
    emptyForNextLine();
    emit linesEntered({ line });
}

/// Lines come back while the next is typed, so the newest goes under the slot.
void InputBox::addToHistory(const QString& line)
{
    history.insert(1, line);
    if (current > 0)
        ++current;
}

void InputBox::insert(const QString& text)
{
    if (takesInsertion(text))
        QLineEdit::insert(text);
}

void InputBox::paste()
{
    if (takesInsertion(QGuiApplication::clipboard()->text()))
        QLineEdit::paste();
}

void InputBox::onTextEdited(const QString& text)
{
    history.front() = text;
}

/// Decides an edit that puts `inserted` in place of the selection (and of
/// `alsoReplaced` more characters): true when it may go ahead as it is; when
/// not, it has become entered lines, a refusal or an insertion of the text
/// without its byte-order mark, or the line is read-only.
bool InputBox::takesInsertion(const QString& inserted, qsizetype alsoReplaced)
{
    // QLineEdit's own insert() and paste() change a read-only line too.
    if (isReadOnly())
        return false;
    // Text copied from a file that an editor saved with a byte-order mark
    // starts with it; invisible in the line, it would fail the evaluation.
    if (inserted.startsWith(QChar(static_cast<char16_t>(OrvaneEngine::byteOrderMark)))) {
        const QString rest = inserted.sliced(1);
        if (fitsTheLine(rest, alsoReplaced))
            QLineEdit::insert(rest);
        return false;
    }
    return fitsTheLine(inserted, alsoReplaced);
}

/// True when the edit keeps one line within the length; when not, it has
/// become entered lines or a refusal. Only the inserted text is scanned,
/// since the line itself never holds a break.
bool InputBox::fitsTheLine(const QString& inserted, qsizetype alsoReplaced)
{
    if (std::any_of(inserted.begin(), inserted.end(), isLineBreak)) {
        enterLines(inserted);
        return false;
    }
    if (text().size() - selectionLength() - alsoReplaced + inserted.size() > maximumLength) {
        refuse();
        return false;
    }
    return true;
}

/// Splits the line the edit would make at its breaks and hands the lines on,
/// emptying the line and its editing slot, since their text went into the lines.
void InputBox::enterLines(const QString& inserted)
{
    const QString line = text();
    const qsizetype start = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype end = hasSelectedText() ? selectionEnd() : start;
    QStringList lines = splitLines(inserted);
    lines.front().prepend(QStringView(line).first(start));
    lines.back().append(QStringView(line).sliced(end));
    if (std::any_of(lines.cbegin(), lines.cend(),
            [](const QString& entered) { return entered.size() > maximumLength; })) {
        refuse();
        return;
    }
    lines.removeIf([](const QString& entered) { return entered.trimmed().isEmpty(); });
    emptyForNextLine();
    if (!lines.isEmpty())
        emit linesEntered(lines);
}

/// Empties the line and its editing slot, whose text went into entered lines.
void InputBox::emptyForNextLine()
{
    clear();
    history.front().clear();
    current = 0;
}

void InputBox::refuse()
{
    QApplication::beep();
    emit inputRefused(
        tr("The input line holds at most %1 characters.").arg(locale().toString(maximumLength)));
}

bool InputBox::event(QEvent* event)
{
    // Tab would move the focus on before keyPressEvent() saw it.
    if (event->type() == QEvent::KeyPress && names->isOffering()
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        names->completeOnTab();
        return true;
    }
    return QLineEdit::event(event);
}

void InputBox::keyPressEvent(QKeyEvent* event)
{
    if (names->isOffering() && takeOfferKey(event))
        return;
    if (event->matches(QKeySequence::Paste)) {
        if (!isReadOnly() && !takesInsertion(pastedBy(event)))
            return;
    } else if (typesText(event) && !takesInsertion(event->text())) {
        return;
    }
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
        // Offers open only while typing, and follow every key once open.
        if (typesText(event) || names->isOffering())
            names->offerNames();
    }
}

/// Keys that act on the open offers instead of on the line; true when `event`
/// was one of them. With the popup open, the keys come through its completer,
/// which moves in the list itself; they come here only when sent to the line.
bool InputBox::takeOfferKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return evaluates unless the user has moved to an offer.
        if (!names->hasCurrent()) {
            names->popup()->hide();
            return false;
        }
        names->chooseCurrent();
        return true;
    case Qt::Key_Tab:
        names->completeOnTab();
        return true;
    case Qt::Key_Escape:
        names->popup()->hide();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QCoreApplication::sendEvent(names->popup(), event);
        return true;
    default:
        return false;
    }
}

void InputBox::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    if (!committed.isEmpty() && !takesInsertion(committed, event->replacementLength())) {
        QInputMethodEvent uncommitted(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&uncommitted);
        return;
    }
    QLineEdit::inputMethodEvent(event);
    if (!committed.isEmpty())
        names->offerNames();
}

void InputBox::mouseReleaseEvent(QMouseEvent* event)
{
    // X11 and Wayland paste their selection with the middle button, past paste().
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && !isReadOnly() && clipboard->supportsSelection()) {
        const QString selection = clipboard->text(QClipboard::Selection);
        deselect(); // as QLineEdit does before it inserts
        if (!takesInsertion(selection))
            return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void InputBox::dropEvent(QDropEvent* event)
{
    const QString dropped = event->mimeData()->text();
    // Text moved within the line neither lengthens it nor brings a break.
    const bool movedWithin = event->source() == this && event->dropAction() == Qt::MoveAction;
    if (dropped.isNull() || movedWithin || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (takesInsertion(dropped)) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Ignored, so that a dragging program moving the text keeps its copy.
    event->ignore();
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave); // hides the drop cursor
}

/// Puts a chosen name in place of its typed start; a function gets brackets
/// with the cursor between them, or the cursor past a bracket already there.
void InputBox::insertChosenName(const QString& name, bool isFunction, qsizetype typedLength)
{
    const qsizetype end = cursorPosition();
    const bool bracketFollows = end < text().size() && text().at(end) == u'(';
    const QString inserted = isFunction && !bracketFollows ? name + QStringLiteral("()") : name;
    setSelection(end - typedLength, typedLength);
    if (!takesInsertion(inserted)) {
        setCursorPosition(end);
        return;
    }
    QLineEdit::insert(inserted);
    if (isFunction)
        setCursorPosition(cursorPosition() + (bracketFollows ? 1 : -1));
}

/// Shows an entry without counting as an edit, with the cursor at its end.
void InputBox::showEntry(qsizetype index)
{
    current = index;
    setText(history.at(current));
    end(false);
}
