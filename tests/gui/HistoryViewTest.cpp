// The history view as a user meets it: its look, selections, wrapping, zoom,
// keyboard reach, context menu and double-clicks, driven through real events.

#include "HistoryView.h"
#include "Colours.h"
#include "DigitGroups.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

// With longComplex and third, one of the long sample outcomes. It is wider than the narrow views
// below, so it must wrap there, and its six-digit exponent would break the rule for group sizes if
// exponents were grouped like other digits.
const QString longReal = "9.9999999999999999999999999999999999999999999999999E+999999";
const QString longComplex = "1.2345678901234567890123456789012345678901234567890"
                            "+9.8765432109876543210987654321098765432109876543210i";
const QString third = "0." + QString(50, '3');
/// Where a line may break: after the last digit of a group.
const QChar gap(0x200B);
// The 136 threes match the number in the menu title "Copy result with all 136 digits", which the
// menu tests look up word for word. third holds 50 of them, so the shortened and the full value
// can be told apart on the clipboard.
const QString thirdInAllDigits = "0." + QString(136, '3');

struct Paragraph {
    QString text;
    // Invalid when the paragraph's fragments and its block format disagree, so that a comparison
    // with a real colour fails instead of passing on the first fragment alone.
    QColor colour;
};

/// Every block's text and the colour of each of its fragments, which must agree.
QList<Paragraph> paragraphs(const HistoryView& view)
{
    QList<Paragraph> found;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        // The block's own character format is the reference. A fragment in another colour turns it
        // into an invalid QColor, and since no fragment's brush gives an invalid colour, it stays
        // so for the rest of the block.
        QColor colour = block.charFormat().foreground().color();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().foreground().color() != colour)
                colour = QColor();
        found.append({ block.text(), colour });
    }
    return found;
}

/// Appends a successful evaluation as the window does: the value as shown,
/// the whole value, and the base the value is written in.
void appendResult(HistoryView& view, const QString& expression, const QString& result,
    const QString& fullResult, int radix = 10)
{
    // The two flags say that the evaluation succeeded and that it did not define a function. The
    // radix comes last, so appendDefinition and appendFailure can stop short of it and leave it at
    // the entry's default.
    view.appendEntries({ { expression, result, fullResult, true, false, radix } });
}

/// Appends a line that defined a function, with its definition.
void appendDefinition(HistoryView& view, const QString& expression, const QString& definition)
{
    view.appendEntries({ { expression, definition, definition, true, true } });
}

/// Appends an evaluation that failed, with its reason.
void appendFailure(HistoryView& view, const QString& expression, const QString& failure)
{
    // The reason takes the place of the outcome and the full value is left empty, which is why the
    // menu has nothing to copy as a result for such an entry.
    view.appendEntries({ { expression, failure, QString(), false } });
}

/// Three entries: 0 and 2 succeeded, 1 failed.
void appendThreeEntries(HistoryView& view)
{
    // In an empty view each of these entries fills two blocks, the expression in the even one and
    // the outcome in the odd one: entry 0 has blocks 0 and 1, entry 1 has 2 and 3, entry 2 has 4
    // and 5. The tests below pass these block numbers. A complex value that gets a second line for
    // its imaginary part would shift the numbers after it.
    appendResult(view, "1/3", third, thirdInAllDigits);
    appendFailure(view, "1/0", "Error: division by zero at column 2");
    appendResult(view, "2*3", "6", "6");
}

/// A point of the viewport on the first line of a block.
QPoint pointOnBlock(const HistoryView& view, int blockNumber)
{
    const QTextCursor cursor(view.document()->findBlockByNumber(blockNumber));
    // The cursor's rectangle sits on the leading edge of the block's first character, so three
    // pixels to the right land inside the text. The point is in viewport coordinates and depends
    // on the scroll position: the block has to be in view for the point to be usable.
    return view.cursorRect(cursor).center() + QPoint(3, 0);
}

/// The action whose text, without its accelerator and shortcut, is the title.
QAction* actionTitled(const QMenu& menu, const QString& title)
{
    // A text such as "&Copy\tCtrl+C" is cut at the tab to "&Copy" and then loses its ampersand,
    // giving "Copy". The comparison is of the whole title, so "Copy" does not find "Copy result".
    // The result is null when no title matches.
    for (QAction* action : menu.actions())
        if (action->text().section('\t', 0, 0).remove('&') == title)
            return action;
    return nullptr;
}

qreal indentWidth(const HistoryView& view)
{
    // Measures the four spaces that begin an outcome paragraph, in the document's default font.
    // The width therefore changes with the zoom, and a value taken before a zoom step must not be
    // used after it.
    return QFontMetricsF(view.document()->defaultFont()).horizontalAdvance("    ");
}

/// The block's lines as laid out now.
QTextLayout* laidOut(const HistoryView& view, int blockNumber)
{
    const QTextBlock block = view.document()->findBlockByNumber(blockNumber);
    // The document is laid out lazily, and asking for the block's bounding rectangle makes sure
    // the layout has come as far as this block. Without the call the lines could be missing or
    // still those of an earlier width. The returned layout belongs to the document, so fetch it
    // again after the text changes.
    view.document()->documentLayout()->blockBoundingRect(block);
    return block.layout();
}

/// The paragraphs from the numbered one to the end.
QList<QTextBlock> blocksFrom(const HistoryView& view, int blockNumber)
{
    QList<QTextBlock> found;
    // A number past the last block gives an invalid block and so an empty list. With a single
    // entry in the view, starting at 1 collects its whole outcome, whether that takes one block or
    // two.
    for (QTextBlock block = view.document()->findBlockByNumber(blockNumber); block.isValid();
         block = block.next())
        found.append(block);
    return found;
}

/// What is wrong with the gaps of the numbers in the text, if anything: in
/// each run of digits, every group has the size given, except an integer
/// part's first group and a fraction's last, which may be shorter; an
/// exponent has no gaps, and a gap has digits on both sides.
QString misplacedGap(const QString& shown, int group, bool hexDigits)
{
    // Hexadecimal digits count in upper case alone. In "0xFFFF" the x therefore ends a run made of
    // the leading 0, which passes as a short first group, and the digits proper start a run of
    // their own.
    const auto isDigit
        = [hexDigits](QChar c) { return c.isDigit() || (hexDigits && c >= 'A' && c <= 'F'); };
    qsizetype at = 0;
    // Counts the gaps met inside runs of digits. A run starts at a digit, never at a gap, so a gap
    // after a point or sign is stepped over without being counted, and the comparison with the
    // total at the end reveals it: "12." followed by a gap and "34" gives 0 against 1.
    qsizetype gapsInRuns = 0;
    while (at < shown.size()) {
        if (!isDigit(shown[at])) {
            ++at;
            continue;
        }
        qsizetype end = at;
        // Gaps are taken into the run, even one at its very end. Splitting "12" and a trailing gap
        // gives the groups "12" and "", and the empty group is reported below.
        while (end < shown.size() && (isDigit(shown[end]) || shown[end] == gap))
            ++end;
        const QStringList groups = shown.sliced(at, end - at).split(gap);
        gapsInRuns += groups.size() - 1;
        const QString before = shown.left(at);
        // The run is an exponent if what stands before it ends in E with or without a sign. In
        // hexadecimal E is a digit itself, so the question is not asked there.
        const bool exponent = !hexDigits && QRegularExpression("E[-+]?$").match(before).hasMatch();
        const bool fraction = before.endsWith('.');
        // Exponents are left out here because they may be longer than a group: the 999999 of
        // longReal has six digits, which the size check would reject for a group of five. They get
        // their own check after the loop.
        for (qsizetype k = 0; k < groups.size() && !exponent; ++k) {
            // Groups are counted from the point outwards, so the odd one lies at the far end of
            // either part. For groups of five, "12|34567" and ".12345|67" pass, with | for a gap,
            // while "1234|567" is reported as group 1, which has three digits and is not the
            // first.
            const bool mayBeShort = fraction ? k == groups.size() - 1 : k == 0;
            const qsizetype size = groups[k].size();
            if (size == 0 || size > group || (size < group && !mayBeShort))
                return QString("group %1 of \"%2\"").arg(k).arg(shown.sliced(at, end - at));
        }
        if (exponent && groups.size() > 1)
            return "a gap in the exponent: " + shown.sliced(at, end - at);
        at = end;
    }
    return gapsInRuns == shown.count(gap) ? QString() : "a gap outside the digits: " + shown;
}

/// Whether the character at `at` takes visibly more room than it does
/// alone: a gap follows it.
bool isSetWider(const QTextLayout& layout, const QString& text, qsizetype at)
{
    // The line must come from a finished layout, as laidOut gives it, and text must be the text of
    // that same block, since positions are shared between the two.
    const QTextLine line = layout.lineForTextPosition(static_cast<int>(at));
    const qreal advance
        = line.cursorToX(static_cast<int>(at) + 1) - line.cursorToX(static_cast<int>(at));
    // The distance between the cursor positions before and after the character is its width as
    // laid out, including added spacing. The extra pixel keeps rounding of advances from being
    // taken for a gap.
    return advance > QFontMetricsF(layout.font()).horizontalAdvance(text.at(at)) + 1;
}

/// Whether anything but the background shows in the area of the viewport.
bool isInked(const HistoryView& view, const QImage& image, const QRectF& area)
{
    const qreal ratio = image.devicePixelRatio();
    const QColor background = view.palette().color(QPalette::Base);
    // The area is in the viewport's logical units and the image in device pixels, so on a screen
    // with a ratio of 2 an area 10 wide covers 20 pixels. The area has to lie within the grabbed
    // image.
    const QRect pixels = QRectF(area.topLeft() * ratio, area.size() * ratio).toRect();
    // QRect's bottom and right are the last pixels inside it, hence the inclusive bounds. The
    // colours are compared exactly, so a faint smoothed edge counts as ink too.
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (image.pixelColor(x, y) != background)
                return true;
    return false;
}

void sendWheel(HistoryView& view, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(10, 10);
    // The pixel delta is left empty and the angle delta carries the turn, with 120 for one notch
    // of an ordinary wheel. The event goes to the viewport, where a scroll area receives its wheel
    // events, and sendEvent returns once it is handled, so callers can check the outcome straight
    // away.
    QWheelEvent event(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
        Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of its table where it has one, with
// init and cleanup around every run. A run therefore starts with an empty, visible view and cannot
// see another's entries. The clipboard is the exception: it belongs to the whole application and
// keeps what an earlier run copied. The tests append entries through the helpers above, act on the
// view through key, mouse and wheel events or its menu, and then read its document, layout or
// pixels.
class HistoryViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs a table with its test by name, adding "_data". When a test is renamed its
    // table has to be renamed with it, or QFETCH finds no data.
    void showsEachEvaluationAsTwoColouredParagraphs_data();
    void showsEachEvaluationAsTwoColouredParagraphs();
    void entriesFollowOneAnother();
    void contrastRatiosAreWcags_data();
    void contrastRatiosAreWcags();
    void coloursStayReadableOnADarkPalette_data();
    void coloursStayReadableOnADarkPalette();
    void lineBreaksInTheTextStayInOneParagraph();

    void selectAllThenAppendKeepsSelectionAndColours();
    void appendingLeavesTheUsersCursorAlone_data();
    void appendingLeavesTheUsersCursorAlone();
    void viewAtTheBottomFollowsNewEntries_data();
    void viewAtTheBottomFollowsNewEntries();

    void outcomeParagraphsHangUnderTheirIndent_data();
    void outcomeParagraphsHangUnderTheirIndent();
    void longOutcomesWrapUnderTheIndent_data();
    void longOutcomesWrapUnderTheIndent();

    void longValuesBreakOnlyAtGroupGaps_data();
    void longValuesBreakOnlyAtGroupGaps();
    void resultsAreGroupedFromThePoint_data();
    void resultsAreGroupedFromThePoint();
    void onlyValuesMarkTheirContinuationLines_data();
    void onlyValuesMarkTheirContinuationLines();
    void copiesLeaveTheGapsOut_data();
    void copiesLeaveTheGapsOut();
    void groupingCanBeTurnedOffAndOn();
    void imaginaryLineFollowsTheWidth();

    void zoomKeys_data();
    void zoomKeys();
    void zoomWheel_data();
    void zoomWheel();
    void zoomKeysWinOverWindowShortcuts();
    void zoomingKeepsTheNewestLineInView();
    void zoomingRewrapsAtOnce_data();
    void zoomingRewrapsAtOnce();
    void hangingIndentFollowsTheZoom();

    void tabReachesTheHistoryAndKeysSelect();
    void focusShowsAFrame();

    void entryMenuCopiesPartsOfTheEntryUnderThePoint_data();
    void entryMenuCopiesPartsOfTheEntryUnderThePoint();
    void entryMenuBelowTheTextOffersNoEntry();
    void entryMenuKeepsStandardCopyAndSelectAll();
    void contextMenuOffersTheEntryAtThePointer_data();
    void contextMenuOffersTheEntryAtThePointer();
    void clearingForgetsTheEntries_data();
    void clearingForgetsTheEntries();

    void doubleClickChoosesTheExpression_data();
    void doubleClickChoosesTheExpression();

    void tenThousandEntriesKeepTheirPlaces();
    void aVeryLongLineShowsItsEndsAndCopiesWhole();

private:
    // Owned here and replaced for each run, so pointers into the view, its document or its layouts
    // must not be kept from one test to the next.
    std::unique_ptr<HistoryView> view;
};

void HistoryViewTest::init()
{
    view = std::make_unique<HistoryView>();
    view->resize(400, 300);
    view->show();
    // Wrapping, scroll bar ranges and grabbed images depend on a view that is really on screen at
    // its size. If the wait fails here, Qt Test does not go on to run the test itself.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
}

void HistoryViewTest::cleanup()
{
    // Runs after a failed test as well, so the view goes before the next run makes its own.
    view.reset();
}

void HistoryViewTest::showsEachEvaluationAsTwoColouredParagraphs_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QColor>("outcomeColour");

    // The plain hues are expected unchanged because they are readable on a light background; what
    // becomes of them on a dark one is covered by coloursStayReadableOnADarkPalette.
    QTest::newRow("result") << "1+1"
                            << "2" << true << QColor(Qt::darkGreen);
    QTest::newRow("failure") << "1/0"
                             << "Error: division by zero at column 2" << false << QColor(Qt::red);
    // Read as HTML, the expression would come out as a bold 1 and an ampersand, and the comparison
    // of plain texts would fail.
    QTest::newRow("markup shown as typed")
        << "<b>1</b>&amp;"
        << "Error: unknown symbol '<' at column 1" << false << QColor(Qt::red);
}

void HistoryViewTest::showsEachEvaluationAsTwoColouredParagraphs()
{
    QFETCH(QString, expression);
    QFETCH(QString, outcome);
    QFETCH(bool, succeeded);
    QFETCH(QColor, outcomeColour);

    if (succeeded)
        appendResult(*view, expression, outcome, outcome);
    else
        appendFailure(*view, expression, outcome);

    // The indent of the outcome is made of four real spaces in the text, not just a margin, so it
    // also shows up in plain text and in copies.
    QCOMPARE(view->toPlainText(), expression + "\n    " + outcome);
    const QList<Paragraph> shown = paragraphs(*view);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].colour, QColor(Qt::blue));
    QCOMPARE(shown[1].colour, outcomeColour);
    QCOMPARE(view->pixelSize(), HistoryView::basePixelSize);
    QCOMPARE(view->document()->defaultFont().pixelSize(), HistoryView::basePixelSize);
    QVERIFY(view->isReadOnly());
}

void HistoryViewTest::contrastRatiosAreWcags_data()
{
    // Published figures: WCAG 2's bounds, and WebAIM's contrast checker.
    QTest::addColumn<QColor>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colours") << QColor("#336699") << QColor("#336699") << 1.0;
    QTest::newRow("#777777 on white") << QColor("#777777") << QColor(Qt::white) << 4.48;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.25;
}

void HistoryViewTest::contrastRatiosAreWcags()
{
    QFETCH(QColor, foreground);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    // The expected ratios are rounded to two decimals, so a hundredth is the finest difference
    // they can show. Black on white can be worked by hand: with luminances of 0 and 1 it is 1.05 /
    // 0.05 = 21.
    QVERIFY2(std::abs(contrastRatio(foreground, background) - ratio) < 0.01,
        qPrintable(QString::number(contrastRatio(foreground, background))));
}

void HistoryViewTest::coloursStayReadableOnADarkPalette_data()
{
    QTest::addColumn<QColor>("background");
    QTest::newRow("black") << QColor(Qt::black);
    QTest::newRow("dark grey") << QColor("#202020");
    QTest::newRow("dark blue-grey") << QColor("#2b2d30");
    QTest::newRow("mid grey") << QColor("#454545");
}

void HistoryViewTest::coloursStayReadableOnADarkPalette()
{
    QFETCH(QColor, background);
    QPalette dark = view->palette();
    dark.setColor(QPalette::Base, background);
    dark.setColor(QPalette::Text, Qt::white);
    // The palette is changed before the entries are added, so this checks the colours chosen at
    // the time of appending.
    view->setPalette(dark);
    appendResult(*view, "1+1", "2", "2");
    appendFailure(*view, "1/0", "Error: division by zero at column 2");
    const QList<Paragraph> shown = paragraphs(*view);
    // In the order of the paragraphs: expression, result, expression, failure. Their hues are 240,
    // 120, 240 and 0 degrees, far enough apart that a mix-up between them cannot pass.
    const QColor hues[] = { Qt::blue, Qt::darkGreen, Qt::blue, Qt::red };
    QCOMPARE(shown.size(), 4);
    for (int k = 0; k < 4; ++k) {
        QVERIFY2(contrastRatio(shown[k].colour, background) >= readableContrast,
            qPrintable(shown[k].colour.name()));
        // The same hue, only lighter.
        QCOMPARE(shown[k].colour.hslHue(), hues[k].hslHue());
        // Equal lightness is allowed because a hue that already has enough contrast with the
        // background need not change.
        QVERIFY(shown[k].colour.lightness() >= hues[k].lightness());
    }
}

void HistoryViewTest::entriesFollowOneAnother()
{
    appendResult(*view, "1+1", "2", "2");
    appendFailure(*view, "1/0", "Error: division by zero at column 2");
    QCOMPARE(
        view->toPlainText(), QString("1+1\n    2\n1/0\n    Error: division by zero at column 2"));
    // Two blocks for each entry, which means no empty paragraph at the start, between the entries
    // or at the end.
    QCOMPARE(view->document()->blockCount(), 4);
    QCOMPARE(paragraphs(*view)[2].colour, QColor(Qt::blue));
    QCOMPARE(paragraphs(*view)[3].colour, QColor(Qt::red));
}

void HistoryViewTest::lineBreaksInTheTextStayInOneParagraph()
{
    // Each line break turns into a space. If it started a paragraph instead, this entry would take
    // four blocks rather than two, and the entries after it would no longer be found under their
    // own blocks.
    appendFailure(*view, "1\n+1", "Error: one\ntwo");
    appendResult(*view, "2", "2", "2");
    QCOMPARE(view->toPlainText(), QString("1 +1\n    Error: one two\n2\n    2"));

    // Block 3 is the outcome of the second entry as long as the first one kept to two blocks, so
    // copying "2" from here shows that places and entries still agree.
    const std::unique_ptr<QMenu> menu(view->createEntryMenu(pointOnBlock(*view, 3)));
    actionTitled(*menu, "Copy expression")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("2"));
}

void HistoryViewTest::selectAllThenAppendKeepsSelectionAndColours()
{
    appendThreeEntries(*view);
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    const QString selected = view->textCursor().selectedText();
    // A cursor's selected text separates blocks with the Unicode paragraph separator where
    // toPlainText uses a newline, so one has to be turned into the other before they can be
    // compared.
    QCOMPARE(selected, view->toPlainText().replace('\n', QChar::ParagraphSeparator));

    // The selection ends exactly where the new text goes in. That is the delicate case: an
    // insertion at a cursor's position normally pushes the cursor along and would stretch the
    // selection over the new entry.
    appendResult(*view, "4+4", "8", "8");

    QCOMPARE(view->textCursor().selectedText(), selected);
    const QList<Paragraph> shown = paragraphs(*view);
    // Four entries of two blocks each, so the new one has blocks 6 and 7. Its colours are checked
    // because text added next to a selection could otherwise take on the format around it.
    QCOMPARE(shown.size(), 8);
    QCOMPARE(shown[6].text, QString("4+4"));
    QCOMPARE(shown[6].colour, QColor(Qt::blue));
    QCOMPARE(shown[7].text, QString("    8"));
    QCOMPARE(shown[7].colour, QColor(Qt::darkGreen));
}

void HistoryViewTest::appendingLeavesTheUsersCursorAlone_data()
{
    // -1 stands for the end of the text before the append.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");

    QTest::newRow("untouched cursor") << 0 << 0;
    QTest::newRow("cursor at the end") << -1 << -1;
    // Position 4 is the start of the first outcome: "1/3" takes positions 0 to 2 and the
    // paragraph's end takes 3.
    QTest::newRow("selection up to the end") << 4 << -1;
    QTest::newRow("selection back from the end") << -1 << 4;
    // From 1 to 3 selects "/3" in the first expression, well away from the place where text is
    // added.
    QTest::newRow("selection inside an entry") << 1 << 3;
}

void HistoryViewTest::appendingLeavesTheUsersCursorAlone()
{
    QFETCH(int, anchor);
    QFETCH(int, position);

    appendThreeEntries(*view);
    // The count includes the separator that ends the last block, so the last position a cursor can
    // take is one less.
    const int end = view->document()->characterCount() - 1;
    QTextCursor cursor(view->document());
    // The first call moves anchor and position together and the second moves the position alone,
    // so the order decides which way the selection runs. With -1 and 4 the anchor is at the end
    // and the position before it, and both ends must survive the append as they are.
    cursor.setPosition(anchor < 0 ? end : anchor);
    cursor.setPosition(position < 0 ? end : position, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    const QString selected = cursor.selectedText();

    appendFailure(*view, "x", "Error: unknown variable 'x' at column 1");

    QCOMPARE(view->textCursor().anchor(), anchor < 0 ? end : anchor);
    QCOMPARE(view->textCursor().position(), position < 0 ? end : position);
    QCOMPARE(view->textCursor().selectedText(), selected);
    QCOMPARE(paragraphs(*view).last().colour, QColor(Qt::red));
}

void HistoryViewTest::viewAtTheBottomFollowsNewEntries_data()
{
    QTest::addColumn<bool>("scrolledUp");

    QTest::newRow("at the bottom") << false;
    QTest::newRow("scrolled up") << true;
}

void HistoryViewTest::viewAtTheBottomFollowsNewEntries()
{
    QFETCH(bool, scrolledUp);

    // Sixty entries make 120 lines, far more than a view 300 pixels high can show, so there is a
    // range to scroll in. The check of the maximum guards that assumption.
    for (int n = 0; n < 60; ++n)
        appendResult(*view, QString::number(n), QString::number(n), QString::number(n));
    QScrollBar* scrollBar = view->verticalScrollBar();
    QVERIFY(scrollBar->maximum() > 0);
    QCOMPARE(scrollBar->value(), scrollBar->maximum());
    if (scrolledUp)
        scrollBar->setValue(scrollBar->maximum() / 2);
    const int before = scrollBar->value();

    appendResult(*view, "last", "1", "1");

    // The range must have grown past the old value. Otherwise a view that stood still would
    // satisfy the comparison below in both rows.
    QVERIFY(scrollBar->maximum() > before);
    QCOMPARE(scrollBar->value(), scrolledUp ? before : scrollBar->maximum());
}

void HistoryViewTest::outcomeParagraphsHangUnderTheirIndent_data()
{
    QTest::addColumn<bool>("succeeded");

    QTest::newRow("result") << true;
    QTest::newRow("failure") << false;
}

void HistoryViewTest::outcomeParagraphsHangUnderTheirIndent()
{
    QFETCH(bool, succeeded);

    appendResult(*view, "1", "1", "1");
    if (succeeded)
        appendResult(*view, "2", "2", "2");
    else
        appendFailure(*view, "y", "Error: unknown variable 'y' at column 1");

    // Wrapped lines hang a level deeper than the outcome's first line.
    const qreal hanging = 2 * indentWidth(*view);
    QVERIFY(hanging > 0);
    for (int block : { 1, 3 }) {
        const QTextBlockFormat format = view->document()->findBlockByNumber(block).blockFormat();
        QCOMPARE(format.leftMargin(), hanging);
        // The negative indent takes the first line back to 0, and the four spaces in its text then
        // put the outcome one level in. Lines after the first start at the margin, two levels in.
        QCOMPARE(format.textIndent(), -hanging);
    }
    // Expressions have neither margin nor indent. Block 2 follows an outcome, so it also shows
    // that the outcome's block format is not carried on into the next entry.
    for (int block : { 0, 2 }) {
        const QTextBlockFormat format = view->document()->findBlockByNumber(block).blockFormat();
        QCOMPARE(format.leftMargin(), 0.0);
        QCOMPARE(format.textIndent(), 0.0);
    }
}

void HistoryViewTest::longOutcomesWrapUnderTheIndent_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("succeeded");

    QTest::newRow("largest real") << longReal << true;
    QTest::newRow("complex") << longComplex << true;
    QTest::newRow("failure") << "Error: unknown variable '" + QString(60, 'a') + "' at column 1"
                             << false;
}

void HistoryViewTest::longOutcomesWrapUnderTheIndent()
{
    QFETCH(QString, outcome);
    QFETCH(bool, succeeded);

    // Narrow enough that the outcomes in the table need more than one line, which the line count
    // below confirms before the positions are looked at.
    view->resize(160, 300);
    if (succeeded)
        appendResult(*view, "x", outcome, outcome);
    else
        appendFailure(*view, "x", outcome);

    const QTextLayout* layout = laidOut(*view, 1);
    QVERIFY(layout->lineCount() > 1);
    QCOMPARE(layout->lineAt(0).x(), 0.0);
    // A number breaks where the line is full, not after its first digit and point.
    QVERIFY(layout->lineAt(0).textLength() > QString("    9.").size());
    const qreal hanging = 2 * indentWidth(*view);
    for (int line = 1; line < layout->lineCount(); ++line)
        QVERIFY2(layout->lineAt(line).x() >= hanging,
            qPrintable(QString("line %1 starts at %2").arg(line).arg(layout->lineAt(line).x())));
}

void HistoryViewTest::longValuesBreakOnlyAtGroupGaps_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("radix");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("hexDigits");
    QTest::addColumn<int>("width");

    // As the calculator writes fact(1000), 1/7, sqrt(2)+sqrt(3)*i,
    // 1/fact(300)+fact(400)*i, hex(2^200) and -2E-100/3.
    const QString factorial = "4.0238726007709377354370243392300398571937486421071E+2567";
    const QString seventh = "0.14285714285714285714285714285714285714285714285714";
    const QString roots = "1.4142135623730950488016887242096980785696718753769"
                          "+1.7320508075688772935274463415058723669428052538104i";
    const QString tinyAndHuge = "3.26735976110532642358403234983311834442635586186E-615"
                                "+6.4034522846623895262347970319503005850702583026003E+868i";
    // One and fifty zeros are 51 digits, or twelve groups of four and three left over, so the
    // value starts with a short group: 0x100, a gap, 0000 and so on.
    const QString hexPower = "0x1" + QString(50, '0');
    const QString negativeTiny = "-6.6666666666666666666666666666666666666666666666667E-101";
    const QString negativeComplex = "-1.2345678901234567890123456789012345678901234567890E-12"
                                    "-9.8765432109876543210987654321098765432109876543210E+34i";
    const QString integer = "12345678901234567890123456789012345678901234567890";
    const QString hex = "0x" + QString("FEDCBA9876543210").repeated(4);
    const QString hexFraction = "-0x" + QString("FEDCBA9876543210").repeated(2) + ".1"
        + QString("9").repeated(79) + "\u2026";
    // The 37 digits before the point leave a single digit as the first group, while the 120 after
    // it fill thirty groups exactly, so the ellipsis follows a full group.
    const QString binaryFraction
        = "0b" + QString("1").repeated(37) + "." + QString("0011").repeated(30) + "\u2026";
    // 49 digits in groups of three are sixteen groups and one digit, which again makes the first
    // group a short one.
    const QString octal = "0o" + QString("1234567").repeated(7);
    // Fourteen values in ten widths give 140 rows. The range runs from views where a value takes
    // many lines to views where it fits on one, so that breaks fall at many different places in
    // the digits.
    for (int width : { 150, 170, 215, 260, 330, 400, 520, 700, 900, 1200 }) {
        const QString suffix = QString(" in %1 px").arg(width);
        // Puts the width into the row's name, as in "seventh in 150 px", so that the names stay
        // distinct and a failure tells which width it came from.
        const auto row
            = [&](const char* name, const QString& result, int radix, int group, bool hexDigits) {
                  QTest::newRow(qPrintable(name + suffix))
                      << result << radix << group << hexDigits << width;
              };
        row("largest real", longReal, 10, decimalGroup, false);
        row("factorial", factorial, 10, decimalGroup, false);
        row("seventh", seventh, 10, decimalGroup, false);
        row("roots", roots, 10, decimalGroup, false);
        row("complex", longComplex, 10, decimalGroup, false);
        row("tiny and huge", tinyAndHuge, 10, decimalGroup, false);
        row("negative complex", negativeComplex, 10, decimalGroup, false);
        row("negative tiny", negativeTiny, 10, decimalGroup, false);
        row("integer", integer, 10, decimalGroup, false);
        row("power in hexadecimal", hexPower, 16, hexadecimalGroup, true);
        row("hexadecimal", hex, 16, hexadecimalGroup, true);
        row("hexadecimal fraction", hexFraction, 16, hexadecimalGroup, true);
        row("binary fraction", binaryFraction, 2, binaryGroup, false);
        row("octal", octal, 8, octalGroup, false);
    }
}

/// Read from the layout: every wrapped line starts with a whole group, just
/// after a visible gap; an imaginary part too long to share the real part's
/// line starts one of its own under it; copying gives the value as it was.
void HistoryViewTest::longValuesBreakOnlyAtGroupGaps()
{
    QFETCH(QString, result);
    QFETCH(int, radix);
    QFETCH(int, group);
    QFETCH(bool, hexDigits);
    QFETCH(int, width);

    view->resize(width, 600);
    appendResult(*view, "x", result, result, radix);
    const QList<QTextBlock> outcome = blocksFrom(*view, 1);
    // The blocks are joined with nothing between them. An imaginary part in a block of its own
    // thus follows its real part directly, and with the gaps removed the indent and the original
    // value must remain, with no character lost or added.
    QString shown;
    for (const QTextBlock& block : outcome)
        shown += block.text();
    QCOMPARE(QString(shown).remove(gap), "    " + result);
    const QString misgrouped = misplacedGap(shown, group, hexDigits);
    QVERIFY2(misgrouped.isEmpty(), qPrintable(misgrouped));

    int lines = 0;
    // The natural widths of the lines are summed to tell how long the value would be unwrapped.
    // This is used further down to judge whether a separate imaginary part was called for.
    qreal widthOnOneLine = 0;
    for (const QTextBlock& block : outcome) {
        const QTextLayout* layout = laidOut(*view, block.blockNumber());
        lines += layout->lineCount();
        const QString text = block.text();
        for (int line = 0; line < layout->lineCount(); ++line) {
            const QTextLine laid = layout->lineAt(line);
            widthOnOneLine += laid.naturalTextWidth();
            const QString context = QString("line %1: \"%2\"")
                                        .arg(line)
                                        .arg(text.mid(laid.textStart(), laid.textLength()));
            // A block's first line starts with the indent or the imaginary part's sign, not with a
            // group, so the checks below do not apply to it.
            if (line == 0)
                continue;
            // A group starts the line: not a sign, point, exponent, i or "…".
            QVERIFY2(text.at(laid.textStart() - 1) == gap, qPrintable(context));
            const QChar first = text.at(laid.textStart());
            QVERIFY2(first.isDigit() || (hexDigits && QStringView(u"ABCDEF").contains(first)),
                qPrintable(context));
            // The gap is the character just before the line's start, so the digit that carries the
            // extra room is the one two before it. Reading back from the start is allowed because
            // this line is not the block's first.
            QVERIFY2(isSetWider(*layout, text, laid.textStart() - 2), qPrintable(context));
        }
        // Covers the gaps within the lines as well, not just those where a line was broken.
        for (qsizetype at = text.indexOf(gap); at >= 0; at = text.indexOf(gap, at + 1))
            QVERIFY2(isSetWider(*layout, text, at - 1), qPrintable(text.left(at)));
    }

    // A sign right after a digit is the one that joins the two parts. In "-1.2E-12-9.8E+34i" the
    // first sign has nothing before it and the second follows E, so the match is the minus before
    // 9.8. Values without an imaginary part give -1.
    const qsizetype imaginary = result.indexOf(QRegularExpression("(?<=[0-9])[-+]"));
    if (imaginary < 0) {
        QCOMPARE(outcome.size(), 1);
    } else if (outcome.size() == 1) {
        // A complex value may stay in one block just when it fits on one line; once it has to
        // wrap, its imaginary part must have moved to a block of its own.
        QCOMPARE(lines, 1);
    } else {
        QCOMPARE(outcome.size(), 2);
        QCOMPARE(QString(outcome[1].text()).remove(gap), result.mid(imaginary));
        const QTextLayout* real = laidOut(*view, 1);
        // The split has to be earned: the joined lines must be wider than the room one line has.
        QVERIFY2(widthOnOneLine > real->lineAt(0).width(), "the whole would fit on a line");
        // Position 4 in the real part's block is just after the indent, and position 0 in the
        // other block is the sign, so the sign must stand under the real part's first character.
        // The layouts' own positions are added because the two blocks may start at different
        // places.
        const qreal realStart = real->position().x() + real->lineAt(0).cursorToX(4);
        const QTextLayout* imaginaryLine = laidOut(*view, 2);
        const qreal imaginaryStart
            = imaginaryLine->position().x() + imaginaryLine->lineAt(0).cursorToX(0);
        QVERIFY2(std::abs(realStart - imaginaryStart) < 0.5,
            qPrintable(QString("real at %1, imaginary at %2").arg(realStart).arg(imaginaryStart)));
    }

    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    // The copy has one outcome line even when the view shows the imaginary part in a paragraph of
    // its own, so the break between the two blocks must be dropped along with the gaps.
    QCOMPARE(QGuiApplication::clipboard()->text(), "x\n    " + result);
    QCOMPARE(view->entries().value(0).outcome, result);
}

void HistoryViewTest::resultsAreGroupedFromThePoint_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("radix");
    QTest::addColumn<QString>("shown");

    // | marks a gap.
    QTest::newRow("decimal") << "1234567.1234567" << 10 << "12|34567.12345|67";
    QTest::newRow("exponent not grouped")
        << "-6.6666666666666666666666666666666666666666666666667E-101" << 10
        << "-6.66666|66666|66666|66666|66666|66666|66666|66666|66666|6667E-101";
    QTest::newRow("two's complement") << "0xFFFFFFFF" << 16 << "0xFFFF|FFFF";
    QTest::newRow("short fraction") << "0b10.1" << 2 << "0b10.1";
    QTest::newRow("fraction that goes on")
        << "0x0.1999999999999\u2026" << 16 << "0x0.1999|9999|9999|9\u2026";
    QTest::newRow("octal both parts")
        << "-0o1234567.0123456\u2026" << 8 << "-0o1|234|567.012|345|6\u2026";
    // Ten digits on either side of the point show the two directions: 2, 4 and 4 before it, then
    // 4, 4 and 2 after it.
    QTest::newRow("groups end at the point")
        << "0b1111100000.1111100000" << 2 << "0b11|1110|0000.1111|1000|00";
    // Each part is grouped for itself. 123456 leaves one digit in front and 1234567 leaves two,
    // and neither the sign nor the i counts as a digit.
    QTest::newRow("both parts of a complex value")
        << "123456+1234567i" << 10 << "1|23456+12|34567i";
}

/// Decimal digits go in fives, hexadecimal and binary in fours, octal in
/// threes, from the point both ways; each gap is seen, and a line may break
/// there.
void HistoryViewTest::resultsAreGroupedFromThePoint()
{
    QFETCH(QString, result);
    QFETCH(int, radix);
    QFETCH(QString, shown);

    // Wide enough for the complex value to stay on one line, so that block 1 holds the whole
    // outcome.
    view->resize(800, 300);
    appendResult(*view, "x", result, result, radix);
    const QString text = view->document()->findBlockByNumber(1).text();
    QCOMPARE(text, "    " + QString(shown).replace('|', gap));
    const QTextLayout* layout = laidOut(*view, 1);
    // Works in both directions: a character before a gap must be wider and one without a gap after
    // it must not, the spaces of the indent included. The loop stops one short of the end because
    // it looks at the character that follows.
    for (qsizetype at = 0; at + 1 < text.size(); ++at)
        QCOMPARE(isSetWider(*layout, text, at), text.at(at + 1) == gap);
}

/// A hook in the margin before each continuation line of a value, and
/// nothing before a first line, the imaginary part's included; words wrap
/// with no marks.
void HistoryViewTest::onlyValuesMarkTheirContinuationLines_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<bool>("marked");

    QTest::newRow("value") << longComplex << true << true;
    QTest::newRow("failure") << "Error: malformed expression at column 3 of "
            + QString("sqrt(2)*").repeated(4)
                             << false << false;
    QTest::newRow("definition") << "f(x) = sqrt(x^2+1)*sin(x)/cos(x)+ln(abs(x)+1)*exp(-x^2/2)"
                                << true << false;
}

void HistoryViewTest::onlyValuesMarkTheirContinuationLines()
{
    QFETCH(QString, outcome);
    QFETCH(bool, succeeded);
    QFETCH(bool, marked);

    view->resize(170, 400);
    // The rows tell the kinds apart by two flags: a marked outcome is a value, an unmarked success
    // is a definition, and the rest are failures.
    if (marked)
        appendResult(*view, "x", outcome, outcome);
    else if (succeeded)
        appendDefinition(*view, "x", outcome);
    else
        appendFailure(*view, "x", outcome);
    const QImage image = view->viewport()->grab().toImage();
    const qreal indent = indentWidth(*view);
    int continuationLines = 0;
    for (const QTextBlock& block : blocksFrom(*view, 1)) {
        const QTextLayout* layout = laidOut(*view, block.blockNumber());
        // Layout positions count from the top left of the document, while the grabbed image shows
        // the viewport, so the scroll offsets are taken off to bring the two together.
        const QPointF offset = layout->position()
            - QPointF(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
        for (int line = 0; line < layout->lineCount(); ++line) {
            const QRectF box = layout->lineAt(line).rect().translated(offset);
            const QString context = QString("block %1, line %2").arg(block.blockNumber()).arg(line);
            // The leftmost strip, one indent wide, must be blank on first lines and continuation
            // lines alike. A hook belongs in the second strip, directly left of the wrapped text.
            QVERIFY2(!isInked(*view, image, QRectF(0, box.top(), indent, box.height())),
                qPrintable(context));
            if (line == 0)
                continue;
            ++continuationLines;
            QCOMPARE(
                isInked(*view, image, QRectF(box.left() - indent, box.top(), indent, box.height())),
                marked);
        }
    }
    // Makes sure there were at least two continuation lines, since the checks inside the loop
    // would otherwise pass without having looked at one.
    QVERIFY(continuationLines > 1);
}

void HistoryViewTest::copiesLeaveTheGapsOut_data()
{
    QTest::addColumn<bool>("throughMenu");

    QTest::newRow("ctrl c") << false;
    QTest::newRow("menu's copy") << true;
}

void HistoryViewTest::copiesLeaveTheGapsOut()
{
    QFETCH(bool, throughMenu);

    view->resize(170, 400);
    appendResult(*view, "x", longComplex, longComplex);
    // Three blocks mean that the imaginary part stands on its own line, so the copy has a
    // paragraph break to undo as well as gaps to remove.
    QCOMPARE(view->document()->blockCount(), 3);
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    if (throughMenu) {
        const std::unique_ptr<QMenu> menu(view->createEntryMenu(pointOnBlock(*view, 1)));
        actionTitled(*menu, "Copy")->trigger();
    } else {
        QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    }
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(copied->text(), "x\n    " + longComplex);
    // Rich text is checked separately from plain text because a word processor may take the HTML
    // instead. Neither the break characters nor the letter spacing that makes them visible may get
    // out with it.
    QVERIFY(!copied->html().contains(gap));
    QVERIFY(!copied->html().contains("letter-spacing"));
    // Reading the HTML back in a plain document shows what a paste would give: the value on one
    // line, still behind its four spaces.
    QTextDocument pasted;
    pasted.setHtml(copied->html());
    QCOMPARE(pasted.toPlainText(), "x\n    " + longComplex);
}

/// Turned off, the gaps go from every value shown, and come back when it
/// is turned on; lines still break between groups.
void HistoryViewTest::groupingCanBeTurnedOffAndOn()
{
    view->resize(250, 400);
    appendResult(*view, "x", longComplex, longComplex);
    appendResult(*view, "y", longReal, longReal);
    // Counts the break characters with visible room before them and those without. The pair keeps
    // two things apart: whether a gap is seen, and whether the place for a line break is still
    // there.
    const auto gapsShown = [this] {
        int shown = 0;
        int unseen = 0;
        for (const QTextBlock& block : blocksFrom(*view, 0)) {
            const QTextLayout* layout = laidOut(*view, block.blockNumber());
            const QString text = block.text();
            for (qsizetype at = text.indexOf(gap); at > 0; at = text.indexOf(gap, at + 1))
                ++(isSetWider(*layout, text, at - 1) ? shown : unseen);
        }
        return std::pair(shown, unseen);
    };
    const auto [gaps, none] = gapsShown();
    // Enough gaps for the comparisons below to mean something; with none at all, turning them off
    // would appear to work.
    QVERIFY(gaps > 10);
    QCOMPARE(none, 0);
    QVERIFY(view->groupsDigits());

    view->setGroupsDigits(false);
    QVERIFY(!view->groupsDigits());
    // The number of unseen gaps must equal the number seen before, so turning the grouping off
    // takes the extra room away but leaves the break characters in the text.
    QCOMPARE(gapsShown(), std::pair(0, gaps));
    // An entry added while grouping is off has to follow the setting too, and it must gain its
    // gaps with the others when grouping is turned on again.
    appendResult(*view, "z", longReal, longReal);
    QCOMPARE(gapsShown().first, 0);
    const QString entries = view->toPlainText();

    view->setGroupsDigits(true);
    QCOMPARE(gapsShown().second, 0);
    QCOMPARE(view->toPlainText(), entries);
}

/// The imaginary part starts a line of its own when the window narrows, and
/// joins the real part again when it widens.
void HistoryViewTest::imaginaryLineFollowsTheWidth()
{
    view->resize(1600, 300);
    appendResult(*view, "x", longComplex, longComplex);
    appendResult(*view, "y", "1+2i", "1+2i");
    QCOMPARE(view->document()->blockCount(), 4);
    QCOMPARE(laidOut(*view, 1)->lineCount(), 1);

    // The blocks are counted right after the resize, with no wait for later events, so the view
    // must have rearranged its values by the time resize returns.
    view->resize(300, 300);
    QCOMPARE(view->document()->blockCount(), 5);
    QCOMPARE(QString(view->document()->findBlockByNumber(2).text()).remove(gap),
        longComplex.mid(longComplex.indexOf('+')));
    // The short value still fits and keeps to one block, though its number has moved from 3 to 4
    // because of the line inserted above it.
    QCOMPARE(view->document()->lastBlock().text(), QString("    1+2i"));

    view->resize(1600, 300);
    QCOMPARE(view->document()->blockCount(), 4);
    QCOMPARE(laidOut(*view, 1)->lineCount(), 1);
    // Moving the imaginary part out and back changes how the value is shown, not the entry that is
    // kept.
    QCOMPARE(view->entries().value(0).outcome, longComplex);
}

void HistoryViewTest::zoomKeys_data()
{
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<int>("pixelSize");

    const int base = HistoryView::basePixelSize;
    const int step = HistoryView::zoomStep;
    const auto clicks = [](Qt::Key key, Qt::KeyboardModifiers modifiers, int times) {
        QTestEventList events;
        for (int n = 0; n < times; ++n)
            events.addKeyClick(key, modifiers);
        return events;
    };
    QTest::newRow("ctrl plus") << clicks(Qt::Key_Plus, Qt::ControlModifier, 1) << base + step;
    QTest::newRow("ctrl shift plus")
        << clicks(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 1) << base + step;
    QTest::newRow("ctrl keypad plus")
        << clicks(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 2) << base + 2 * step;
    // On many keyboards plus shares a key with equals, so Ctrl with that key arrives as "equals"
    // when Shift is not held.
    QTest::newRow("ctrl equals") << clicks(Qt::Key_Equal, Qt::ControlModifier, 1) << base + step;
    QTest::newRow("ctrl minus") << clicks(Qt::Key_Minus, Qt::ControlModifier, 3) << base - 3 * step;
    QTest::newRow("plus alone") << clicks(Qt::Key_Plus, Qt::NoModifier, 1) << base;
    QTest::newRow("ctrl alt plus")
        << clicks(Qt::Key_Plus, Qt::ControlModifier | Qt::AltModifier, 1) << base;
    // A hundred clicks are meant to run well past the limit, so the size has to stop there and not
    // go on counting.
    QTest::newRow("not below the smallest")
        << clicks(Qt::Key_Minus, Qt::ControlModifier, 100) << HistoryView::minimumPixelSize;
    QTest::newRow("not above the largest")
        << clicks(Qt::Key_Plus, Qt::ControlModifier, 100) << HistoryView::maximumPixelSize;
    // Five steps up come first, because a reset from the base size would prove nothing.
    QTestEventList backToBase = clicks(Qt::Key_Plus, Qt::ControlModifier, 5);
    backToBase.addKeyClick(Qt::Key_0, Qt::ControlModifier);
    QTest::newRow("ctrl 0 back to the base") << backToBase << base;
}

void HistoryViewTest::zoomKeys()
{
    QFETCH(QTestEventList, keys);
    QFETCH(int, pixelSize);

    appendResult(*view, "1+1", "2", "2");
    keys.simulate(view.get());
    QCOMPARE(view->pixelSize(), pixelSize);
    QCOMPARE(view->document()->defaultFont().pixelSize(), pixelSize);
    // The view is read-only, and plus or minus must not end up in the text, with Ctrl or without
    // it.
    QCOMPARE(view->toPlainText(), QString("1+1\n    2"));
}

void HistoryViewTest::zoomingKeepsTheNewestLineInView()
{
    for (int k = 0; k < 200; ++k)
        appendResult(*view, QString("%1+1").arg(k), QString::number(k + 1), QString());
    QScrollBar* scrollBar = view->verticalScrollBar();
    QCOMPARE(scrollBar->value(), scrollBar->maximum());
    for (int k = 0; k < 5; ++k)
        QTest::keyClick(view.get(), Qt::Key_Plus, Qt::ControlModifier);
    // Larger text makes the document taller and the scroll range longer, so a view that kept its
    // old value would now stop short of the newest line. It has to be moved to the new maximum
    // after each step.
    QCOMPARE(scrollBar->value(), scrollBar->maximum());
    QTest::keyClick(view.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(scrollBar->value(), scrollBar->maximum());
    // A reader who scrolled back stays where they were.
    scrollBar->setValue(0);
    QTest::keyClick(view.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(scrollBar->value(), 0);
}

void HistoryViewTest::zoomingRewrapsAtOnce_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("entries");

    // A vertical scroll bar takes room from the viewport where the style gives it a place of its
    // own. Lines wrapped before it appears are then too wide and have to be wrapped again, which
    // the first two rows are there to provoke.
    QTest::newRow("narrow, no scroll bar at first") << QSize(300, 500) << 1;
    QTest::newRow("narrow, scroll bar comes") << QSize(300, 500) << 3;
    QTest::newRow("wide") << QSize(700, 400) << 4;
}

/// After every zoom step, in and back out, each line fits the viewport with
/// no horizontal scroll bar, and lines break as they do when the entries are
/// written at that size.
void HistoryViewTest::zoomingRewrapsAtOnce()
{
    QFETCH(QSize, size);
    QFETCH(int, entries);

    const QList<HistoryEntry> written {
        { "x", longComplex, longComplex, true },
        { "y", longReal, longReal, true },
        { "z", "Error: unknown variable '" + QString(60, 'z') + "' at column 1", QString(), false },
        { "w", third, thirdInAllDigits, true },
    };
    view->resize(size);
    view->appendEntries(written.mid(0, entries));
    view->setFocus();
    // Six steps up and eight down end two steps below the base, as the last check of the test
    // expects. That sum works out only while no step runs into the smallest or largest size.
    const QList<Qt::Key> steps = QList<Qt::Key>(6, Qt::Key_Plus) + QList<Qt::Key>(8, Qt::Key_Minus);
    for (const Qt::Key key : steps) {
        QTest::keyClick(view.get(), key, Qt::ControlModifier);
        const QString context = QString("at %1 px").arg(view->pixelSize());
        const QScrollBar* across = view->horizontalScrollBar();
        QVERIFY2(across->maximum() == 0 && !across->isVisible(), qPrintable(context));
        // The document must be laid out for the viewport as it is now, after a scroll bar has come
        // or gone during the zoom.
        QCOMPARE(view->document()->textWidth(), view->viewport()->width());
        const qreal right = view->viewport()->width() - view->document()->documentMargin();
        for (const QTextBlock& block : blocksFrom(*view, 0)) {
            const QTextLayout* layout = laidOut(*view, block.blockNumber());
            for (int line = 0; line < layout->lineCount(); ++line) {
                const QTextLine laid = layout->lineAt(line);
                QVERIFY2(layout->position().x() + laid.x() + laid.naturalTextWidth() <= right,
                    qPrintable(context));
            }
        }

        // A second view with the same font and size, into which the entries are written directly,
        // serves as the reference: zooming must lead to the same line breaks as writing at that
        // size.
        HistoryView fresh;
        fresh.setFont(view->font());
        fresh.resize(size);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        fresh.appendEntries(written.mid(0, entries));
        // Compared first, because viewports of different widths would wrap differently for a
        // reason that has nothing to do with zooming.
        QCOMPARE(fresh.viewport()->width(), view->viewport()->width());
        QCOMPARE(fresh.document()->blockCount(), view->document()->blockCount());
        for (int block = 0; block < view->document()->blockCount(); ++block) {
            const QTextLayout* zoomed = laidOut(*view, block);
            const QTextLayout* written = laidOut(fresh, block);
            QCOMPARE(zoomed->lineCount(), written->lineCount());
            for (int line = 0; line < zoomed->lineCount(); ++line)
                QCOMPARE(zoomed->lineAt(line).textStart(), written->lineAt(line).textStart());
        }
    }
    QCOMPARE(view->pixelSize(), HistoryView::basePixelSize - 2 * HistoryView::zoomStep);
}

void HistoryViewTest::zoomWheel_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("pixelSize");

    const int base = HistoryView::basePixelSize;
    const int step = HistoryView::zoomStep;
    QTest::newRow("one notch up") << QList<int> { 120 }
                                  << Qt::KeyboardModifiers(Qt::ControlModifier) << base + step;
    QTest::newRow("two notches down")
        << QList<int> { -120, -120 } << Qt::KeyboardModifiers(Qt::ControlModifier)
        << base - 2 * step;
    // 60 + 30 + 30 = 120 makes one full notch, so parts of a notch have to be kept from one event
    // to the next. Fine-grained wheels and touchpads send such small turns.
    QTest::newRow("half notches add up")
        << QList<int> { 60, 30, 30 } << Qt::KeyboardModifiers(Qt::ControlModifier) << base + step;
    QTest::newRow("half a notch does nothing")
        << QList<int> { 60 } << Qt::KeyboardModifiers(Qt::ControlModifier) << base;
    // Taken as zooming, these turns would add up to -120 and leave the size one step below the
    // base, so the row cannot pass by cancelling out.
    QTest::newRow("without ctrl it scrolls")
        << QList<int> { 120, -240 } << Qt::KeyboardModifiers(Qt::NoModifier) << base;
}

void HistoryViewTest::zoomWheel()
{
    QFETCH(QList<int>, deltas);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, pixelSize);

    appendResult(*view, "1+1", "2", "2");
    for (int delta : deltas)
        sendWheel(*view, delta, modifiers);
    QCOMPARE(view->pixelSize(), pixelSize);
    QCOMPARE(view->document()->defaultFont().pixelSize(), pixelSize);
}

void HistoryViewTest::zoomKeysWinOverWindowShortcuts()
{
    QWidget window;
    QVBoxLayout layout(&window);
    // Added to the layout, the view becomes a child of the window and is deleted with it. The
    // layout is declared after the window and so is destroyed before it.
    HistoryView* history = new HistoryView;
    layout.addWidget(history);
    QAction reset("reset");
    // A window shortcut normally takes its key before the focused widget sees it. To win, the view
    // has to claim Ctrl+0 when Qt asks it about overriding the shortcut.
    reset.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    window.addAction(&reset);
    QSignalSpy triggered(&reset, &QAction::triggered);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    history->setFocus();

    QTest::keyClick(history, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(history, Qt::Key_0, Qt::ControlModifier);

    // The size is back at the base, so Ctrl+0 did reach the view after the step up, and the count
    // below shows that the action did not fire as well.
    QCOMPARE(history->pixelSize(), HistoryView::basePixelSize);
    QCOMPARE(triggered.count(), 0);
}

void HistoryViewTest::hangingIndentFollowsTheZoom()
{
    view->resize(200, 300);
    appendResult(*view, "x", longReal, longReal);
    const qreal before = indentWidth(*view);
    for (int n = 0; n < 8; ++n)
        sendWheel(*view, 120, Qt::ControlModifier);

    // Measured again after the eight notches, since the indent is four spaces in the larger font.
    // The check that follows confirms that the font did grow.
    const qreal hanging = 2 * indentWidth(*view);
    QVERIFY(hanging > 2 * before);
    // The entry was written before the zoom, so its stored margin and indent have to be rewritten;
    // left alone, they would still fit the smaller font.
    QCOMPARE(view->document()->findBlockByNumber(1).blockFormat().leftMargin(), hanging);
    QCOMPARE(view->document()->findBlockByNumber(1).blockFormat().textIndent(), -hanging);
    const QTextLayout* layout = laidOut(*view, 1);
    QVERIFY(layout->lineCount() > 1);
    for (int line = 1; line < layout->lineCount(); ++line)
        QVERIFY(layout->lineAt(line).x() >= hanging);
}

void HistoryViewTest::tabReachesTheHistoryAndKeysSelect()
{
    QWidget window;
    QVBoxLayout layout(&window);
    QLineEdit* before = new QLineEdit;
    HistoryView* history = new HistoryView;
    layout.addWidget(before);
    layout.addWidget(history);
    appendResult(*history, "1+1", "2", "2");
    window.show();
    // Keyboard focus moves between widgets only in an active window, so the Tab below would lead
    // nowhere without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();

    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(history->hasFocus());
    QVERIFY(history->isReadOnly());
    QVERIFY(history->textInteractionFlags() & Qt::TextSelectableByKeyboard);

    QTest::keyClick(history, Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home has put the cursor at the very start, so Shift+End selects the first line from
    // there. This needs a text cursor that moves by keyboard although the view is read-only.
    QTest::keyClick(history, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(history->textCursor().selectedText(), QString("1+1"));
    QTest::keyClick(history, Qt::Key_X);
    QCOMPARE(history->toPlainText(), QString("1+1\n    2"));
}

void HistoryViewTest::focusShowsAFrame()
{
    QLineEdit other;
    other.show();
    appendResult(*view, "1+1", "2", "2");
    const QColor highlight = view->palette().color(QPalette::Highlight);
    // The grab is of the view itself and not its viewport, so column 0 is the widget's own edge.
    // Half-way down keeps clear of the corners.
    const auto edgeColour
        = [this] { return view->grab().toImage().pixelColor(0, view->height() / 2); };
    other.activateWindow();
    other.setFocus();
    // The window system may hand over activation with a delay, so the focus is polled for instead
    // of being read once.
    QTRY_VERIFY(!view->hasFocus());
    QVERIFY(edgeColour() != highlight);
    view->activateWindow();
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    QCOMPARE(edgeColour(), highlight);
}

void HistoryViewTest::entryMenuCopiesPartsOfTheEntryUnderThePoint_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("copied");

    QTest::newRow("result, on the expression") << 0 << "Copy result" << true << third;
    QTest::newRow("result, on the result") << 1 << "Copy result" << true << third;
    QTest::newRow("expression, on the result") << 1 << "Copy expression" << true << "1/3";
    QTest::newRow("all digits") << 0 << "Copy result with all 136 digits" << true
                                << thirdInAllDigits;
    QTest::newRow("failure's expression") << 3 << "Copy expression" << true << "1/0";
    QTest::newRow("failure has no result") << 2 << "Copy result" << false << "";
    // The action bears the same title over a failure, which has no digits to count, so it can be
    // looked up here as elsewhere and is merely disabled.
    QTest::newRow("failure has no digits") << 3 << "Copy result with all 136 digits" << false << "";
    QTest::newRow("last entry") << 5 << "Copy result" << true << "6";
}

void HistoryViewTest::entryMenuCopiesPartsOfTheEntryUnderThePoint()
{
    QFETCH(int, block);
    QFETCH(QString, action);
    QFETCH(bool, enabled);
    QFETCH(QString, copied);

    appendThreeEntries(*view);
    // The clipboard outlives a run and the first two rows copy the same text. Without this a
    // trigger that did nothing could pass on what the row before it left there.
    QGuiApplication::clipboard()->setText("untouched");
    const std::unique_ptr<QMenu> menu(view->createEntryMenu(pointOnBlock(*view, block)));
    QAction* found = actionTitled(*menu, action);
    QVERIFY(found != nullptr);
    QCOMPARE(found->isEnabled(), enabled);
    if (enabled) {
        found->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }
}

void HistoryViewTest::entryMenuBelowTheTextOffersNoEntry()
{
    appendThreeEntries(*view);
    // Five pixels above the lower edge, further down than three entries reach in a view of this
    // height. The actions must still be present there, but disabled.
    const QPoint below(20, view->viewport()->height() - 5);
    const std::unique_ptr<QMenu> menu(view->createEntryMenu(below));
    for (const char* title :
        { "Copy result", "Copy expression", "Copy result with all 136 digits" }) {
        QAction* found = actionTitled(*menu, title);
        QVERIFY(found != nullptr);
        QVERIFY(!found->isEnabled());
    }
    QVERIFY(actionTitled(*menu, "Select All") != nullptr);
}

void HistoryViewTest::entryMenuKeepsStandardCopyAndSelectAll()
{
    appendThreeEntries(*view);
    QTextCursor cursor(view->document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);

    // The selection is in block 2 and the menu is opened over block 0. Plain "Copy" must take the
    // selected "1/0" and not the entry under the point, and opening the menu must leave the
    // selection as it was.
    std::unique_ptr<QMenu> menu(view->createEntryMenu(pointOnBlock(*view, 0)));
    QAction* copy = actionTitled(*menu, "Copy");
    QVERIFY(copy != nullptr);
    QVERIFY(copy->isEnabled());
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1/0"));

    QAction* selectAll = actionTitled(*menu, "Select All");
    QVERIFY(selectAll != nullptr);
    selectAll->trigger();
    QCOMPARE(view->textCursor().selectedText(),
        view->toPlainText().replace('\n', QChar::ParagraphSeparator));
}

void HistoryViewTest::contextMenuOffersTheEntryAtThePointer_data()
{
    QTest::addColumn<bool>("fromKeyboard");

    QTest::newRow("right click") << false;
    QTest::newRow("menu key, at the text cursor") << true;
}

void HistoryViewTest::contextMenuOffersTheEntryAtThePointer()
{
    QFETCH(bool, fromKeyboard);

    appendThreeEntries(*view);
    QPoint at = pointOnBlock(*view, 3);
    if (fromKeyboard) {
        view->setTextCursor(QTextCursor(view->document()->findBlockByNumber(3)));
        // With the menu key the event's position says nothing about the entry meant. The corner
        // lies beside the first one, so a view that went by the position would copy "1/3" instead
        // of the "1/0" at the text cursor.
        at = QPoint(0, 0);
    }
    QContextMenuEvent event(fromKeyboard ? QContextMenuEvent::Keyboard : QContextMenuEvent::Mouse,
        at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);

    // sendEvent has returned while the menu is still open, so the view must show it without
    // waiting for a choice; a menu that blocked would hang the test here.
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction* copyExpression = actionTitled(*menu, "Copy expression");
    QVERIFY(copyExpression != nullptr);
    copyExpression->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("1/0"));
    QVERIFY(!actionTitled(*menu, "Copy result")->isEnabled());
    menu->close();
}

void HistoryViewTest::clearingForgetsTheEntries_data()
{
    QTest::addColumn<bool>("throughQTextEdit");

    QTest::newRow("clearHistory") << false;
    QTest::newRow("QTextEdit::clear") << true;
}

void HistoryViewTest::clearingForgetsTheEntries()
{
    QFETCH(bool, throughQTextEdit);

    appendThreeEntries(*view);
    if (throughQTextEdit)
        view->clear();
    else
        view->clearHistory();
    QVERIFY(view->document()->isEmpty());
    {
        // An empty document still has one block, so block 0 gives a usable point. The old entry
        // that used to be there must no longer be offered.
        const std::unique_ptr<QMenu> menu(view->createEntryMenu(pointOnBlock(*view, 0)));
        QVERIFY(!actionTitled(*menu, "Copy expression")->isEnabled());
    }

    appendFailure(*view, "z", "Error: unknown variable 'z' at column 1");
    // The new entry has to start in the block that clearing left behind, with no blank paragraph
    // before it, and in its own colours rather than those of the text removed.
    QCOMPARE(view->toPlainText(), QString("z\n    Error: unknown variable 'z' at column 1"));
    QCOMPARE(paragraphs(*view)[0].colour, QColor(Qt::blue));
    QCOMPARE(paragraphs(*view)[1].colour, QColor(Qt::red));
    // Block 1 must lead to the new entry. If the cleared entries were still counted, this would
    // offer "1/3" and an enabled "Copy result".
    const std::unique_ptr<QMenu> menu(view->createEntryMenu(pointOnBlock(*view, 1)));
    QVERIFY(!actionTitled(*menu, "Copy result")->isEnabled());
    actionTitled(*menu, "Copy expression")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("z"));
}

void HistoryViewTest::doubleClickChoosesTheExpression_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QStringList>("chosen");

    QTest::newRow("first expression") << 0 << QStringList { "1/3" };
    QTest::newRow("first result") << 1 << QStringList { "1/3" };
    QTest::newRow("failure's expression") << 2 << QStringList { "1/0" };
    QTest::newRow("failure's reason") << 3 << QStringList { "1/0" };
    QTest::newRow("last result") << 5 << QStringList { "2*3" };
    // Here -1 stands for a point near the lower edge, where no entry lies and the signal must not
    // be sent.
    QTest::newRow("below the text") << -1 << QStringList();
}

void HistoryViewTest::doubleClickChoosesTheExpression()
{
    QFETCH(int, block);
    QFETCH(QStringList, chosen);

    appendThreeEntries(*view);
    QSignalSpy spy(view.get(), &HistoryView::expressionChosen);
    const QPoint at
        = block < 0 ? QPoint(20, view->viewport()->height() - 5) : pointOnBlock(*view, block);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);

    // The emissions are collected and compared as a list, so a double-click that chose its
    // expression twice fails just as one that chose nothing.
    QStringList emitted;
    for (const QList<QVariant>& arguments : spy)
        emitted.append(arguments.at(0).toString());
    QCOMPARE(emitted, chosen);
}

/// Ten thousand entries keep their place: the last is found under the
/// mouse and the view follows it. How fast appends stay is measured in GuiBench.
void HistoryViewTest::tenThousandEntriesKeepTheirPlaces()
{
    const int entries = 10000;
    for (int n = 0; n < entries; ++n) {
        const QString number = QString::number(n);
        appendResult(*view, "expression " + number, number, number);
    }

    QCOMPARE(view->document()->blockCount(), 2 * entries);
    const QScrollBar* scrollBar = view->verticalScrollBar();
    QCOMPARE(scrollBar->value(), scrollBar->maximum());
    // The last block is number 19999 and belongs to entry 9999. Its point can be used because the
    // view has followed the entries to the bottom, as checked just before.
    const std::unique_ptr<QMenu> menu(view->createEntryMenu(pointOnBlock(*view, 2 * entries - 1)));
    actionTitled(*menu, "Copy expression")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), "expression " + QString::number(entries - 1));
}

void HistoryViewTest::aVeryLongLineShowsItsEndsAndCopiesWhole()
{
    // 49,999 times two characters and "10" make 100,000. With 98,000 reported as left out, 2,000
    // of them are still shown, from both ends of the line.
    const QString line = QString("0+").repeated(49999) + "10";
    appendResult(*view, line, "10", "10");
    const QString shown = view->document()->firstBlock().text();
    QVERIFY(shown.size() < 2 * HistoryView::longestShownLine);
    QVERIFY(shown.startsWith("0+0+0+"));
    QVERIFY(shown.endsWith("0+0+10"));
    QVERIFY(shown.contains("98,000 characters left out"));
    const std::unique_ptr<QMenu> menu(view->createEntryMenu(pointOnBlock(*view, 0)));
    actionTitled(*menu, "Copy expression")->trigger();
    // The copy comes from the entry as it was given and not from the shortened paragraph, so the
    // notice about left-out characters must not turn up in it.
    QCOMPARE(QGuiApplication::clipboard()->text(), line);
}

// Supplies main with the QApplication that widgets need. The moc output is included after it
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(HistoryViewTest)
#include "HistoryViewTest.moc"
