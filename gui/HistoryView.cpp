#include "HistoryView.h"

#include "BigDecimal.h"
#include "Colours.h"
#include "Fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QWheelEvent>

#include <algorithm>

namespace {

const QString indent = QStringLiteral("    ");

enum class ZoomKey { None, In, Out, Reset };

/// What a key asks of the zoom. Shift is ignored because on many layouts
/// plus is a shifted key, and keypad keys count as their main-keyboard twins.
ZoomKey zoomKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers
        = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::ControlModifier)
        return ZoomKey::None;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return ZoomKey::In;
    case Qt::Key_Minus:
        return ZoomKey::Out;
    case Qt::Key_0:
        return ZoomKey::Reset;
    default:
        return ZoomKey::None;
    }
}

/// The text with its paragraph breaks made spaces, so that every entry stays
/// exactly two blocks and can be found from a block number.
QString oneParagraph(QString text)
{
    for (QChar& character : text)
        if (character == '\n' || character == '\r' || character == QChar::ParagraphSeparator)
            character = ' ';
    return text;
}

/// The line as the history shows it: whole up to the longest shown line,
/// otherwise its two ends around a note of how much is left out.
QString shownLine(const QString& text)
{
    if (text.size() <= HistoryView::longestShownLine)
        return oneParagraph(text);
    const int end = HistoryView::longestShownLine / 2;
    const qsizetype leftOut = text.size() - 2 * end;
    return oneParagraph(text.left(end) + " \u2026 "
        + HistoryView::tr("%1 characters left out").arg(QLocale().toString(leftOut)) + " \u2026 "
        + text.right(end));
}

/// A paragraph whose first line starts at the left edge and whose wrapped
/// lines start the given width in, under the text that follows the indent.
QTextBlockFormat hangingIndent(qreal width)
{
    QTextBlockFormat format;
    format.setLeftMargin(width);
    format.setTextIndent(-width);
    return format;
}

/// Text in the colour, lightened where the background is dark.
QTextCharFormat inColour(const QColor& colour, const QColor& background)
{
    QTextCharFormat format;
    format.setForeground(readableOn(colour, background));
    return format;
}

} // namespace

HistoryView::HistoryView(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    // Read-only alone leaves the text to the mouse; keyboard users select too.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    // A long number has no word boundary worth waiting for.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Nothing here is undone, and the undo stack would grow with every entry.
    document()->setUndoRedoEnabled(false);
    setFont(withPixelSize(font(), basePixelSize));
    // QTextEdit::clear() and its kin empty the document without a word to us;
    // the entries must go with the text or block numbers would find stale ones.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (document()->isEmpty())
            entries.clear();
    });
}

void HistoryView::appendResult(
    const QString& expression, const QString& result, const QString& fullResult)
{
    appendEntry({ expression, result, fullResult, true }, result, QColor(Qt::darkGreen));
}

void HistoryView::appendFailure(const QString& expression, const QString& failure)
{
    appendEntry({ expression, QString(), QString(), false }, failure, QColor(Qt::red));
}

void HistoryView::clearHistory()
{
    clear();
}

/// Writes the entry as two paragraphs of plain text, so that input that looks
/// like markup is shown as typed. The writing cursor is our own; the user's
/// selection and the scroll position are put back as they were, except that a
/// view at the bottom stays at the bottom.
/// Tells screen readers of the text a new entry added, so that they read it out.
void HistoryView::announce(int position, const QString& text)
{
    QAccessibleTextInsertEvent event(this, position, text);
    QAccessible::updateAccessibility(&event);
}

void HistoryView::appendEntry(const Entry& entry, const QString& outcome, const QColor& colour)
{
    QScrollBar* scrollBar = verticalScrollBar();
    const int scrolledTo = scrollBar->value();
    const bool atBottom = scrolledTo == scrollBar->maximum();
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();

    const int start = document()->characterCount() - 1;
    const QColor background = palette().color(QPalette::Base);
    const QTextCharFormat expressionFormat = inColour(QColor(Qt::blue), background);
    const QTextCharFormat outcomeFormat = inColour(colour, background);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (entries.isEmpty()) {
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.setBlockCharFormat(expressionFormat);
    } else {
        cursor.insertBlock(QTextBlockFormat(), expressionFormat);
    }
    cursor.insertText(shownLine(entry.expression), expressionFormat);
    cursor.insertBlock(hangingIndent(indentWidth()), outcomeFormat);
    cursor.insertText(indent + shownLine(outcome), outcomeFormat);
    cursor.endEditBlock();
    entries.append(entry);
    announce(start, shownLine(entry.expression) + "\n" + indent + shownLine(outcome));

    // A selection or cursor reaching the end would otherwise take in the new text.
    if (textCursor().anchor() != anchor || textCursor().position() != position) {
        QTextCursor restored(document());
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(restored);
    }
    scrollBar->setValue(atBottom ? scrollBar->maximum() : scrolledTo);
}

QPointF HistoryView::toDocument(const QPoint& viewportPosition) const
{
    return QPointF(viewportPosition)
        + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

/// The entry whose expression or outcome line is level with the point, if any.
const HistoryView::Entry* HistoryView::entryAt(const QPoint& viewportPosition) const
{
    const QPointF point = toDocument(viewportPosition);
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QTextBlock block = document()->findBlock(layout->hitTest(point, Qt::FuzzyHit));
    if (!block.isValid())
        return nullptr;
    // A fuzzy hit answers the nearest text even below the last line.
    const QRectF area = layout->blockBoundingRect(block);
    if (point.y() < area.top() || point.y() >= area.bottom())
        return nullptr;
    const qsizetype index = block.blockNumber() / 2;
    return index < entries.size() ? &entries[index] : nullptr;
}

QMenu* HistoryView::createEntryMenu(const QPoint& viewportPosition)
{
    QMenu* menu = createStandardContextMenu(toDocument(viewportPosition).toPoint());
    QAction* standardActions = menu->actions().value(0);
    const Entry* entry = entryAt(viewportPosition);
    // The text is copied into the action: the menu may outlive the entry.
    const auto addCopyAction = [&](const QString& title, const QString& text, bool enabled) {
        QAction* action = new QAction(title, menu);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this,
            [text] { QGuiApplication::clipboard()->setText(text); });
        menu->insertAction(standardActions, action);
    };
    const bool hasResult = entry != nullptr && entry->succeeded;
    addCopyAction(tr("Copy &result"), hasResult ? entry->result : QString(), hasResult);
    addCopyAction(tr("Copy &expression"), entry ? entry->expression : QString(), entry != nullptr);
    addCopyAction(
        tr("Copy result with all %1 &digits").arg(OrvaneEngine::BigDecimal::workingPrecision),
        hasResult ? entry->fullResult : QString(), hasResult);
    menu->insertSeparator(standardActions);
    return menu;
}

void HistoryView::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard, the entry meant is the one at the text cursor.
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    const QPoint at = fromKeyboard ? cursorRect().center() : event->pos();
    QMenu* menu = createEntryMenu(at);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(fromKeyboard ? viewport()->mapToGlobal(at) : event->globalPos());
}

void HistoryView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (const Entry* entry = entryAt(event->position().toPoint())) {
        // A copy: a receiver may clear the history before the others are called.
        const QString expression = entry->expression;
        emit expressionChosen(expression);
    }
}

bool HistoryView::event(QEvent* event)
{
    // Claims the zoom keys before a shortcut of the window on the same keys.
    if (event->type() == QEvent::ShortcutOverride && isZoomKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    const bool handled = QTextEdit::event(event);
    if (event->type() == QEvent::Paint && hasFocus())
        drawFocusFrame();
    // The frame comes and goes with the focus.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        update();
    return handled;
}

/// A frame in the palette's highlight colour over the view's own frame, so
/// that a keyboard user sees where the focus is; a caret alone is easy to miss.
void HistoryView::drawFocusFrame()
{
    QPainter painter(this);
    const int width = std::max(1, frameWidth());
    painter.setPen(QPen(palette().color(QPalette::Highlight), width));
    painter.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

void HistoryView::keyPressEvent(QKeyEvent* event)
{
    if (!zoomBy(event))
        QTextEdit::keyPressEvent(event);
}

bool HistoryView::isZoomKey(const QKeyEvent* event)
{
    return zoomKey(event) != ZoomKey::None;
}

bool HistoryView::zoomBy(QKeyEvent* event)
{
    switch (zoomKey(event)) {
    case ZoomKey::In:
        setPixelSize(pixelSize() + zoomStep);
        break;
    case ZoomKey::Out:
        setPixelSize(pixelSize() - zoomStep);
        break;
    case ZoomKey::Reset:
        setPixelSize(basePixelSize);
        break;
    case ZoomKey::None:
        return false;
    }
    event->accept();
    return true;
}

/// Ctrl with the wheel zooms. QTextEdit's own zoom changes the point size,
/// which a font set in pixels does not have.
void HistoryView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTextEdit::wheelEvent(event);
        return;
    }
    pendingWheelDelta += event->angleDelta().y();
    const int steps = pendingWheelDelta / QWheelEvent::DefaultDeltasPerStep;
    pendingWheelDelta -= steps * QWheelEvent::DefaultDeltasPerStep;
    setPixelSize(pixelSize() + steps * zoomStep);
    event->accept();
}

/// Keeps the newest line in view when it was: the reader was following the end.
void HistoryView::setPixelSize(int pixels)
{
    QScrollBar* scrollBar = verticalScrollBar();
    const bool atBottom = scrollBar->value() == scrollBar->maximum();
    setFont(withPixelSize(font(), std::clamp(pixels, minimumPixelSize, maximumPixelSize)));
    if (atBottom) {
        document()->adjustSize();
        scrollBar->setValue(scrollBar->maximum());
    }
}

void HistoryView::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    // The hanging indent is a width in pixels, so it must follow the font.
    if (event->type() == QEvent::FontChange)
        applyHangingIndents();
}

/// Refits every outcome paragraph's hanging indent to the current font, in
/// one edit so that the document is laid out once.
void HistoryView::applyHangingIndents()
{
    if (entries.isEmpty())
        return;
    const QTextBlockFormat format = hangingIndent(indentWidth());
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin().next(); block.isValid();
         block = block.next().next()) {
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

/// The width of the indent before an outcome, in the document's font.
qreal HistoryView::indentWidth() const
{
    return QFontMetricsF(document()->defaultFont()).horizontalAdvance(indent);
}
