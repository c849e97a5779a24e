#include "InputBox.h"

#include "CharacterClasses.h"
#include "NameCompleter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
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

} // namespace

/// Checks every change of the line's text, however it is made: QLineEdit
/// asks its validator about each, its own insert() and paste() included,
/// which a subclass cannot override, and undoes one found Invalid.
class InputBox::EditCheck : public QValidator {
public:
    explicit EditCheck(InputBox* line)
        : QValidator(line)
        , line(line)
    {
    }

    State validate(QString& text, int& position) const override
    {
        return line->checkChange(text, position);
    }

private:
    InputBox* line;
};

InputBox::InputBox(QWidget* parent)
    : QLineEdit(parent)
    , history { QString() }
    , names(new NameCompleter(this))
{
    // QLineEdit's own limit cuts what goes past it, which changes the expression
    // without a word; every route that adds text checks maximumLength instead.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new EditCheck(this));
    connect(this, &QLineEdit::textEdited, this, &InputBox::onTextEdited);
    connect(this, &QLineEdit::textChanged, this, &InputBox::onTextChanged);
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

void InputBox::onTextEdited(const QString& text)
{
    history.front() = text;
}

/// Hands on the lines a change made once the line is empty, as it is when
/// Return enters a line.
void InputBox::onTextChanged()
{
    if (!enteredLines)
        return;
    const QStringList lines = *std::exchange(enteredLines, std::nullopt);
    history.front().clear();
    current = 0;
    if (!lines.isEmpty())
        emit linesEntered(lines);
}

/// Decides a change of the line to `text`, with the cursor at `position`:
/// Acceptable when it may stand, as it is or as changed here; Invalid when
/// it is refused, and QLineEdit undoes it.
QValidator::State InputBox::checkChange(QString& text, int& position)
{
    if (text == accepted)
        return QValidator::Acceptable;
    // QLineEdit's own insert() and paste() change a read-only line too, and
    // it undoes nothing on such a line: the text it held is put back instead.
    if (isReadOnly() && !ownChange) {
        changeKept = false;
        text = accepted;
        position = std::min(position, static_cast<int>(text.size()));
        return QValidator::Acceptable;
    }
    dropInsertedByteOrderMark(text, position);
    if (std::any_of(text.cbegin(), text.cend(), isLineBreak))
        return takeLines(text, position);
    if (text.size() > maximumLength)
        return refuseChange();
    accepted = text;
    return QValidator::Acceptable;
}

/// Text copied from a file that an editor saved with a byte-order mark
/// starts with it; invisible in the line, it would fail the evaluation. What
/// was inserted starts where the text first differs from what the line held,
/// and ends at the cursor.
void InputBox::dropInsertedByteOrderMark(QString& text, int& position) const
{
    const auto differ
        = std::mismatch(accepted.cbegin(), accepted.cend(), text.cbegin(), text.cend());
    const qsizetype start = differ.second - text.cbegin();
    if (start < position
        && text.at(start) == QChar(static_cast<char16_t>(OrvaneEngine::byteOrderMark))) {
        text.remove(start, 1);
        --position;
    }
}

/// A change that breaks the line empties it and enters the lines it makes,
/// blank ones left out; one line too long refuses it whole.
QValidator::State InputBox::takeLines(QString& text, int& position)
{
    QStringList lines = splitLines(text);
    if (std::any_of(lines.cbegin(), lines.cend(),
            [](const QString& entered) { return entered.size() > maximumLength; }))
        return refuseChange();
    lines.removeIf([](const QString& entered) { return entered.trimmed().isEmpty(); });
    enteredLines = lines;
    changeKept = false;
    text.clear();
    position = 0;
    accepted.clear();
    return QValidator::Acceptable;
}

/// Refuses a change that would overfill the line, with the reason.
QValidator::State InputBox::refuseChange()
{
    changeKept = false;
    QApplication::beep();
    emit inputRefused(
        tr("The input line holds at most %1 characters.").arg(locale().toString(maximumLength)));
    return QValidator::Invalid;
}

/// Empties the line and its editing slot, whose text went into entered lines.
void InputBox::emptyForNextLine()
{
    clear();
    history.front().clear();
    current = 0;
}

/// Makes a change the line's own keys make, which a read-only line allows too.
void InputBox::changeItself(const std::function<void()>& change)
{
    ownChange = true;
    change();
    ownChange = false;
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
        changeItself([this] { clear(); });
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
    QLineEdit::inputMethodEvent(event);
    if (!event->commitString().isEmpty())
        names->offerNames();
}

/// A drop refused, or made into entered lines, is ignored, so that a program
/// that dragged the text to move it keeps its copy.
void InputBox::dropEvent(QDropEvent* event)
{
    changeKept = true;
    QLineEdit::dropEvent(event);
    if (!changeKept)
        event->ignore();
}

/// Puts a chosen name in place of its typed start; a function gets brackets
/// with the cursor between them, or the cursor past a bracket already there.
void InputBox::insertChosenName(const QString& name, bool isFunction, qsizetype typedLength)
{
    const qsizetype end = cursorPosition();
    const bool bracketFollows = end < text().size() && text().at(end) == u'(';
    const QString inserted = isFunction && !bracketFollows ? name + QStringLiteral("()") : name;
    setSelection(end - typedLength, typedLength);
    changeKept = true;
    insert(inserted);
    if (!changeKept) {
        setCursorPosition(end);
        return;
    }
    if (isFunction)
        setCursorPosition(cursorPosition() + (bracketFollows ? 1 : -1));
}

/// Shows an entry without counting as an edit, with the cursor at its end.
void InputBox::showEntry(qsizetype index)
{
    current = index;
    changeItself([this] { setText(history.at(current)); });
    end(false);
}
