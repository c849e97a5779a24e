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
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString indent = QStringLiteral("    ");
/// Where a line may break: an invisible character, left out of every copy.
const QChar breakOpportunity(0x200B);

/// Marks a paragraph with the entry it shows, so that nothing depends on
/// where in the document an entry's paragraphs fall.
class EntryBlock : public QTextBlockUserData {
public:
    EntryBlock(std::shared_ptr<const HistoryEntry> entry, bool isOutcome)
        : entry(std::move(entry))
        , isOutcome(isOutcome)
    {
    }

    const std::shared_ptr<const HistoryEntry> entry;
    /// The indented paragraph under the expression.
    const bool isOutcome;
};

const EntryBlock* entryBlock(const QTextBlock& block)
{
    return static_cast<const EntryBlock*>(block.userData());
}

bool isOutcome(const QTextBlock& block)
{
    const EntryBlock* data = entryBlock(block);
    return data != nullptr && data->isOutcome;
}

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
/// exactly two paragraphs.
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

bool isDigitOf(QChar character, bool inRadix)
{
    return (character >= '0' && character <= '9')
        || (inRadix && character >= 'A' && character <= 'F');
}

bool opensRadix(const QString& text, qsizetype at)
{
    return text[at] == '0' && at + 1 < text.size() && QStringView(u"xob").contains(text[at + 1]);
}

/// Copies the run of digits that starts at `at` and returns where it ends,
/// with a break opportunity between groups counted from the run's end (an
/// integer part) or from its start (a fraction).
qsizetype copyGrouped(const QString& text, qsizetype at, bool inRadix, bool fromEnd, QString& out)
{
    qsizetype end = at;
    while (end < text.size() && isDigitOf(text[end], inRadix))
        ++end;
    for (qsizetype k = at; k < end; ++k) {
        const qsizetype counted = fromEnd ? end - k : k - at;
        if (k > at && counted % HistoryView::digitGroup == 0)
            out += breakOpportunity;
        out += text[k];
    }
    return end;
}

/// Copies a number's digits from `at`, an integer part and perhaps a point
/// and a fraction, each grouped from the point, and returns where they end.
qsizetype copyGroupedNumber(const QString& text, qsizetype at, bool inRadix, QString& out)
{
    at = copyGrouped(text, at, inRadix, true, out);
    if (at < text.size() && text[at] == '.') {
        out += '.';
        at = copyGrouped(text, at + 1, inRadix, false, out);
    }
    return at;
}

/// Copies an exponent such as "E+2567" whole and returns where it ends.
qsizetype copyExponent(const QString& text, qsizetype at, QString& out)
{
    qsizetype end = at + 1;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    while (end < text.size() && isDigitOf(text[end], false))
        ++end;
    out += QStringView(text).sliced(at, end - at);
    return end;
}

/// Whether the outcome is a value, not the text of a definition: "\u2026"
/// ends the fraction of a value in another base that goes on.
bool isNumber(const QString& outcome)
{
    static const QRegularExpression number(QStringLiteral("^[-+.0-9A-FEiobx\u2026]+$"));
    return number.match(outcome).hasMatch();
}

/// The result with break opportunities only between groups of digits and
/// before the sign of an imaginary part: a sign stays with its digits, an
/// exponent, the final i or a closing "\u2026" with the last group.
QString breakableResult(const QString& result)
{
    QString out;
    qsizetype at = 0;
    while (at < result.size()) {
        const QChar character = result[at];
        if (opensRadix(result, at)) {
            out += QStringView(result).sliced(at, 2);
            at = copyGroupedNumber(result, at + 2, true, out);
        } else if (isDigitOf(character, false)) {
            at = copyGroupedNumber(result, at, false, out);
            if (at < result.size() && result[at] == 'E')
                at = copyExponent(result, at, out);
        } else {
            if ((character == '+' || character == '-') && at > 0)
                out += breakOpportunity;
            out += character;
            ++at;
        }
    }
    return out;
}

/// A paragraph whose first line starts at the left edge and whose wrapped
/// lines start the given width in.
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

QString withoutBreakOpportunities(QString text)
{
    return text.remove(breakOpportunity);
}

} // namespace

HistoryView::HistoryView(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    // Read-only alone leaves the text to the mouse; keyboard users select too.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    // Results carry their own break opportunities; anywhere is for the rare
    // expression too long for a line.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Nothing here is undone, and the undo stack would grow with every entry.
    document()->setUndoRedoEnabled(false);
    setFont(withPixelSize(font(), basePixelSize));
}

void HistoryView::appendResult(
    const QString& expression, const QString& result, const QString& fullResult)
{
    appendEntries({ { expression, result, fullResult, true } });
}

void HistoryView::appendFailure(const QString& expression, const QString& failure)
{
    appendEntries({ { expression, failure, QString(), false } });
}

void HistoryView::clearHistory()
{
    clear();
}

QList<HistoryEntry> HistoryView::entries() const
{
    QList<HistoryEntry> all;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (const EntryBlock* data = entryBlock(block); data != nullptr && !data->isOutcome)
            all.append(*data->entry);
    return all;
}

void HistoryView::restoreEntries(const QList<HistoryEntry>& earlier)
{
    const QList<HistoryEntry> since = entries();
    clear();
    appendEntries(earlier + since);
}

/// Tells screen readers of the text new entries added, so that they read it out.
void HistoryView::announce(int position, const QString& text)
{
    QAccessibleTextInsertEvent event(this, position, text);
    QAccessible::updateAccessibility(&event);
}

/// The formats entries are written in, for the palette and font of now.
struct HistoryView::EntryLook {
    QTextCharFormat expression;
    QTextCharFormat result;
    QTextCharFormat failure;
    QTextBlockFormat outcomeParagraph;
};

/// Worked out once for however many entries: lightening a colour for a dark
/// palette takes dozens of contrast ratios.
HistoryView::EntryLook HistoryView::currentLook() const
{
    const QColor background = palette().color(QPalette::Base);
    return { inColour(QColor(Qt::blue), background), inColour(QColor(Qt::darkGreen), background),
        inColour(QColor(Qt::red), background), outcomeParagraph() };
}

/// Writes each entry as two paragraphs of plain text, so that input that
/// looks like markup is shown as typed. The writing cursor is our own; the
/// user's selection and the scroll position are put back as they were,
/// except that a view at the bottom stays at the bottom.
void HistoryView::appendEntries(const QList<HistoryEntry>& entries)
{
    if (entries.isEmpty())
        return;
    QScrollBar* scrollBar = verticalScrollBar();
    const int scrolledTo = scrollBar->value();
    const bool atBottom = scrolledTo == scrollBar->maximum();
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();

    const int start = document()->characterCount() - 1;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const EntryLook look = currentLook();
    for (const HistoryEntry& entry : entries)
        writeEntry(cursor, entry, look);
    cursor.endEditBlock();
    if (QAccessible::isActive()) {
        cursor.setPosition(start);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        announce(start, withoutBreakOpportunities(cursor.selectedText()));
    }

    // A selection or cursor reaching the end would otherwise take in the new text.
    if (textCursor().anchor() != anchor || textCursor().position() != position) {
        QTextCursor restored(document());
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(restored);
    }
    scrollBar->setValue(atBottom ? scrollBar->maximum() : scrolledTo);
}

/// The expression's paragraph, then the outcome's, each marked with the entry.
void HistoryView::writeEntry(QTextCursor& cursor, const HistoryEntry& entry, const EntryLook& look)
{
    const QTextCharFormat& outcomeFormat = entry.succeeded ? look.result : look.failure;
    if (document()->isEmpty()) {
        cursor.setBlockFormat(QTextBlockFormat());
        cursor.setBlockCharFormat(look.expression);
    } else {
        cursor.insertBlock(QTextBlockFormat(), look.expression);
    }
    const auto shared = std::make_shared<const HistoryEntry>(entry);
    cursor.block().setUserData(new EntryBlock(shared, false));
    cursor.insertText(shownLine(entry.expression), look.expression);
    cursor.insertBlock(look.outcomeParagraph, outcomeFormat);
    cursor.block().setUserData(new EntryBlock(shared, true));
    const QString outcome = shownLine(entry.outcome);
    const bool breaksInGroups = entry.succeeded && isNumber(outcome);
    cursor.insertText(
        indent + (breaksInGroups ? breakableResult(outcome) : outcome), outcomeFormat);
}

QMimeData* HistoryView::createMimeDataFromSelection() const
{
    QMimeData* data = QTextEdit::createMimeDataFromSelection();
    if (data->hasHtml())
        data->setHtml(withoutBreakOpportunities(data->html()));
    data->setText(withoutBreakOpportunities(data->text()));
    return data;
}

QPointF HistoryView::toDocument(const QPoint& viewportPosition) const
{
    return QPointF(viewportPosition)
        + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

/// The entry whose expression or outcome line is level with the point, if any.
const HistoryEntry* HistoryView::entryAt(const QPoint& viewportPosition) const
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
    const EntryBlock* data = entryBlock(block);
    return data != nullptr ? data->entry.get() : nullptr;
}

QMenu* HistoryView::createEntryMenu(const QPoint& viewportPosition)
{
    QMenu* menu = createStandardContextMenu(toDocument(viewportPosition).toPoint());
    QAction* standardActions = menu->actions().value(0);
    const HistoryEntry* entry = entryAt(viewportPosition);
    // The text is copied into the action: the menu may outlive the entry.
    const auto addCopyAction = [&](const QString& title, const QString& text, bool enabled) {
        QAction* action = new QAction(title, menu);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this,
            [text] { QGuiApplication::clipboard()->setText(text); });
        menu->insertAction(standardActions, action);
    };
    const bool hasResult = entry != nullptr && entry->succeeded;
    addCopyAction(tr("Copy &result"), hasResult ? entry->outcome : QString(), hasResult);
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
    if (const HistoryEntry* entry = entryAt(event->position().toPoint())) {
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

void HistoryView::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    drawContinuationMarks();
}

/// A hook in the margin before each continuation line of an outcome, in the
/// outcome's colour, so that the rest of a long result is never taken for a
/// result of its own.
void HistoryView::drawContinuationMarks()
{
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const qreal markWidth = indentWidth();
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    for (QTextBlock block = cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        const QRectF area = layout->blockBoundingRect(block).translated(-scrolled);
        if (area.top() > viewport()->height())
            break;
        if (!isOutcome(block))
            continue;
        painter.setPen(QPen(block.charFormat().foreground().color(), markWidth / 8));
        const QTextLayout* lines = block.layout();
        for (int line = 1; line < lines->lineCount(); ++line) {
            const QRectF box = lines->lineAt(line).rect().translated(lines->position() - scrolled);
            const qreal left = box.left() - 0.75 * markWidth;
            const qreal right = box.left() - 0.25 * markWidth;
            const qreal middle = box.center().y();
            const qreal arrow = 0.15 * markWidth;
            painter.drawPolyline(QPolygonF({ QPointF(left, box.top() + 0.2 * box.height()),
                QPointF(left, middle), QPointF(right, middle) }));
            painter.drawPolyline(QPolygonF({ QPointF(right - arrow, middle - arrow),
                QPointF(right, middle), QPointF(right - arrow, middle + arrow) }));
        }
    }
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
        zoomTo(pixelSize() + zoomStep);
        break;
    case ZoomKey::Out:
        zoomTo(pixelSize() - zoomStep);
        break;
    case ZoomKey::Reset:
        zoomTo(basePixelSize);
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
    zoomTo(pixelSize() + steps * zoomStep);
    event->accept();
}

/// Keeps the newest line in view when it was: the reader was following the
/// end. Re-indenting the outcomes for the new font has laid the text out to
/// its end, at the viewport's width, so the scroll range is up to date.
void HistoryView::zoomTo(int pixels)
{
    QScrollBar* scrollBar = verticalScrollBar();
    const bool atBottom = scrollBar->value() == scrollBar->maximum();
    setFont(withPixelSize(font(), std::clamp(pixels, minimumPixelSize, maximumPixelSize)));
    if (atBottom)
        scrollBar->setValue(scrollBar->maximum());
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
    const QTextBlockFormat format = outcomeParagraph();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!isOutcome(block))
            continue;
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

/// An outcome's paragraph: its continuation lines hang an indent deeper than
/// its first, leaving room for their marks.
QTextBlockFormat HistoryView::outcomeParagraph() const
{
    return hangingIndent(2 * indentWidth());
}

/// The width of the indent before an outcome, in the document's font.
qreal HistoryView::indentWidth() const
{
    return QFontMetricsF(document()->defaultFont()).horizontalAdvance(indent);
}
