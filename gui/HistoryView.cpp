#include "HistoryView.h"

#include "BigDecimal.h"
#include "Colours.h"
#include "DigitGroups.h"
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
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString indent = QStringLiteral("    ");
/// Where a line may break: an invisible character, left out of every copy.
const QString breakOpportunity = QStringLiteral("\u200B");
/// Marks the paragraph that holds a value's imaginary part, started on a
/// line of its own; copies join it back to the real part.
constexpr int imaginaryLineProperty = QTextFormat::UserProperty;
/// Marks the last digit of a group, set wider for the gap after it.
constexpr int groupEndProperty = QTextFormat::UserProperty + 1;

/// What a paragraph shows of its entry.
enum class Content {
    Expression,
    /// A failure's reason or a definition, wrapped as words are.
    Words,
    /// A value, or its imaginary part: digits in groups, whose wrapped lines
    /// are marked as going on.
    Digits,
};

/// Marks a paragraph with the entry it shows, so that nothing depends on
/// where in the document an entry's paragraphs fall.
class EntryBlock : public QTextBlockUserData {
public:
    EntryBlock(
        std::shared_ptr<const HistoryEntry> entry, Content content, qsizetype imaginaryStart = -1)
        : entry(std::move(entry))
        , content(content)
        , imaginaryStart(imaginaryStart)
    {
    }

    const std::shared_ptr<const HistoryEntry> entry;
    const Content content;
    /// In a value's paragraph, where its imaginary part starts in the text;
    /// -1 when it has none.
    const qsizetype imaginaryStart;
    /// The width of the whole value on one line, imaginary part and all, in
    /// the font and grouping of now.
    qreal oneLineWidth = 0;
};

EntryBlock* entryBlock(const QTextBlock& block)
{
    return static_cast<EntryBlock*>(block.userData());
}

bool shows(const QTextBlock& block, Content content)
{
    const EntryBlock* data = entryBlock(block);
    return data != nullptr && data->content == content;
}

bool isOutcome(const QTextBlock& block)
{
    const EntryBlock* data = entryBlock(block);
    return data != nullptr && data->content != Content::Expression;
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

/// The text with its paragraph breaks made spaces: the history alone
/// decides where an entry's paragraphs break.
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

/// The spacing of a group's last digit: the gap, or none.
QTextCharFormat groupEndFormat(bool groupsDigits)
{
    QTextCharFormat format;
    format.setFontLetterSpacingType(QFont::PercentageSpacing);
    format.setFontLetterSpacing(groupsDigits ? groupEndSpacing : 100);
    return format;
}

/// Writes the value with each group's last digit in its own format and a
/// break opportunity after it: lines break between groups only.
void writeGrouped(QTextCursor& cursor, const QString& value, const QList<qsizetype>& gapsAfter,
    const QTextCharFormat& digits, const QTextCharFormat& groupEnd)
{
    qsizetype from = 0;
    for (const qsizetype gap : gapsAfter) {
        cursor.insertText(value.sliced(from, gap - from), digits);
        cursor.insertText(QString(value.at(gap)), groupEnd);
        cursor.insertText(breakOpportunity, digits);
        from = gap + 1;
    }
    cursor.insertText(value.sliced(from), digits);
}

/// Where the value's character at `at` falls in its paragraph, after the
/// indent and the break opportunities before it.
qsizetype positionInParagraph(qsizetype at, const QList<qsizetype>& gapsAfter)
{
    const auto gapsBefore = std::count_if(
        gapsAfter.begin(), gapsAfter.end(), [at](qsizetype gap) { return gap < at; });
    return indent.size() + at + gapsBefore;
}

bool isImaginaryLine(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(imaginaryLineProperty);
}

/// The paragraph's text laid out on one line, however long.
qreal oneLineWidth(const QTextBlock& block, const QFont& font)
{
    QTextLayout layout(block.text(), font);
    layout.setFormats(block.textFormats());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.naturalTextWidth();
}

/// Writes the value in groups and marks its paragraph with the entry and,
/// for a complex value, with where its imaginary part starts and how wide
/// the whole is on one line.
void writeValue(QTextCursor& cursor, const QString& value,
    std::shared_ptr<const HistoryEntry> entry, const QTextCharFormat& digits,
    const QTextCharFormat& groupEnd)
{
    const DigitGroups groups = digitGroups(value, entry->radix);
    writeGrouped(cursor, value, groups.gapsAfter, digits, groupEnd);
    const bool isComplex = groups.imaginaryStart >= 0;
    auto* data = new EntryBlock(std::move(entry), Content::Digits,
        isComplex ? positionInParagraph(groups.imaginaryStart, groups.gapsAfter) : -1);
    if (isComplex)
        data->oneLineWidth = oneLineWidth(cursor.block(), cursor.document()->defaultFont());
    cursor.block().setUserData(data);
}

/// The paragraph's group ends, each selected, for changing their spacing.
QList<QTextCursor> groupEnds(const QTextBlock& block)
{
    QList<QTextCursor> found;
    for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
        const QTextFragment fragment = piece.fragment();
        if (!fragment.charFormat().boolProperty(groupEndProperty))
            continue;
        QTextCursor end(block);
        end.setPosition(fragment.position());
        end.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        found.append(end);
    }
    return found;
}

/// The copy's values back in one piece: each imaginary part joined to the
/// paragraph before it, and no break opportunities.
void joinValues(QTextDocument& copy)
{
    // From the end, so that each join leaves the places before it where they were.
    QList<int> imaginaryStarts;
    for (QTextBlock block = copy.begin().next(); block.isValid(); block = block.next())
        if (isImaginaryLine(block))
            imaginaryStarts.prepend(block.position());
    QTextCursor cursor(&copy);
    for (const int start : imaginaryStarts) {
        cursor.setPosition(start);
        cursor.deletePreviousChar();
    }
    for (cursor = copy.find(breakOpportunity); !cursor.isNull();
         cursor = copy.find(breakOpportunity, cursor))
        cursor.removeSelectedText();
}

/// The selection as every copy gives it: values whole and ungrouped. Qt's
/// HTML leaves letter spacing out, so the gaps stay behind.
std::unique_ptr<QTextDocument> asCopied(const QTextCursor& selection)
{
    auto copy = std::make_unique<QTextDocument>();
    QTextCursor(copy.get()).insertFragment(selection.selection());
    joinValues(*copy);
    return copy;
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

void HistoryView::clearHistory()
{
    clear();
}

QList<HistoryEntry> HistoryView::entries() const
{
    QList<HistoryEntry> all;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (shows(block, Content::Expression))
            all.append(*entryBlock(block)->entry);
    return all;
}

namespace {

/// What a saved history holds of the entry's outcome: a result shown in
/// another base already has every digit its value determines, and the base
/// was asked for; any other result has all the digits held.
QString savedOutcome(const HistoryEntry& entry)
{
    return entry.succeeded && entry.radix == 10 ? entry.fullResult : entry.outcome;
}

} // namespace

QString HistoryView::savedText() const
{
    QString text;
    for (const HistoryEntry& entry : entries())
        text += entry.expression + '\n' + indent + savedOutcome(entry) + '\n';
    return text;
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
    /// The last digit of a group.
    QTextCharFormat groupEnd;
    QTextCharFormat failure;
    QTextBlockFormat outcomeParagraph;
};

/// Worked out once for however many entries: lightening a colour for a dark
/// palette takes dozens of contrast ratios.
HistoryView::EntryLook HistoryView::currentLook() const
{
    const QColor background = palette().color(QPalette::Base);
    const QTextCharFormat result = inColour(QColor(Qt::darkGreen), background);
    QTextCharFormat groupEnd = result;
    groupEnd.merge(groupEndFormat(groupingDigits));
    groupEnd.setProperty(groupEndProperty, true);
    return { inColour(QColor(Qt::blue), background), result, groupEnd,
        inColour(QColor(Qt::red), background), outcomeParagraph() };
}

/// Writes each entry as two paragraphs of plain text, so that input that
/// looks like markup is shown as typed; a value's imaginary part may take a
/// third. The writing cursor is our own; the user's selection and the
/// scroll position are put back as they were, except that a view at the
/// bottom stays at the bottom.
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
    const QTextBlock last = document()->lastBlock();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    const EntryLook look = currentLook();
    for (const HistoryEntry& entry : entries)
        writeEntry(cursor, entry, look);
    fitImaginaryLines(last);
    cursor.endEditBlock();
    if (QAccessible::isActive()) {
        cursor.setPosition(start);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        announce(start, asCopied(cursor)->toPlainText());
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
    cursor.block().setUserData(new EntryBlock(shared, Content::Expression));
    cursor.insertText(shownLine(entry.expression), look.expression);
    cursor.insertBlock(look.outcomeParagraph, outcomeFormat);
    cursor.insertText(indent, outcomeFormat);
    const QString outcome = shownLine(entry.outcome);
    if (entry.succeeded && !entry.defined) {
        writeValue(cursor, outcome, shared, look.result, look.groupEnd);
    } else {
        cursor.block().setUserData(new EntryBlock(shared, Content::Words));
        cursor.insertText(outcome, outcomeFormat);
    }
}

/// Every copy, whether by keys, menu or drag, is made here.
QMimeData* HistoryView::createMimeDataFromSelection() const
{
    const std::unique_ptr<QTextDocument> copy = asCopied(textCursor());
    auto* data = new QMimeData;
    data->setHtml(copy->toHtml());
    data->setText(copy->toPlainText());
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

/// A hook in the margin before each continuation line of a value, in the
/// value's colour, so that the rest of a long result is never taken for a
/// result of its own. Words need none: they read on to the next line.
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
        if (!shows(block, Content::Digits))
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
    // Indents and widths are in pixels, so they must follow the font.
    if (event->type() == QEvent::FontChange) {
        applyHangingIndents();
        remeasureValues();
    }
}

/// The viewport's width changes with the window and with the scroll bar:
/// each value's imaginary part follows it.
void HistoryView::resizeEvent(QResizeEvent* event)
{
    QTextEdit::resizeEvent(event);
    fitImaginaryLines(document()->begin());
}

void HistoryView::setGroupsDigits(bool groups)
{
    groupingDigits = groups;
    // Gathered first: changing a format may merge the fragments walked.
    QList<QTextCursor> ends;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (shows(block, Content::Digits))
            ends += groupEnds(block);
    const QTextCharFormat spacing = groupEndFormat(groups);
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (QTextCursor& end : ends)
        end.mergeCharFormat(spacing);
    edit.endEditBlock();
    remeasureValues();
}

/// Measures every value with an imaginary part again, in the font and
/// grouping of now, and fits it to the width.
void HistoryView::remeasureValues()
{
    const QFont font = document()->defaultFont();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        EntryBlock* data = entryBlock(block);
        if (data == nullptr || data->imaginaryStart < 0)
            continue;
        const QTextBlock next = block.next();
        data->oneLineWidth
            = oneLineWidth(block, font) + (isImaginaryLine(next) ? oneLineWidth(next, font) : 0);
    }
    fitImaginaryLines(document()->begin());
}

/// From the paragraph on, starts the imaginary part of each value too long
/// for a line on a line of its own, and joins it back to a value that fits.
void HistoryView::fitImaginaryLines(const QTextBlock& from)
{
    const qreal width = document()->textWidth() - 2 * document()->documentMargin();
    const QTextBlockFormat imaginary = imaginaryParagraph();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = from; block.isValid(); block = block.next()) {
        const EntryBlock* data = entryBlock(block);
        if (data == nullptr || data->imaginaryStart < 0)
            continue;
        const bool split = isImaginaryLine(block.next());
        const bool fits = data->oneLineWidth <= width;
        if (split && fits) {
            cursor.setPosition(block.next().position());
            cursor.deletePreviousChar();
        } else if (!split && !fits) {
            cursor.setPosition(block.position() + data->imaginaryStart);
            cursor.insertBlock(imaginary, block.charFormat());
            cursor.block().setUserData(new EntryBlock(data->entry, Content::Digits));
        }
    }
    cursor.endEditBlock();
}

/// Refits every outcome paragraph's hanging indent to the current font, in
/// one edit so that the document is laid out once.
void HistoryView::applyHangingIndents()
{
    const QTextBlockFormat outcome = outcomeParagraph();
    const QTextBlockFormat imaginary = imaginaryParagraph();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!isOutcome(block))
            continue;
        cursor.setPosition(block.position());
        cursor.setBlockFormat(isImaginaryLine(block) ? imaginary : outcome);
    }
    cursor.endEditBlock();
}

/// An outcome's paragraph: its continuation lines hang an indent deeper than
/// its first, leaving room for their marks.
QTextBlockFormat HistoryView::outcomeParagraph() const
{
    return hangingIndent(2 * indentWidth());
}

/// The paragraph of an imaginary part started on a line of its own: its
/// first line under the real part, its continuation lines hanging as the
/// real part's do.
QTextBlockFormat HistoryView::imaginaryParagraph() const
{
    QTextBlockFormat format = outcomeParagraph();
    format.setTextIndent(-indentWidth());
    format.setProperty(imaginaryLineProperty, true);
    return format;
}

/// The width of the indent before an outcome, in the document's font.
qreal HistoryView::indentWidth() const
{
    return QFontMetricsF(document()->defaultFont()).horizontalAdvance(indent);
}
