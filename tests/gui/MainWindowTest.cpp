// The desktop calculator driven as a user drives it: typed lines and Return,
// clicks on the panels, and the menu entries.

#include "MainWindow.h"
#include "AboutBox.h"
#include "Colours.h"
#include "ElidedLabel.h"
#include "GuideTopics.h"
#include "HistoryView.h"
#include "InputBox.h"
#include "KeyboardShortcuts.h"
#include "LanguageGuide.h"
#include "LivePreview.h"
#include "PaintCounter.h"
#include "ScriptRunner.h"
#include "SlowFunctions.h"
#include "VariablesPanel.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QCompleter>

#include <QApplication>
#include <QClipboard>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <memory>

namespace {

// One block of the history as history() reads it: the text a reader sees and the colour of the
// block's first fragment. Tests compare lists of these, so a wrong colour fails a comparison just
// as a wrong digit does.
struct Paragraph {
    QString text;
    QColor colour;

    // The defaulted comparison covers text and colour, and takes in a field added later. QCOMPARE
    // needs it when destructiveCommandsCanBeUndone and groupDigitsTurnsTheGapsOffAndOn compare
    // whole histories.
    bool operator==(const Paragraph&) const = default;
};

// The colours a typed line, a result and a failure have on the palette the tests start with.
// everyTextReadsWellOnThePalette sets other palettes and therefore measures contrast instead of
// comparing with these.
const QColor blue(0, 0, 255);
const QColor darkGreen(0, 128, 0);
const QColor red(255, 0, 0);

/// The largest finite value: it evaluates, but no 50-digit text can show it.
const QString unwritable = "9." + QString(135, '9') + "E+999999";

/// The window sizes users try the window at, as a test's data.
void addWindowSizes()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("start") << QSize(750, 550);
    // The width is the window's minimum, 500, but the height stays 50 above the minimum of 350
    // that startsReadyForInput checks.
    QTest::newRow("smallest") << QSize(500, 400);
    QTest::newRow("wide") << QSize(1200, 800);
    QTest::newRow("narrow and tall") << QSize(560, 700);
}

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each run. A slot
// whose name ends in _data is not a test: it supplies the rows for the slot of the same name
// without the suffix, which then runs once per row. The helpers stand in the plain private section
// so that Qt Test does not take them for tests.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsReadyForInput();
    void evaluationWritesTwoParagraphs_data();
    void evaluationWritesTwoParagraphs();
    void blankInputDoesNothing();
    void okButtonEvaluatesToo();
    void failureReasonStaysInTheStatusBar();
    void failureSelectsACharacterOutsideTheBasicPlaneWhole();
    void onlySuccessfulLinesEnterTheInputHistory();
    void markupLooksLikeWhatWasTyped();
    void unwritableResultIsAFailureNotACrash();
    void variablesPanelFollowsSuccessfulEvaluations();
    void deletingVariablesKeepsTheResult();
    void destructiveCommandsCanBeUndone();
    void savedHistoryHoldsEveryDigitAndReason();
    void everyTextReadsWellOnThePalette_data();
    void everyTextReadsWellOnThePalette();
    void activatingAVariableInsertsItsName();
    void activatingAFunctionLeavesTheCursorInTheBrackets();
    void unitMenuOffersEveryConversion();
    void unitEntryInsertsAtTheCursor();
    void nothingTypedIsLost();
    void zoomKeysWorkFromTheInputLine();
    void viewEntriesShowAndHidePanels();
    void viewEntriesFollowAPanelClosedByItsOwnButton();
    void degreeModeChangesAnglesFromTheNextLineOn();
    void groupDigitsTurnsTheGapsOffAndOn();
    void longValuesBreakAtGapsAtEverySizeAndZoom_data();
    void longValuesBreakAtGapsAtEverySizeAndZoom();
    void deletingVariablesLeavesNothingSelected();
    void variablesPanelElidesVisiblyAndStartsAtAThird();
    void variablesPanelKeepsEveryPartsExponentAndTheI();
    void variablesPanelListsNamesInNaturalOrder();
    void historyStaysTheMainArea_data();
    void historyStaysTheMainArea();
    void splitStaysWhereverTheTextGoes();
    void startSizeFitsTheScreen();
    void liveResultElidesKeepingEveryPart();
    void variablesMenuCopiesValueAndName_data();
    void variablesMenuCopiesValueAndName();
    void tooltipsExplainFunctionsUnitsAndTheButton();
    void longPastedLineEvaluatesWhole();
    void multiLinePasteEvaluatesEachLine();
    void longPasteShowsProgressAndStopsOnEscape();
    void linesBeforeALongOneShowWhileItRuns();
    void liveResultShowsWithoutChangingAnything();
    void completionOffersFunctionsAndVariables();
    void completionStaysOutOfTheWay();
    void everyFunctionIsListedAndOffered();
    void userFunctionsJoinThePanelAndCompletion();
    void doubleClickedHistoryEntryReturnsToTheInput();
    void tabGoesFromInputToButtonToHistoryToPanels();
    void clearHistoryEmptiesOnlyTheHistory();
    void aboutBoxShowsVersionAndCannotBeResized();
    void helpOffersTheGuideAndTheShortcutsBeforeAbout();
    void f1OpensTheGuideBesideTheWindow();
    void guideFunctionTypesACallAtTheCursor();
    void guideTopicTypesItsExampleAtTheCursor();
    void shortcutsListEveryKeyOfTheMenus();
    void everyPartHasAnAccessibleNameAndDescription_data();
    void everyPartHasAnAccessibleNameAndDescription();
    void typingGoesOnWhileASlowLineRuns_data();
    void typingGoesOnWhileASlowLineRuns();
    void liveResultGivesUpOnASlowLine_data();
    void liveResultGivesUpOnASlowLine();
    void liveResultWaitsForTheLinesEntered_data();
    void liveResultWaitsForTheLinesEntered();
    void deletingWaitsForTheLinesEntered();
    void closingDuringASlowLineEndsPromptly();
    void deepestNestingEvaluates_data();
    void deepestNestingEvaluates();
    void bigPasteEndingInAFailureShowsAndKeepsItsWork();
    void successAfterAFailureInOneRunLeavesNoReason();
    void runThatShowedProgressEndsWithAnEmptyStatus();
    void focusComesBackToTheLineWhenTheRunEnds();
    void enteringALineTakesAwayTheUndoHint();

private:
    // The object names tie these tests to the window: findChild matches the name and the type T
    // together and gives null when no child has both. Renaming a widget in the window means
    // renaming it here too.
    template <typename T> T* part(const char* name) const { return window->findChild<T*>(name); }
    QLineEdit* input() const { return part<QLineEdit>("inputBox"); }
    QListWidget* variables() const { return part<QListWidget>("variablesList"); }
    QList<Paragraph> history() const;
    QStringList variableEntries() const;
    // Found by type alone, without a name, so this counts on the window having a single
    // ScriptRunner; with several, findChild would settle for one of them.
    ScriptRunner* runner() const { return window->findChild<ScriptRunner*>(); }
    void enter(const QString& line);
    void waitUntilEvaluated();
    void paste(const QString& text);
    QString reason() const { return part<QLabel>("reasonLabel")->text(); }
    void defineSlowFunctions();
    QAction* menuEntry(const QStringList& path) const;
    void activate(QListWidget* list, const QString& text);
    QStringList offered(const QString& typed);
    LanguageGuide* openGuide();
    QStringList shortcutKeys();

    // Owned here, built in init and destroyed in cleanup. closingDuringASlowLineEndsPromptly
    // destroys it earlier itself; the reset in cleanup then finds null and does nothing.
    std::unique_ptr<MainWindow> window;
};

void MainWindowTest::init()
{
    // A new window for each test and each data row, so history, variables, functions and undo
    // start from nothing and no test depends on the one before.
    window = std::make_unique<MainWindow>();
    window->show();
    // Many tests compare QApplication::focusWidget(), which is null while no window of the
    // application is active. If this check fails in init, Qt Test skips the test function instead
    // of running it against an inactive window.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void MainWindowTest::cleanup()
{
    window.reset();
}

// Reads the history block by block. An entered line takes two paragraphs, the line and then its
// outcome, so line k, counted from 0, is at index 2k and its outcome at 2k+1; the tests' index
// arithmetic rests on that.
QList<Paragraph> MainWindowTest::history() const
{
    QList<Paragraph> paragraphs;
    const QTextDocument* document = part<QTextEdit>("historyBox")->document();
    // A QTextDocument has one block even when it holds no text. Without this check an empty
    // history would come back as one empty paragraph, and tests that ask for isEmpty() or count
    // paragraphs would be wrong.
    if (document->isEmpty())
        return paragraphs;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The first fragment's colour stands for the whole paragraph; a second colour further
        // along in the same paragraph would go unnoticed here.
        const QTextCharFormat format = block.begin().fragment().charFormat();
        // As read: the places a long number may break are invisible.
        paragraphs.append({ block.text().remove(QChar(0x200B)), format.foreground().color() });
    }
    return paragraphs;
}

/// The rows of the constants, which lead the variables panel.
constexpr int constantRows = 4;

// Gives the items' full text, not the shortened text the panel may paint;
// VariablesPanel::shownText gives that. Tests drop the constants with mid(constantRows) and
// compare the rest, which begins with res once a line has succeeded.
QStringList MainWindowTest::variableEntries() const
{
    QStringList entries;
    for (int row = 0; row < variables()->count(); ++row)
        entries.append(variables()->item(row)->text());
    return entries;
}

/// Types the line, enters it and waits for its outcome.
void MainWindowTest::enter(const QString& line)
{
    // A failing line stays in the input with its faulty part selected, so typing on would mix the
    // two lines. After 1/0 the "/" is selected, and typing 2 would give 120 instead of 2.
    input()->clear();
    QTest::keyClicks(input(), line);
    QTest::keyClick(input(), Qt::Key_Return);
    waitUntilEvaluated();
}

/// Pastes the text into the empty input line with Ctrl+V, as a user pastes a script.
void MainWindowTest::paste(const QString& text)
{
    // Does not wait for an outcome, unlike enter, so that callers can look at the window while the
    // lines run. Text with line breaks starts running on the paste itself, without Return; those
    // who need the outcome call waitUntilEvaluated.
    QApplication::clipboard()->setText(text);
    input()->clear();
    QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
}

/// Waits until every line entered has come back from the evaluator's thread.
void MainWindowTest::waitUntilEvaluated()
{
    // The macro handles events between its polls, which lets results from the other thread reach
    // the window. The 60 seconds are only a limit: it returns as soon as the runner stops. On a
    // timeout it leaves this helper, not the calling test, which carries on with its next line.
    QTRY_VERIFY_WITH_TIMEOUT(!runner()->isRunning(), 60000);
}

// Walks down the menus one title per level and returns the entry the last title names, or null if
// a level lacks its title. Titles must match exactly, with the "&" that marks the mnemonic.
QAction* MainWindowTest::menuEntry(const QStringList& path) const
{
    QList<QAction*> actions = window->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& title : path) {
        // Reset at each level, so a title missing further down gives null rather than the entry
        // found one level above.
        found = nullptr;
        for (QAction* action : actions)
            if (action->text() == title)
                found = action;
        if (found == nullptr)
            return nullptr;
        // An entry without a submenu leaves nothing to search, so a path that goes on past it ends
        // in null at the next title.
        actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
    }
    return found;
}

/// Double-clicks the list entry that starts with the text.
void MainWindowTest::activate(QListWidget* list, const QString& text)
{
    // The first match from the top wins. For "sin" the entry sin must therefore stand above sinh
    // in the list, and callers that mean one variable pass more of the text, such as "speed = ".
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (item->text().startsWith(text)) {
            // The clicks below go to a position in the viewport, so the item has to be scrolled
            // into view first; otherwise its rectangle may lie outside and the clicks would miss
            // it.
            list->scrollToItem(item);
            const QPoint centre = list->visualItemRect(item).center();
            // An item view accepts a double-click only on the item that was pressed before it, and
            // treats it as a plain press otherwise. The single click supplies that press, as a
            // real mouse would.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
            return;
        }
    }
    QFAIL(qPrintable("no entry " + text));
}

void MainWindowTest::startsReadyForInput()
{
    QCOMPARE(window->windowTitle(), QString("Orvane"));
    QCOMPARE(window->size(), QSize(750, 550));
    QCOMPARE(window->minimumSize(), QSize(500, 350));
    QCOMPARE(QApplication::focusWidget(), input());
    // The empty line teaches what to do with it.
    QVERIFY(input()->placeholderText().contains("sqrt(2)*pi"));
    // Searched by type without a name: the two panels share one place, and this is the bar with
    // their tabs.
    const QTabBar* panelTabs = window->findChild<QTabBar*>();
    QVERIFY(panelTabs != nullptr);
    QCOMPARE(panelTabs->count(), 2);
    QCOMPARE(panelTabs->tabText(panelTabs->currentIndex()), QString("Variables"));
    // These four rows are what constantRows counts; adding a constant means changing both. Values
    // show 50 digits without trailing zeros: pi has 49 after the point, while e rounds to
    // ...470937000 and so ends after 46.
    QCOMPARE(variableEntries(),
        QStringList({ "e = 2.7182818284590452353602874713526624977572470937",
            "pi = 3.1415926535897932384626433832795028841971693993751",
            "euler = 0.57721566490153286060651209008240243104215933593992",
            "catalan = 0.91596559417721901505460351493238411077414937428167" }));
}

// The last two columns say what the input line holds selected and where its cursor stands
// afterwards. For successful rows they are empty and 0, because success clears the line. The null
// QString in none compares equal to an empty one.
void MainWindowTest::evaluationWritesTwoParagraphs_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursor");

    const QString none;
    QTest::newRow("arithmetic") << "2+2"
                                << "    4" << true << none << 0;
    // The history must repeat the line as typed, with its blanks, although the value is that of
    // 2*3.
    QTest::newRow("blanks around") << "  2 * 3 "
                                   << "    6" << true << none << 0;
    QTest::newRow("upper case") << "SIN(0)+Pi-PI"
                                << "    0" << true << none << 0;
    QTest::newRow("complex") << "sqrt(-4)"
                             << "    2i" << true << none << 0;
    QTest::newRow("conversion") << "1[lb->oz]"
                                << "    16" << true << none << 0;
    // Columns count from 1 and cursor positions from 0, so column 2 is position 1. The cursor
    // stands at the start of the selected "/", not after it, which means the selection runs
    // backwards.
    QTest::newRow("division by zero")
        << "1/0"
        << "    Error: division by zero at column 2" << false << "/" << 1;
    // The leading blank counts as a column: blank 1, 2 at 2, * at 3, Nothing from 4, hence cursor
    // position 3. The whole name is selected, and the message keeps its capital letter.
    QTest::newRow("unknown variable")
        << " 2*Nothing"
        << "    Error: unknown variable 'Nothing' at column 4" << false << "Nothing" << 3;
    // The fault lies one past the last character: three characters, column 4. There is nothing to
    // select there, so the cursor just goes to the end, position 3.
    QTest::newRow("ended too early")
        << "(1+"
        << "    Error: incomplete or malformed expression at column 4" << false << none << 3;
}

void MainWindowTest::evaluationWritesTwoParagraphs()
{
    QFETCH(QString, line);
    QFETCH(QString, outcome);
    QFETCH(bool, succeeds);

    enter(line);
    const QList<Paragraph> paragraphs = history();
    QCOMPARE(paragraphs.size(), 2);
    QCOMPARE(paragraphs[0].text, line);
    QCOMPARE(paragraphs[0].colour, blue);
    QCOMPARE(paragraphs[1].text, outcome);
    QCOMPARE(paragraphs[1].colour, succeeds ? darkGreen : red);
    QFETCH(QString, selected);
    QFETCH(int, cursor);
    // Success empties the line for the next one; failure gives it back unchanged so that it can be
    // corrected in place.
    QCOMPARE(input()->text(), succeeds ? QString() : line);
    QCOMPARE(input()->selectedText(), selected);
    QCOMPARE(input()->cursorPosition(), cursor);
    QCOMPARE(QApplication::focusWidget(), input());
}

void MainWindowTest::blankInputDoesNothing()
{
    QTest::keyClicks(input(), "   ");
    QTest::mouseClick(part<QPushButton>("calculateButton"), Qt::LeftButton);
    // Looked at straight after the click, without waiting: a run would already be under way here,
    // as focusComesBackToTheLineWhenTheRunEnds shows for a paste.
    QVERIFY(!runner()->isRunning());
    QVERIFY(history().isEmpty());
    QCOMPARE(input()->text(), QString("   "));
}

void MainWindowTest::okButtonEvaluatesToo()
{
    QTest::keyClicks(input(), "6*7");
    QTest::mouseClick(part<QPushButton>("calculateButton"), Qt::LeftButton);
    waitUntilEvaluated();
    QCOMPARE(history().size(), 2);
    QCOMPARE(history()[1].text, QString("    42"));
    QVERIFY(input()->text().isEmpty());
}

// Follows the reason label through a failure, a second failure that replaces the first, a passing
// status message and a success that empties it.
void MainWindowTest::failureReasonStaysInTheStatusBar()
{
    const QLabel* reason = part<QLabel>("reasonLabel");
    enter("1/0");
    QCOMPARE(reason->text(), QString("Error: division by zero at column 2"));
    // The missing bracket is reported one past the end: sin(1 has five characters, so column 6.
    enter("sin(1");
    QCOMPARE(reason->text(), QString("Error: no closing bracket at column 6"));
    // A menu passing its status tips over the status bar leaves the reason.
    window->statusBar()->showMessage("a status tip");
    window->statusBar()->clearMessage();
    QCOMPARE(reason->text(), QString("Error: no closing bracket at column 6"));
    QVERIFY(reason->isVisible());
    enter("1");
    QVERIFY(reason->text().isEmpty());
}

void MainWindowTest::failureSelectsACharacterOutsideTheBasicPlaneWhole()
{
    // Columns count characters; the line edit counts UTF-16 units.
    const QString face = QString::fromUtf8("\U0001F600");
    // Inserted as a whole, because key clicks would send the two UTF-16 halves of the character as
    // separate keys. The character is the third one, column 3, and takes units 2 and 3 of the
    // line, so the cursor belongs at 2 and the selection has to cover both units.
    input()->insert("1+" + face + "+2");
    QTest::keyClick(input(), Qt::Key_Return);
    waitUntilEvaluated();
    QCOMPARE(history().last().text, "    Error: unknown symbol '" + face + "' at column 3");
    QCOMPARE(input()->selectedText(), face);
    QCOMPARE(input()->cursorPosition(), 2);
}

// Up goes back through the lines that succeeded, newest first: x=3, then 1+1, with 1/0 passed
// over. At the oldest line a further Up changes nothing.
void MainWindowTest::onlySuccessfulLinesEnterTheInputHistory()
{
    enter("1+1");
    enter("1/0");
    enter("x=3");
    input()->clear();
    QTest::keyClick(input(), Qt::Key_Up);
    QCOMPARE(input()->text(), QString("x=3"));
    QTest::keyClick(input(), Qt::Key_Up);
    QCOMPARE(input()->text(), QString("1+1"));
    QTest::keyClick(input(), Qt::Key_Up);
    QCOMPARE(input()->text(), QString("1+1"));
}

// The line has to go into the history as plain text. Read as HTML, the tags would vanish from
// toPlainText, the 2 would turn bold, and the img would make the view look for a file.
void MainWindowTest::markupLooksLikeWhatWasTyped()
{
    const QString line = "<b>2</b><img src='/etc/hostname'>";
    enter(line);
    QCOMPARE(history().size(), 2);
    QCOMPARE(history()[0].text, line);
    QCOMPARE(part<QTextEdit>("historyBox")->toPlainText(),
        line + "\n    Error: unknown symbol '<' at column 1");
}

void MainWindowTest::unwritableResultIsAFailureNotACrash()
{
    enter("1");
    // The value has 136 nines, so rounding it to the 50 digits of a result carries all the way up:
    // 9.99...E+999999 would become 1E+1000000. The assignment has been done by then, which is why
    // v appears in the panel below as Error although its line failed.
    enter("v=" + unwritable);
    QCOMPARE(history().size(), 4);
    QCOMPARE(history()[3].text, QString("    Error: result too large at column 1"));
    QCOMPARE(history()[3].colour, red);
    QCOMPARE(part<QLabel>("reasonLabel")->text(), QString("Error: result too large at column 1"));

    // A line that shows Error leaves the last result as it was.
    enter("res*1E-999999");
    QCOMPARE(history().last().text, QString("    1E-999999"));
    enter("w=1");
    QCOMPARE(variableEntries().mid(constantRows), QStringList({ "res = 1", "v = Error", "w = 1" }));
}

void MainWindowTest::variablesPanelFollowsSuccessfulEvaluations()
{
    enter("1+1");
    QCOMPARE(variableEntries().mid(constantRows), QStringList({ "res = 2" }));
    enter("x=2i");
    // An assignment counts as a result as well: res becomes 2i together with x.
    QCOMPARE(variableEntries().mid(constantRows), QStringList({ "res = 2i", "x = 2i" }));
    enter("b=1");
    enter("a=2");
    enter("x10=3");
    enter("x2=4");
    // After res the names are in order, with the numbers inside them compared as numbers: x2 comes
    // before x10, though as plain text x10 would be first.
    QCOMPARE(variableEntries().mid(constantRows),
        QStringList({ "res = 4", "a = 2", "b = 1", "x = 2i", "x2 = 4", "x10 = 3" }));

    // An assignment completed inside a failing line shows only at the next refresh.
    enter("c=5)");
    QVERIFY(!variableEntries().contains("c = 5"));
    enter("1/0");
    QVERIFY(!variableEntries().contains("c = 5"));
    enter("c");
    QVERIFY(variableEntries().contains("c = 5"));
}

void MainWindowTest::deletingVariablesKeepsTheResult()
{
    enter("a=7");
    menuEntry({ "&Commands", "&Delete all variables" })->trigger();
    // Retried rather than compared at once, because deletion goes through the evaluator's thread
    // and the panel follows a little later. res survives, so the line res below still gives 7.
    QTRY_COMPARE(variableEntries().mid(constantRows), QStringList({ "res = 7" }));
    enter("a");
    QCOMPARE(history().last().text, QString("    Error: unknown variable 'a' at column 1"));
    enter("res");
    QCOMPARE(history().last().text, QString("    7"));
}

// Takes the three commands in turn, each undone in another way: Ctrl+Z on an empty line, the menu
// entry, and Ctrl+Z after the typing has been undone. The lines entered first give each command
// something to remove.
void MainWindowTest::destructiveCommandsCanBeUndone()
{
    QAction* undo = menuEntry({ "&Commands", "&Undo" });
    QVERIFY(undo != nullptr);
    QVERIFY(!undo->isEnabled());
    enter("a=1");
    enter("f(x) = x+1");
    enter("b=2");
    const QList<Paragraph> before = history();

    // Clear history, undone by Ctrl+Z on the empty input line.
    menuEntry({ "&Commands", "&Clear history" })->trigger();
    QVERIFY(history().isEmpty());
    QVERIFY(window->statusBar()->currentMessage().contains("Ctrl+Z"));
    QVERIFY(undo->isEnabled());
    QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier);
    // Compares texts and colours, so the history has to come back looking as it did. Undo is used
    // up by this and must be greyed out again.
    QCOMPARE(history(), before);
    QVERIFY(!undo->isEnabled());

    // Delete all variables, undone from the menu; one set again since keeps its new value.
    menuEntry({ "&Commands", "&Delete all variables" })->trigger();
    // Entered after the deletion, so a is new when the undo comes. The undo fills in what is
    // missing and overwrites nothing: b returns as 2, a stays 5, and res stays 5 too.
    enter("a=5");
    QCOMPARE(variableEntries().mid(constantRows), QStringList({ "res = 5", "a = 5" }));
    undo->trigger();
    QTRY_COMPARE(variableEntries().mid(constantRows), QStringList({ "res = 5", "a = 5", "b = 2" }));

    // Delete all functions: Ctrl+Z on a typed line undoes the typing first.
    menuEntry({ "&Commands", "Delete all &functions" })->trigger();
    // While the line has typing to undo, Ctrl+Z belongs to the line: the first press empties it
    // and leaves the window's undo enabled. The second finds nothing to undo in the line and
    // brings the functions back, so f(1) gives 2 again.
    QTest::keyClicks(input(), "f(1)");
    QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(input()->text().isEmpty());
    QVERIFY(undo->isEnabled());
    QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier);
    enter("f(1)");
    QCOMPARE(history().last().text, QString("    2"));
}

/// What is saved reads back as what a parser of all 136 digits gives the
/// same lines, in order, failures, definitions and other bases included.
void MainWindowTest::savedHistoryHoldsEveryDigitAndReason()
{
    // The order matters, since later lines use earlier ones: f(x)*1E+200 needs both x and f. 1/0
    // puts a failure among them, and the 3000 ones are more digits than the parser keeps.
    const QStringList lines = { "sqrt(2)", "1/0", "x=1/3+2i/3", "f(x) = x^2", "f(x)*1E+200",
        "hex(255)", QString(3000, '1') };
    for (const QString& line : lines)
        enter(line);
    const QTemporaryDir folder;
    const QString path = folder.filePath("history.txt");
    // This local hides the helper reason() within the test; saveHistory writes into it why saving
    // failed.
    QString reason;
    QVERIFY(window->saveHistory(path, reason));

    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList read = QString::fromUtf8(saved.readAll()).split('\n');
    // Seven lines make fourteen rows, and the last row ends with a line break too, so split finds
    // an empty fifteenth piece after it.
    QCOMPARE(read.size(), 2 * lines.size() + 1);
    QVERIFY(read.last().isEmpty());
    // One parser serves the whole loop, because definitions must carry over from line to line as
    // they did in the window. Its working precision gives the digits that the history on screen
    // leaves out.
    OrvaneEngine::Parser parser(OrvaneEngine::BigDecimal::workingPrecision);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const OrvaneEngine::Evaluation evaluation = parser.evaluate(lines[k].toStdWString());
        const QString expected = evaluation.succeeded()
            ? QString::fromStdWString(evaluation.result)
            : "Error: " + QString::fromStdWString(evaluation.failureText());
        QCOMPARE(read[2 * k], lines[k]);
        QCOMPARE(read[2 * k + 1], "    " + expected);
    }

    // The folder does not exist, so the file cannot be created: saveHistory must return false and
    // say why.
    QVERIFY(!window->saveHistory(folder.filePath("no such folder/history.txt"), reason));
    QVERIFY(!reason.isEmpty());
}

void MainWindowTest::everyTextReadsWellOnThePalette_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("dark") << QColor("#2b2d30") << QColor("#1e1f22") << QColor("#dfe1e5");
    // Window and base are both pure black here, the hardest case for fixed colours. Pure blue on
    // black reaches a contrast of about (0.0722+0.05)/0.05 = 2.4, while level AA asks 4.5 of
    // normal text, so the history's colours have to change with the palette.
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::black) << QColor("#c0c0c0");
}

/// History, live result, reasons and panels all read at WCAG's level AA on
/// the application's palette, set after the window was built, as a desktop
/// switching to a dark theme does.
void MainWindowTest::everyTextReadsWellOnThePalette()
{
    // The column named window hides the member of that name inside this test. The widgets are
    // therefore reached through part(), input() and variables(), which still use the member.
    QFETCH(QColor, window);
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    for (const auto role : { QPalette::Window, QPalette::Button })
        palette.setColor(role, window);
    palette.setColor(QPalette::Base, base);
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, text);
    QApplication::setPalette(palette);
    // The palette belongs to the whole application and outlives the window. A failed check returns
    // from the middle of the test, so the guard puts the palette back on every way out; otherwise
    // later tests would not find the blue, green and red they expect.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });

    enter("1+1");
    enter("1/0");
    enter("f(x) = x^2");
    // Typed but not entered, so that the live result has something to show while its colours are
    // measured. The lines before it give the history a value, a failure and a definition to
    // measure.
    QTest::keyClicks(input(), "2*3");
    const QLabel* live = part<QLabel>("liveResult");
    QTRY_COMPARE(live->text(), QString("= 6"));

    const QColor historyBackground = part<QTextEdit>("historyBox")->palette().color(QPalette::Base);
    for (const Paragraph& paragraph : history())
        QVERIFY2(contrastRatio(paragraph.colour, historyBackground) >= readableContrast,
            qPrintable(paragraph.text));
    const auto readable = [](const QWidget* widget, QPalette::ColorRole foreground,
                              QPalette::ColorRole background) {
        return contrastRatio(
                   widget->palette().color(foreground), widget->palette().color(background))
            >= readableContrast;
    };
    QVERIFY(readable(live, QPalette::WindowText, QPalette::Window));
    QVERIFY(readable(part<QLabel>("reasonLabel"), QPalette::WindowText, QPalette::Window));
    QVERIFY(readable(part<QLabel>("angleUnitLabel"), QPalette::WindowText, QPalette::Window));
    QVERIFY(readable(variables(), QPalette::Text, QPalette::Base));
    QVERIFY(readable(part<QListWidget>("functionsList"), QPalette::Text, QPalette::Base));
    QVERIFY(readable(input(), QPalette::Text, QPalette::Base));
    // Quieter than the text, all the same.
    QVERIFY(live->palette().color(QPalette::WindowText) != text);
}

void MainWindowTest::activatingAVariableInsertsItsName()
{
    enter("speed=3");
    QTest::keyClicks(input(), "2*");
    activate(variables(), "speed = ");
    // The name goes in at the cursor, which then stands after it: two characters of 2* and five of
    // speed make 7.
    QCOMPARE(input()->text(), QString("2*speed"));
    QCOMPARE(input()->cursorPosition(), 7);
    QCOMPARE(QApplication::focusWidget(), input());

    // The list's own activation key works as a double-click does.
    variables()->setFocus();
    // Row 1 is pi, the second constant. Its name lands at the cursor left after speed, with no
    // operator put between the two.
    variables()->setCurrentRow(1);
    QTest::keyClick(variables(), Qt::Key_Return);
    QCOMPARE(input()->text(), QString("2*speedpi"));
}

void MainWindowTest::activatingAFunctionLeavesTheCursorInTheBrackets()
{
    QListWidget* functions = part<QListWidget>("functionsList");
    // The functions panel lies behind the variables panel in the same place. It has to be brought
    // to the front before its items can be clicked.
    part<QDockWidget>("functionsDock")->raise();
    QVERIFY(QTest::qWaitForWindowExposed(functions));
    QCOMPARE(functions->item(0)->text(), QString("abs"));
    QCOMPARE(functions->item(24)->text(), QString("exp"));

    activate(functions, "sin");
    QCOMPARE(input()->text(), QString("sin()"));
    // Position 4 is just after "sin(", so the typed pi/2 lands between the brackets and the line
    // evaluates as sin(pi/2), which is 1.
    QCOMPARE(input()->cursorPosition(), 4);
    QTest::keyClicks(input(), "pi/2");
    QTest::keyClick(input(), Qt::Key_Return);
    waitUntilEvaluated();
    QCOMPARE(history().last().text, QString("    1"));
}

// The menu has three levels: category, unit to convert from, unit to convert to. The loop counts
// the entries of the third level. The total is exact, so a unit added or removed has to change the
// number here.
void MainWindowTest::unitMenuOffersEveryConversion()
{
    QAction* units = menuEntry({ "&Unit conversion" });
    QVERIFY(units != nullptr);
    QStringList categories;
    int entries = 0;
    for (QAction* category : units->menu()->actions()) {
        categories.append(category->text());
        for (QAction* unit : category->menu()->actions())
            entries += static_cast<int>(unit->menu()->actions().size());
    }
    QCOMPARE(categories, QStringList({ "&Length", "&Weight", "&Time", "&Speed", "T&emperature" }));
    QCOMPARE(entries, 158);

    QStringList targets;
    // km offers nine other length units and leaves itself out.
    for (QAction* entry : menuEntry({ "&Unit conversion", "&Length", "km" })->menu()->actions())
        targets.append(entry->text());
    QCOMPARE(targets, QStringList({ "mil", "in", "ft", "yd", "mi", "micron", "mm", "cm", "m" }));
}

void MainWindowTest::unitEntryInsertsAtTheCursor()
{
    QTest::keyClicks(input(), "5");
    menuEntry({ "&Unit conversion", "&Length", "km", "mi" })->trigger();
    QCOMPARE(input()->text(), QString("5[km->mi]"));
    QTest::keyClick(input(), Qt::Key_Return);
    waitUntilEvaluated();
    QCOMPARE(
        history().last().text, QString("    3.106855961186669848087170921816591107929690606856"));

    QTest::keyClicks(input(), "100");
    // With text selected, the entry replaces it as typing would, so 100 goes and only the
    // conversion is left.
    input()->selectAll();
    menuEntry({ "&Unit conversion", "T&emperature", "c", "f" })->trigger();
    QCOMPARE(input()->text(), QString("[c->f]"));

    // The entry gives the focus back to the line, so Return evaluates it.
    input()->setText("5");
    part<QTextEdit>("historyBox")->setFocus();
    menuEntry({ "&Unit conversion", "&Length", "km", "m" })->trigger();
    QCOMPARE(QApplication::focusWidget(), input());
    QTest::keyClick(input(), Qt::Key_Return);
    waitUntilEvaluated();
    QCOMPARE(history().last().text, QString("    5000"));
}

// The keys are sent to the input line and the history's font size is what changes, so the line
// must pass these keys on. Ctrl+= enlarges just like Ctrl++, since many keyboards have both signs
// on one key. Two steps up and one down leave one, and Ctrl+0 returns to the base size.
void MainWindowTest::zoomKeysWorkFromTheInputLine()
{
    auto* history = qobject_cast<HistoryView*>(part<QTextEdit>("historyBox"));
    QTest::keyClicks(input(), "2+2");
    QTest::keyClick(input(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(input(), Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(history->pixelSize(), HistoryView::basePixelSize + 2 * HistoryView::zoomStep);
    QTest::keyClick(input(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(history->pixelSize(), HistoryView::basePixelSize + HistoryView::zoomStep);
    QTest::keyClick(input(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(history->pixelSize(), HistoryView::basePixelSize);
    // The line itself is untouched, and still takes its other keys.
    QCOMPARE(input()->text(), QString("2+2"));
    QCOMPARE(QApplication::focusWidget(), input());
    QTest::keyClick(input(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(input()->selectedText(), QString("2+2"));
}

void MainWindowTest::nothingTypedIsLost()
{
    // A chosen history entry replaces the half-typed line undoably.
    enter("6*7");
    QTest::keyClicks(input(), "1+2*");
    // Sends the signal itself in place of a double-click, whose path
    // doubleClickedHistoryEntryReturnsToTheInput covers. The chosen text has to replace the line
    // as an edit: QLineEdit::setText clears the undo history, and Ctrl+Z could then not bring back
    // 1+2*.
    emit qobject_cast<HistoryView*>(part<QTextEdit>("historyBox"))->expressionChosen("6*7");
    QCOMPARE(input()->text(), QString("6*7"));
    QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(input()->text(), QString("1+2*"));

    // The status bar's reason goes as soon as the line is edited; the
    // failing history line keeps its own.
    input()->clear();
    enter("1/0");
    const QLabel* reason = part<QLabel>("reasonLabel");
    QCOMPARE(reason->text(), QString("Error: division by zero at column 2"));
    // After the failure the "/" is selected, and typing would replace it. End drops the selection,
    // so +1 is added to the line and counts as a plain edit.
    QTest::keyClick(input(), Qt::Key_End);
    QTest::keyClicks(input(), "+1");
    QVERIFY(reason->text().isEmpty());
    QCOMPARE(history().last().text, QString("    Error: division by zero at column 2"));
}

void MainWindowTest::viewEntriesShowAndHidePanels()
{
    QAction* toggle = menuEntry({ "&View", "&Variables" });
    QVERIFY(toggle->isChecked());
    toggle->trigger();
    QVERIFY(!toggle->isChecked());
    // isHidden tells whether the panel itself was hidden. isVisible would be the wrong question
    // for panels that share a place, since one lying behind the other's tab is not visible either.
    QVERIFY(part<QDockWidget>("variablesDock")->isHidden());
    toggle->trigger();
    QVERIFY(!part<QDockWidget>("variablesDock")->isHidden());

    QAction* functions = menuEntry({ "&View", "&Functions" });
    functions->trigger();
    QVERIFY(part<QDockWidget>("functionsDock")->isHidden());
}

void MainWindowTest::viewEntriesFollowAPanelClosedByItsOwnButton()
{
    QDockWidget* dock = part<QDockWidget>("variablesDock");
    QAction* toggle = menuEntry({ "&View", "&Variables" });
    // Closing the dock directly goes past the menu entry, so this shows that the tick follows the
    // panel's state and not just clicks on the entry.
    dock->close();
    QVERIFY(!toggle->isChecked());
    // One click brings it back.
    toggle->trigger();
    QVERIFY(dock->isVisible());
    QVERIFY(toggle->isChecked());
}

void MainWindowTest::degreeModeChangesAnglesFromTheNextLineOn()
{
    const QLabel* unit = part<QLabel>("angleUnitLabel");
    const auto* live = part<ElidedLabel>("liveResult");
    QAction* degrees = menuEntry({ "&View", "Angles in &degrees" });
    QVERIFY(degrees != nullptr);
    QVERIFY(!degrees->isChecked());
    QVERIFY(unit->text().isEmpty());
    QTest::keyClicks(input(), "asin(1)");
    QTRY_VERIFY(live->shownText().startsWith("= 1.5707963267948966"));

    // Nothing is typed between the two live results: switching the unit alone must start a new
    // preview, and asin(1) goes from pi/2 to 90.
    degrees->trigger();
    QCOMPARE(unit->text(), QString("DEG"));
    // The line being typed is previewed again in the new unit.
    QTRY_COMPARE(live->shownText(), QString("= 90"));
    // A bare 30 is read in degrees and 60° means the same with its sign, so the sum is 0.5+0.5.
    enter("sin(30)+cos(60°)");
    QCOMPARE(history().last().text, QString("    1"));

    degrees->trigger();
    QVERIFY(unit->text().isEmpty());
    // Back in radians, the degree sign still makes 30 an angle in degrees, so the result is 0.5.
    // acos(-1) shows that plain angles are radians again by giving pi.
    enter("sin(30°)");
    QCOMPARE(history().last().text, QString("    0.5"));
    enter("acos(-1)");
    QCOMPARE(
        history().last().text, QString("    3.1415926535897932384626433832795028841971693993751"));
}

/// View → Group digits, on from the start, takes the gaps out of the
/// history's values and of the live result, and puts them back; the text
/// shown and its digits stay as they were.
void MainWindowTest::groupDigitsTurnsTheGapsOffAndOn()
{
    QAction* groups = menuEntry({ "&View", "&Group digits" });
    QVERIFY(groups != nullptr);
    QVERIFY(groups->isCheckable());
    QVERIFY(groups->isChecked());
    // Wide enough to show all 50 digits of 1/7 on the live result; shortened, its text and width
    // could not be compared with the whole value.
    window->resize(1200, 800);
    const QString seventh = "0.14285714285714285714285714285714285714285714285714";
    enter("1/7");
    const auto* live = part<ElidedLabel>("liveResult");
    QTest::keyClicks(input(), "1/7");
    QTRY_COMPARE(live->shownText(), "= " + seventh);
    const auto* historyBox = part<HistoryView>("historyBox");
    // The first five digits after the point, and the gap after them if any.
    const auto firstGroupWidth = [historyBox] {
        const QTextBlock block = historyBox->document()->lastBlock();
        // Asking for the rectangle makes the document lay the block out. Without it the block's
        // layout may have no lines yet, and lineAt(0) would have nothing to measure.
        historyBox->document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        const int start = static_cast<int>(block.text().indexOf('.')) + 1;
        // Measures from the first digit after the point to the position five characters on. A gap
        // drawn after the fifth digit falls inside that distance, so grouping shows as extra width
        // without any change in the text.
        return line.cursorToX(start + 5) - line.cursorToX(start);
    };
    const qreal plainGroup
        = QFontMetricsF(historyBox->document()->defaultFont()).horizontalAdvance("14285");
    const qreal plainLive = QFontMetricsF(live->font()).horizontalAdvance("= " + seventh);
    const QList<Paragraph> shown = history();

    // The trigger at the end of each round sets up the next: gaps on, off, then on again. The
    // lower bounds, half a pixel and one pixel short of the plain widths, allow for rounding and
    // make sure the digits are not squeezed together.
    for (const bool grouped : { true, false, true }) {
        QCOMPARE(groups->isChecked(), grouped);
        QCOMPARE(firstGroupWidth() > plainGroup + 1, grouped);
        QVERIFY(firstGroupWidth() >= plainGroup - 0.5);
        QCOMPARE(live->sizeHint().width() > plainLive + 10, grouped);
        QVERIFY(live->sizeHint().width() >= plainLive - 1);
        QCOMPARE(live->shownText(), "= " + seventh);
        QCOMPARE(history(), shown);
        groups->trigger();
    }
}

void MainWindowTest::longValuesBreakAtGapsAtEverySizeAndZoom_data()
{
    addWindowSizes();
}

/// Values, and a reason too long for a line, as users met them: at every
/// window size and zoom step the history needs no horizontal scroll bar, a
/// value's lines break only where a gap is, and a complex value on more than
/// one line has its imaginary part start a line.
void MainWindowTest::longValuesBreakAtGapsAtEverySizeAndZoom()
{
    QFETCH(QSize, size);
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
    // Between them these give a complex value with 50 digits in each part, a long hexadecimal
    // value, a complex value with exponents, a negative value and a failure.
    for (const char* line :
        { "sqrt(2)+sqrt(3)*i", "hex(2^200)", "1/fact(300)+fact(400)*i", "-2E-100/3", "sin(1,2)" })
        enter(line);
    const auto* historyBox = part<HistoryView>("historyBox");
    const QChar gap(0x200B);
    // Picks out the paragraphs that are values. Typed lines and reasons contain characters outside
    // this set, such as the h of hex or the slash in -2E-100/3, and are skipped; the scroll bar
    // check still covers them.
    static const QRegularExpression value("^[-+.0-9A-FEiobx\u2026\u200B]+$");
    // Five steps up and five down make ten checks, ending at the size the window started with,
    // which is thus checked as well.
    const QList<Qt::Key> steps = QList<Qt::Key>(5, Qt::Key_Plus) + QList<Qt::Key>(5, Qt::Key_Minus);
    for (const Qt::Key key : steps) {
        QTest::keyClick(input(), key, Qt::ControlModifier);
        const QString context = QString("at %1 px").arg(historyBox->pixelSize());
        // A maximum of 0 means there is nothing to scroll sideways: every line fits the width at
        // this size.
        QVERIFY2(historyBox->horizontalScrollBar()->maximum() == 0, qPrintable(context));
        const QTextDocument* document = historyBox->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            document->documentLayout()->blockBoundingRect(block);
            const QTextLayout* layout = block.layout();
            const QString text = block.text();
            if (!value.match(text.trimmed()).hasMatch())
                continue;
            // Starts from the second line, since the first has no break before it. The character
            // just before a line's start is where the break was made, and it must be the invisible
            // gap, not a digit.
            for (int line = 1; line < layout->lineCount(); ++line)
                QVERIFY2(text.at(layout->lineAt(line).textStart() - 1) == gap,
                    qPrintable(context + ": " + text));
            // The imaginary part's sign starts its own paragraph.
            const QString digits = QString(text).remove(gap).trimmed();
            // A sign straight after a digit can only join two parts, because the sign of an
            // exponent follows the E. In 3.2E-615+6.4E+868i the match is at 5+, so a value on
            // several lines must not have that left inside one paragraph.
            QVERIFY2(layout->lineCount() == 1 || !digits.contains(QRegularExpression("[0-9][-+]")),
                qPrintable(context + ": " + text));
        }
    }
}

void MainWindowTest::deletingVariablesLeavesNothingSelected()
{
    enter("a=1");
    enter("b=2");
    variables()->setCurrentRow(2); // res
    QVERIFY(!variables()->selectedItems().isEmpty());
    menuEntry({ "&Commands", "&Delete all variables" })->trigger();
    QTRY_COMPARE(variableEntries().mid(constantRows), QStringList({ "res = 2" }));
    QVERIFY(variables()->selectedItems().isEmpty());
    QCOMPARE(variables()->currentItem(), nullptr);
}

void MainWindowTest::variablesPanelKeepsEveryPartsExponentAndTheI()
{
    // Narrow on purpose, so that the long values below cannot be shown in full.
    window->resize(600, 400);
    auto* panel = qobject_cast<VariablesPanel*>(variables());
    // Finds the row by its text and returns what the panel paints for it, which may be shorter
    // than the item's text. It is called again after each line because the panel has been filled
    // anew.
    const auto shownResult = [&] {
        const int row
            = static_cast<int>(variableEntries().indexOf(QRegularExpression("^res = .*")));
        return panel->shownText(row);
    };
    enter("fact(1000)");
    QString shown = shownResult();
    QVERIFY2(QRegularExpression("^res = 4\\.0238\\d*\u2026E\\+2567$").match(shown).hasMatch(),
        qPrintable(shown));
    // The shortened text has to fit the panel as measured; keeping the exponent is no use if the
    // end is then cut off.
    QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->viewport()->width());

    // 1/300! is about 3.26E-615 and 400! about 6.4E+868. Each part must keep its first digits, an
    // ellipsis of its own and its exponent, and the i must remain at the end.
    enter("1/fact(300)+fact(400)*i");
    shown = shownResult();
    QVERIFY2(QRegularExpression("^res = 3\\.26\\d*\u2026E-615\\+6\\.4\\d*\u2026E\\+868i$")
                 .match(shown)
                 .hasMatch(),
        qPrintable(shown));
    // The item keeps the whole value, for its tooltip and for copying.
    QVERIFY(variableEntries().last().endsWith("E+868i"));
    QVERIFY(!variableEntries().last().contains(QChar(0x2026)));
}

void MainWindowTest::variablesPanelListsNamesInNaturalOrder()
{
    for (const char* line : { "v10=1", "v2=2", "v1=3", "a=4", "v100=5", "v02b=6", "b=7" })
        enter(line);
    // Numbers within names compare by value: v1, v2, v10, v100. v02b counts as v, 2, b and so
    // follows v2, ahead of v10. res keeps its place in front of them whatever the alphabet says.
    QTRY_COMPARE(variableEntries().mid(constantRows),
        QStringList({ "res = 7", "a = 4", "b = 7", "v1 = 3", "v2 = 2", "v02b = 6", "v10 = 1",
            "v100 = 5" }));
}

void MainWindowTest::variablesPanelElidesVisiblyAndStartsAtAThird()
{
    QListWidget* list = variables();
    QCOMPARE(list->textElideMode(), Qt::ElideRight);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QString pi = list->item(1)->text();
    QCOMPARE(list->item(1)->toolTip(), pi);
    // At most a third of the window at the start, showing as much of pi as fits.
    const int panel = part<QDockWidget>("variablesDock")->width();
    // The integer division rounds down, so one pixel is allowed for: a window 750 wide gives a
    // limit of 251.
    QVERIFY2(panel <= window->width() / 3 + 1,
        qPrintable(QString("panel %1 of %2").arg(panel).arg(window->width())));
    const QString shown = qobject_cast<VariablesPanel*>(list)->shownText(1);
    // How much of pi fits depends on the font, so both outcomes are accepted: the whole text, or a
    // start that still shows 3.14 and ends with the ellipsis.
    QVERIFY(shown == pi || (shown.startsWith("pi = 3.14") && shown.endsWith(QChar(0x2026))));
    enter("x=1/3+2i/3");
    const QListWidgetItem* x = list->findItems("x = ", Qt::MatchStartsWith).value(0);
    QVERIFY(x != nullptr);
    QCOMPARE(x->toolTip(),
        QString("x = 0.33333333333333333333333333333333333333333333333333"
                "+0.66666666666666666666666666666666666666666666666667i"));
}

void MainWindowTest::historyStaysTheMainArea_data()
{
    addWindowSizes();
}

/// The history is at least as wide as the panels, whose tabs read in full,
/// and the input line shows some sixteen digits at every size.
void MainWindowTest::historyStaysTheMainArea()
{
    QFETCH(QSize, size);
    window->resize(size);
    const auto* history = part<QTextEdit>("historyBox");
    const auto* panel = part<QDockWidget>("variablesDock");
    QTRY_COMPARE(window->size(), size);
    // The resize has arrived, but the layout inside the window may still have events pending; the
    // widths below are read after those.
    QApplication::processEvents();
    QVERIFY2(history->width() >= panel->width(),
        qPrintable(QString("history %1, panel %2").arg(history->width()).arg(panel->width())));
    for (const QTabBar* tabs : window->findChildren<QTabBar*>()) {
        // A window can hold tab bars it is not showing, and their sizes mean nothing here.
        if (!tabs->isVisible())
            continue;
        QVERIFY(tabs->width() >= tabs->sizeHint().width());
        for (int tab = 0; tab < tabs->count(); ++tab)
            QVERIFY(tabs->tabRect(tab).width()
                > tabs->fontMetrics().horizontalAdvance(tabs->tabText(tab)));
    }
    QVERIFY(input()->width() >= input()->fontMetrics().horizontalAdvance(QString(16, '0')));
}

/// Neither a result nor a long line typed moves the split or the window.
void MainWindowTest::splitStaysWhereverTheTextGoes()
{
    const auto* panel = part<QDockWidget>("variablesDock");
    // Taken before anything is entered and compared exactly after each step: the split must not
    // shift even by a pixel.
    const int width = panel->width();
    const QSize size = window->size();
    enter("x=5[km->mi]");
    QApplication::processEvents();
    QCOMPARE(panel->width(), width);
    // The expression is long and so is its live result, which makes both ask for more room at the
    // same time. The + typed afterwards leaves it incomplete, and the 300 letters then try a
    // failing line.
    QTest::keyClicks(input(), "sqrt(2)+sqrt(3)*i+sqrt(5)*sqrt(7)+sqrt(11)*i/sqrt(13)+x");
    QApplication::processEvents();
    QCOMPARE(panel->width(), width);
    QCOMPARE(window->size(), size);
    QTest::keyClicks(input(), "+");
    QApplication::processEvents();
    enter("1/0+" + QString(300, 'a'));
    QApplication::processEvents();
    QCOMPARE(panel->width(), width);
    QCOMPARE(window->size(), size);
}

void MainWindowTest::startSizeFitsTheScreen()
{
    const QSize available = window->screen()->availableGeometry().size();
    QVERIFY(window->width() <= available.width());
    QVERIFY(window->height() <= available.height());
    QVERIFY(window->minimumWidth() <= available.width());
    QVERIFY(window->minimumHeight() <= available.height());
    // A smaller screen may force a smaller window, so the exact start size is asked for only from
    // 800 by 600 upwards; the limits above hold on any screen.
    if (available.width() >= 800 && available.height() >= 600)
        QCOMPARE(window->size(), MainWindow::startSize);
}

/// Too long for its place, the live result keeps the start of each part,
/// its sign and its i, with an ellipsis where digits are left out; its
/// tooltip holds it whole.
void MainWindowTest::liveResultElidesKeepingEveryPart()
{
    const auto* live = part<ElidedLabel>("liveResult");
    const QString whole = "= 1.4142135623730950488016887242096980785696718753769"
                          "+1.7320508075688772935274463415058723669428052538104i";
    window->resize(500, 400);
    QTRY_COMPARE(window->width(), 500);
    QTest::keyClicks(input(), "sqrt(2)+sqrt(3)*i");
    // The tooltip carries the whole value, so waiting for it tells that the preview has arrived
    // before the shortened text is examined.
    QTRY_COMPARE(live->toolTip(), whole);
    QVERIFY(live->sizeHint().width() <= live->contentsRect().width());
    const QRegularExpression elided("^= 1\\.41\\d*\u2026\\+1\\.73\\d*\u2026i$");
    QVERIFY2(elided.match(live->shownText()).hasMatch(), qPrintable(live->shownText()));
    // Given room, the label has to go back to the whole value by itself, with no new typing to
    // prompt it.
    window->resize(1600, 400);
    QTRY_COMPARE(live->shownText(), whole);
}

void MainWindowTest::variablesMenuCopiesValueAndName_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("value") << "Copy &value"
                           << "0.5+2i";
    QTest::newRow("name") << "Copy &name"
                          << "half";
}

void MainWindowTest::variablesMenuCopiesValueAndName()
{
    QFETCH(QString, entry);
    QFETCH(QString, clipboard);
    enter("half=0.5+2i");
    QListWidget* list = variables();
    const QListWidgetItem* item = list->findItems("half = ", Qt::MatchStartsWith).value(0);
    QVERIFY(item != nullptr);
    // Emptied first, so that text left from an earlier row or test cannot pass for the copy.
    QApplication::clipboard()->clear();
    // The signal below opens the menu, which holds up this function until it closes. The timer
    // fires inside the menu's own event loop, triggers the entry with the wanted text and closes
    // the menu, so the clipboard can be compared on the next line. With no menu open it does
    // nothing, and the comparison fails.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions())
            if (action->text() == entry)
                action->trigger();
        menu->close();
    });
    const QPoint position = list->visualItemRect(item).center();
    emit list->customContextMenuRequested(position);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void MainWindowTest::tooltipsExplainFunctionsUnitsAndTheButton()
{
    const QListWidget* functions = part<QListWidget>("functionsList");
    // An exact match, so that the tooltip checked is that of pow and not of another name beginning
    // with it.
    const QListWidgetItem* pow = functions->findItems("pow", Qt::MatchExactly).value(0);
    QVERIFY(pow != nullptr);
    QCOMPARE(pow->toolTip(),
        QString("pow(x; y): x raised to the power y. Arguments are separated by \";\"."));
    const QListWidgetItem* sin = functions->findItems("sin", Qt::MatchExactly).value(0);
    QCOMPARE(
        sin->toolTip(), QString("sin(x): the sine of x radians; of x degrees in degree mode."));
    QCOMPARE(menuEntry({ "&Unit conversion", "&Length", "km", "mi" })->toolTip(),
        QString::fromUtf8("km \u2192 mi: kilometres to miles"));
    QCOMPARE(menuEntry({ "&Unit conversion", "T&emperature", "c", "f" })->toolTip(),
        QString::fromUtf8("c \u2192 f: degrees Celsius to degrees Fahrenheit"));
    QVERIFY(!part<QPushButton>("calculateButton")->toolTip().isEmpty());
}

void MainWindowTest::longPastedLineEvaluatesWhole()
{
    // 100,000 characters: far beyond a line edit's usual 32,767.
    QString line;
    // 49,999 times two characters and the final two make 100,000. The zeros add nothing, so the
    // result is 10 only if the end of the line was neither cut off nor altered.
    for (int k = 0; k < 49999; ++k)
        line += "0+";
    line += "10";
    QCOMPARE(line.size(), 100000);
    QApplication::clipboard()->setText(line);
    input()->clear();
    QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(input()->text().size(), line.size());
    QTest::keyClick(input(), Qt::Key_Return);
    waitUntilEvaluated();
    QCOMPARE(history().size(), 2);
    QCOMPARE(history()[1].text, QString("    10"));
}

void MainWindowTest::multiLinePasteEvaluatesEachLine()
{
    // The blank line and the final line break yield no entries, and \r\n counts as one break. The
    // failure of 2/0 does not stop the run: a*3 still follows and gives 6 from the a of the first
    // line.
    QApplication::clipboard()->setText("a=1+1\n\n2/0\r\na*3\n");
    input()->clear();
    QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
    waitUntilEvaluated();
    const QList<Paragraph> paragraphs = history();
    QStringList texts;
    for (const Paragraph& paragraph : paragraphs)
        texts.append(paragraph.text);
    QCOMPARE(texts,
        QStringList({ "a=1+1", "    2", "2/0", "    Error: division by zero at column 2", "a*3",
            "    6" }));
    QCOMPARE(paragraphs[3].colour, red);
    QCOMPARE(paragraphs[5].colour, darkGreen);
}

/// A script long enough to outlast the blocking time runs on with the
/// window live and the input line free for the next; Escape stops the line
/// being evaluated and drops the rest, and the status bar says how many lines
/// were left.
void MainWindowTest::longPasteShowsProgressAndStopsOnEscape()
{
    // These definitions must be in place first, because every line of the script calls h. Its
    // value is multiplied by 0, so it costs time without changing the count.
    for (const QString& definition : errorFunctionSums())
        enter(definition);
    enter("n=0");
    const int lines = 1000;
    // Each line adds 1 to n, starting from 0, so the k-th line's result is k. That makes the
    // history tell how far the script came.
    QApplication::clipboard()->setText(QString("n=n+1+0*h(0.3)\n").repeated(lines));
    const qsizetype before = history().size();
    input()->clear();
    QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);

    const QLabel* reason = part<QLabel>("reasonLabel");
    QTRY_VERIFY2(reason->text().startsWith("Evaluating line "), qPrintable(reason->text()));
    QVERIFY(reason->text().endsWith(" of " + QLocale().toString(lines) + "; Escape stops."));
    QVERIFY(!input()->isReadOnly());
    QTest::keyClicks(input(), "n");
    QCOMPARE(input()->text(), QString("n"));
    // Leaves time for more lines to finish before Escape, so that the stop falls in the middle of
    // the script.
    QTest::qWait(50);
    QTest::keyClick(input(), Qt::Key_Escape);
    waitUntilEvaluated();

    // Escape stopped the script and left the line being typed.
    QCOMPARE(input()->text(), QString("n"));
    // Counts the lines that have an outcome, two paragraphs each, including one that was stopped
    // midway. The lines dropped are the remaining ones: with 12 reached, the status names 988.
    const qsizetype reached = (history().size() - before) / 2;
    QVERIFY(reached > 0 && reached < lines);
    QCOMPARE(reason->text(),
        QString("Stopped: %1 lines were not evaluated.").arg(QLocale().toString(lines - reached)));
    // Only the last line reached can have been stopped midway, before its assignment.
    const QString last = history().last().text;
    const bool stoppedMidway = last.startsWith("    Error: stopped at column ");
    QVERIFY2(stoppedMidway || last == "    " + QString::number(reached), qPrintable(last));
    // Waits a little longer to see that nothing more is added once the runner says it has stopped.
    QTest::qWait(100);
    QCOMPARE((history().size() - before) / 2, reached);
    // Evaluates the n typed during the run. If the last line reached was stopped before its
    // assignment, n is one behind: 12 reached, the twelfth stopped, gives 11; otherwise it gives
    // 12.
    QTest::keyClick(input(), Qt::Key_Return);
    waitUntilEvaluated();
    QCOMPARE(history().last().text, "    " + QString::number(reached - (stoppedMidway ? 1 : 0)));
}

void MainWindowTest::liveResultShowsWithoutChangingAnything()
{
    const auto* live = part<ElidedLabel>("liveResult");
    enter("a=2");
    // The preview computes the assignment a*=21 as 42, yet the panel still has a = 2 further down.
    // The final a+res gives 4, which shows that res was left alone as well.
    QTest::keyClicks(input(), "a*=21");
    QTRY_COMPARE(live->shownText(), QString("= 42"));
    // The failing line's answer has come, and shows nothing.
    QSignalSpy answers(window->findChild<Evaluator*>(), &Evaluator::previewed);
    QTest::keyClicks(input(), "+");
    QTRY_COMPARE(answers.count(), 1);
    QApplication::processEvents();
    QVERIFY(live->shownText().isEmpty());
    input()->clear();
    QVERIFY(live->shownText().isEmpty());
    QVERIFY(variableEntries().contains("a = 2"));
    enter("a+res");
    QCOMPARE(history().last().text, QString("    4"));
}

void MainWindowTest::completionStaysOutOfTheWay()
{
    enter("speed=3");
    auto* box = qobject_cast<InputBox*>(input());
    const QAbstractItemView* popup = box->nameCompleter()->popup();
    // A whole value typed alone is offered nothing more.
    for (const char* typed : { "2*i", "3+pi", "e", "res", "1/speed" }) {
        input()->clear();
        QTest::keyClicks(input(), typed);
        QApplication::processEvents();
        QVERIFY2(!popup->isVisible(), typed);
    }
    // A letter more, and the names that start so are offered, clear of the value under the line.
    input()->clear();
    QTest::keyClicks(input(), "2*id");
    QTRY_VERIFY(popup->isVisible());
    const QWidget* live = part<QLabel>("liveResult");
    // Both rectangles are turned into screen coordinates first, because the popup is a window of
    // its own and shares no parent coordinates with the label.
    QVERIFY(!QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size())
                 .intersects(QRect(live->mapToGlobal(QPoint(0, 0)), live->size())));
    // Every offer whole: no signature is cut.
    input()->clear();
    QTest::keyClicks(input(), "cos");
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->viewport()->width() >= popup->sizeHintForColumn(0));
}

void MainWindowTest::completionOffersFunctionsAndVariables()
{
    enter("sine=1");
    auto* box = qobject_cast<InputBox*>(input());
    // Reads the offers without touching the line, so the popup stays open for the checks; it hides
    // the helper of the same name, which clears the line. Functions appear with their signature
    // and variables by name alone.
    const auto offered = [box] {
        const QAbstractItemModel* model = box->nameCompleter()->completionModel();
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->index(row, 0).data().toString();
        return shown;
    };
    QTest::keyClicks(input(), "sin");
    QTRY_VERIFY(box->nameCompleter()->popup()->isVisible());
    QCOMPARE(offered(), QStringList({ "sin(x)", "sine", "sinh(x)" }));
    input()->clear();
    // Only the name being typed counts, not the 2* before it, and capitals match names in small
    // letters.
    QTest::keyClicks(input(), "2*SQ");
    QCOMPARE(offered(), QStringList({ "sqr(x)", "sqrt(x)" }));
    // Return evaluates what was typed unless an offer was moved to.
    input()->clear();
    QTest::keyClicks(input(), "sin");
    QTRY_VERIFY(box->nameCompleter()->popup()->isVisible());
    // Sent to the window and not to the line, so that the open popup gets the key first, as it
    // would from a real keyboard. No offer was moved to, so sin is evaluated as typed and fails as
    // an unknown variable.
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    waitUntilEvaluated();
    QCOMPARE(history().last().text, QString("    Error: unknown variable 'sin' at column 1"));
}

/// The offers for what is typed in the input line, as the list shows them.
QStringList MainWindowTest::offered(const QString& typed)
{
    input()->clear();
    QTest::keyClicks(input(), typed);
    const QAbstractItemModel* model
        = qobject_cast<InputBox*>(input())->nameCompleter()->completionModel();
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString();
    input()->clear();
    return shown;
}

void MainWindowTest::everyFunctionIsListedAndOffered()
{
    const QListWidget* functions = part<QListWidget>("functionsList");
    // The engine's own table is the reference: the panel must have its functions in the same order
    // and number, so a function added to the engine is covered here without a change.
    const auto table = OrvaneEngine::builtinFunctions();
    QCOMPARE(functions->count(), static_cast<int>(table.size()));
    for (std::size_t row = 0; row < table.size(); ++row) {
        const QString name = QString::fromStdWString(std::wstring(table[row].name()));
        QCOMPARE(functions->item(static_cast<int>(row))->text(), name);
        for (std::wstring_view spelling : table[row].spellings()) {
            const QString signature = QString::fromStdWString(table[row].signature(spelling));
            // Types the signature up to its bracket, sqrt for sqrt(x), and expects the full
            // signature among the offers. This is done for each spelling of a function, though the
            // panel lists just its one name.
            QVERIFY2(offered(signature.left(signature.indexOf('('))).contains(signature),
                qPrintable(signature));
        }
    }
}

void MainWindowTest::userFunctionsJoinThePanelAndCompletion()
{
    const QListWidget* functions = part<QListWidget>("functionsList");
    const int builtIn = functions->count();
    enter("hyp(a; b) = sqrt(a^2+b^2)");
    QCOMPARE(history().last().text, QString("    hyp(a; b) = sqrt(a^2+b^2)"));
    QCOMPARE(functions->count(), builtIn + 1);
    // The user's functions come after the built-in ones, so the first has the index that was the
    // count before.
    QCOMPARE(functions->item(builtIn)->text(), QString("hyp"));
    QCOMPARE(functions->item(builtIn)->toolTip(), QString("hyp(a; b) = sqrt(a^2+b^2)"));
    QCOMPARE(offered("hy"), QStringList({ "hyp(a; b)" }));
    enter("hyp(3; 4)");
    QCOMPARE(history().last().text, QString("    5"));

    QAction* deleteAll = menuEntry({ "&Commands", "Delete all &functions" });
    QVERIFY(deleteAll != nullptr);
    deleteAll->trigger();
    // Deletion passes through the evaluator, so the panel shrinks a moment later. The offers must
    // lose the name too, and a call then fails as unknown.
    QTRY_COMPARE(functions->count(), builtIn);
    QVERIFY(offered("hy").isEmpty());
    enter("hyp(3; 4)");
    QCOMPARE(history().last().text, QString("    Error: unknown function 'hyp' at column 1"));
}

void MainWindowTest::doubleClickedHistoryEntryReturnsToTheInput()
{
    enter("6*7");
    auto* view = part<QTextEdit>("historyBox");
    // The string form of the signal lets the spy work with a plain QTextEdit pointer, although the
    // signal belongs to HistoryView.
    QSignalSpy chosen(view, SIGNAL(expressionChosen(QString)));
    const QTextBlock result = view->document()->findBlockByNumber(1);
    QTextCursor cursor(result);
    // Block 1 is the result, not the typed line: a double-click on a result must bring back the
    // expression above it. The 10 pixels move the click from the paragraph's edge to its text.
    const QPoint position = view->cursorRect(cursor).center() + QPoint(10, 0);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, position);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(input()->text(), QString("6*7"));
}

void MainWindowTest::tabGoesFromInputToButtonToHistoryToPanels()
{
    // The functions panel shares its place with the variables panel, hidden behind it.
    QWidget* expected[]
        = { part<QPushButton>("calculateButton"), part<QTextEdit>("historyBox"), variables() };
    input()->setFocus();
    for (QWidget* next : expected) {
        // The key goes to whatever has the focus at the time, so each step starts from where the
        // last one ended, as for a user pressing Tab repeatedly.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }

    // Six further steps carry the focus on past the variables list; at none of them may it land on
    // something hidden, above all the list behind the other tab.
    for (int k = 0; k < 6; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget()->isVisible()
                && QApplication::focusWidget() != part<QListWidget>("functionsList"),
            qPrintable(QApplication::focusWidget()->objectName()));
    }

    // With the functions panel in front, Tab reaches its list and never the hidden one.
    part<QDockWidget>("functionsDock")->raise();
    QTRY_VERIFY(part<QListWidget>("functionsList")->isVisible());
    part<QTextEdit>("historyBox")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), part<QListWidget>("functionsList"));
    for (int k = 0; k < 6; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(
            QApplication::focusWidget()->isVisible() && QApplication::focusWidget() != variables(),
            qPrintable(QApplication::focusWidget()->objectName()));
    }
}

void MainWindowTest::clearHistoryEmptiesOnlyTheHistory()
{
    enter("a=4");
    menuEntry({ "&Commands", "&Clear history" })->trigger();
    QVERIFY(history().isEmpty());
    // The history on screen and the lines recalled with Up are separate stores: the first is
    // empty, the second still has a=4. The evaluator's variables are untouched too, so a+res is 8.
    QTest::keyClick(input(), Qt::Key_Up);
    QCOMPARE(input()->text(), QString("a=4"));
    enter("a+res");
    QCOMPARE(history().size(), 2);
    QCOMPARE(history()[1].text, QString("    8"));
}

void MainWindowTest::aboutBoxShowsVersionAndCannotBeResized()
{
    QString text;
    // These start with the values that fail the checks below, so the test cannot pass if the
    // dialog never opened and the timer found nothing to read.
    bool fixedSize = false;
    bool scrolls = true;
    // The dialog is modal and the trigger below returns only when it closes. The timer is
    // therefore set first and does its reading and closing from inside the dialog's event loop.
    QTimer::singleShot(0, this, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr)
            return;
        const QTextBrowser* browser = dialog->findChild<QTextBrowser*>();
        text = browser->toPlainText();
        // Equal minimum and maximum sizes are what keep a user from resizing the dialog. As it
        // cannot grow, its text must fit without scroll bars.
        fixedSize = dialog->minimumSize() == dialog->maximumSize();
        scrolls = browser->horizontalScrollBar()->isVisible()
            || browser->verticalScrollBar()->isVisible();
        dialog->close();
    });
    menuEntry({ "&Help", "&About" })->trigger();
    QVERIFY(text.startsWith("Orvane v1.9.2 (Milestone 3, released 2026-12-15)\n"));
    QCOMPARE(text.count('\n'), 3);
    QVERIFY(text.contains("\nLicensed under the GNU General Public License, version 3 or later\n"));
    QVERIFY(text.contains("https://"));
    QVERIFY(fixedSize);
    QVERIFY(!scrolls);
}

void MainWindowTest::helpOffersTheGuideAndTheShortcutsBeforeAbout()
{
    QStringList entries;
    for (const QAction* entry : menuEntry({ "&Help" })->menu()->actions())
        entries.append(entry->text());
    QCOMPARE(entries, QStringList({ "&Language guide", "&Keyboard shortcuts", "&About" }));
    // Compared with the platform's standard key for help instead of a fixed one.
    QCOMPARE(menuEntry({ "&Help", "&Language guide" })->shortcut(),
        QKeySequence(QKeySequence::HelpContents));
}

/// Opens the guide with F1 from the input line, as a user would; null
/// unless it opened with the focus in its search field.
LanguageGuide* MainWindowTest::openGuide()
{
    QTest::keyClick(input(), Qt::Key_F1);
    auto* guide = window->findChild<LanguageGuide*>("languageGuide");
    if (guide == nullptr)
        return nullptr;
    const QWidget* search = guide->findChild<QLineEdit*>("guideSearch");
    // The focus moves only once the guide's window has become active, so this handles events and
    // waits. A guide that opened without the focus in its search field counts as not opened, and
    // callers check for null.
    return QTest::qWaitFor([search] { return QApplication::focusWidget() == search; }) ? guide
                                                                                       : nullptr;
}

/// The guide is a window of its own: the calculator stays usable beside it.
void MainWindowTest::f1OpensTheGuideBesideTheWindow()
{
    LanguageGuide* guide = openGuide();
    QVERIFY(guide != nullptr);
    QVERIFY(guide->isVisible());
    QVERIFY(!guide->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "gamma");
    // Takes the focus out of the search field before leaving the guide, so that the second F1 has
    // to put it back there itself.
    guide->findChild<QListWidget*>("guideEntries")->setFocus();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTRY_COMPARE(QApplication::focusWidget(), input());
    enter("1+1");
    QCOMPARE(history().last().text, QString("    2"));
    QVERIFY(guide->isVisible());

    // F1 again: the search, its words selected to be typed over.
    QCOMPARE(openGuide(), guide);
    QCOMPARE(guide->findChild<QLineEdit*>("guideSearch")->selectedText(), QString("gamma"));
}

void MainWindowTest::guideFunctionTypesACallAtTheCursor()
{
    QTest::keyClicks(input(), "2*");
    LanguageGuide* guide = openGuide();
    QVERIFY(guide != nullptr);
    // Searches by words of the description, not by the function's name, and the list must still
    // offer sinh(x).
    QTest::keyClicks(QApplication::focusWidget(), "hyperbolic sine");
    activate(guide->findChild<QListWidget*>("guideEntries"), "sinh(x)");
    QCOMPARE(input()->text(), QString("2*sinh()"));
    // The call replaces nothing: it follows 2*, and the cursor stands inside its brackets, after
    // the seven characters 2*sinh(. Typing 0 there gives 2*sinh(0), which is 0.
    QCOMPARE(input()->cursorPosition(), 7);
    QTRY_COMPARE(QApplication::focusWidget(), input());
    QTest::keyClicks(input(), "0");
    QTest::keyClick(input(), Qt::Key_Return);
    waitUntilEvaluated();
    QCOMPARE(history().last().text, QString("    0"));
}

/// The example goes in where the cursor is, and evaluates there.
void MainWindowTest::guideTopicTypesItsExampleAtTheCursor()
{
    const OrvaneEngine::GuideTopic& topic = OrvaneEngine::guideTopics().front();
    const QString example = QString::fromUtf8(topic.example);
    QTest::keyClicks(input(), "1+");
    // Moves the cursor in front of 1+, so that an example simply added at the end would be told
    // apart from one put in at the cursor.
    QTest::keyClick(input(), Qt::Key_Home);
    LanguageGuide* guide = openGuide();
    QVERIFY(guide != nullptr);
    activate(guide->findChild<QListWidget*>("guideEntries"), QString::fromUtf8(topic.title));
    QCOMPARE(input()->text(), example + "1+");
    QCOMPARE(input()->cursorPosition(), example.size());
    QTRY_COMPARE(QApplication::focusWidget(), input());
    QTest::keyClick(input(), Qt::Key_End);
    QTest::keyClicks(input(), "1");
    QTest::keyClick(input(), Qt::Key_Return);
    waitUntilEvaluated();
    // The last two paragraphs are the line and its outcome. The line is the example followed by
    // 1+1, and a green outcome means it evaluated; the value itself is left to the guide's topic.
    QCOMPARE(history().at(history().size() - 2).text, example + "1+1");
    QCOMPARE(history().last().colour, darkGreen);
}

/// The first column of the shortcuts dialog, opened from the Help menu.
QStringList MainWindowTest::shortcutKeys()
{
    QStringList keys;
    // The dialog is modal, so the reading is arranged before it is opened, as in
    // aboutBoxShowsVersionAndCannotBeResized. If the dialog or its table is not found the list
    // stays empty, which the caller checks first.
    QTimer::singleShot(0, this, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr)
            return;
        if (const auto* table = dialog->findChild<QTableWidget*>("shortcutsTable"))
            for (int row = 0; row < table->rowCount(); ++row)
                keys.append(table->item(row, 0)->text());
        dialog->close();
    });
    menuEntry({ "&Help", "&Keyboard shortcuts" })->trigger();
    return keys;
}

/// Every menu entry's key is listed, and so are the keys the line and the
/// history handle themselves.
void MainWindowTest::shortcutsListEveryKeyOfTheMenus()
{
    const QStringList keys = shortcutKeys();
    QVERIFY(!keys.isEmpty());
    int withKeys = 0;
    // Looks at the entries directly in each menu, not inside submenus. The exact count below makes
    // a new menu key fail here until it is added to that number, while the loop demands that it is
    // in the dialog.
    for (const QAction* menu : window->menuBar()->actions())
        for (const QAction* entry : menu->menu()->actions())
            if (!entry->shortcut().isEmpty()) {
                ++withKeys;
                const QString key = entry->shortcut().toString(QKeySequence::NativeText);
                QVERIFY2(keys.contains(key), qPrintable(key));
            }
    QCOMPARE(withKeys, 3); // File → Save history, Commands → Undo and Help → Language guide
    for (const char* key :
        { "F1", "Ctrl+Z", "Ctrl+S", "Return", "Esc", "Up, Down", "Tab", "Ctrl+0" })
        QVERIFY2(keys.contains(key), key);
}

/// A pasted script whose last line is long shows the lines before it in the
/// history and the panels while it runs, and the status bar counts them.
void MainWindowTest::linesBeforeALongOneShowWhileItRuns()
{
    defineSlowFunctions();
    // The definitions are in the history already, so the texts are compared from here on.
    const qsizetype before = history().size();
    paste("x=1\n2+2\nx+5\n" + slowerLine + "\n");
    QTRY_COMPARE(
        part<QLabel>("reasonLabel")->text(), QString("Evaluating line 4 of 4; Escape stops."));
    QStringList texts;
    for (const Paragraph& paragraph : history().mid(before))
        texts.append(paragraph.text);
    QCOMPARE(texts, QStringList({ "x=1", "    1", "2+2", "    4", "x+5", "    6" }));
    // The context is copied before a line once the copy is cheap beside the
    // lines since the last: here at least once the first line is done.
    QVERIFY(!variables()->findItems("x = 1", Qt::MatchStartsWith).isEmpty());
    QTest::keyClick(input(), Qt::Key_Escape);
    waitUntilEvaluated();
    QVERIFY2(history().last().text.startsWith("    Error: stopped at column "),
        qPrintable(history().last().text));
}

/// Defines the functions slowLine calls, as a pasted script.
void MainWindowTest::defineSlowFunctions()
{
    QApplication::clipboard()->setText(doublingGammaFunctions().join('\n'));
    input()->clear();
    QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
    waitUntilEvaluated();
    // The last definition being in the history means the whole script has been taken. g15 calls
    // g14 twice and so costs twice as much, which is how a short line can be made to run long.
    QCOMPARE(history().last().text, QString("    g15(x) = g14(x) + g14(x + 1)"));
}

void MainWindowTest::typingGoesOnWhileASlowLineRuns_data()
{
    // route says how the text typed during the run gets into the line, queued holds the lines
    // entered behind the slow one, and status is how the status bar's text must begin after
    // Escape. With lines dropped it gives their number in place of the reason.
    QTest::addColumn<QString>("route");
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<QString>("status");

    QTest::newRow("typed") << "keys" << QStringList() << "Error: stopped at column ";
    QTest::newRow("pasted") << "paste" << QStringList() << "Error: stopped at column ";
    QTest::newRow("lines entered behind it")
        << "keys" << QStringList { "x=1", "x=2" } << "Stopped: 2 lines were not evaluated.";
}

/// While a slow line runs the window repaints and the input line takes what
/// is typed; Escape stops the line midway, drops the lines entered behind it,
/// and the next line evaluates as usual.
void MainWindowTest::typingGoesOnWhileASlowLineRuns()
{
    QFETCH(QString, route);
    QFETCH(QStringList, queued);
    QFETCH(QString, status);

    defineSlowFunctions();
    const qsizetype before = history().size();
    QTest::keyClicks(input(), slowLine);
    QTest::keyClick(input(), Qt::Key_Return);
    for (const QString& line : queued) {
        QTest::keyClicks(input(), line);
        QTest::keyClick(input(), Qt::Key_Return);
    }
    // By the time the window says how to stop it, the line has long started.
    QTRY_COMPARE(part<QLabel>("reasonLabel")->text(),
        QString("Evaluating line 1 of %1; Escape stops.").arg(queued.size() + 1));
    PaintCounter paints(input());
    QApplication::processEvents();
    if (route == "paste") {
        QApplication::clipboard()->setText("1+2");
        QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(input(), "1+2");
    }
    QCOMPARE(input()->text(), QString("1+2"));
    QApplication::processEvents();
    QVERIFY(paints.paints > 0);
    // The line must still be running at this point, or the typing and repainting above would show
    // nothing about a busy evaluator. Its history entry appears with its outcome, so the history
    // has not grown yet.
    QVERIFY(runner()->isRunning());
    QCOMPARE(history().size(), before);

    QTest::keyClick(input(), Qt::Key_Escape);
    waitUntilEvaluated();
    // Two paragraphs more, for the slow line and its failure: the lines dropped behind it leave no
    // trace in the history.
    QCOMPARE(history().size(), before + 2);
    QCOMPARE(history()[before].text, slowLine);
    QVERIFY2(history().last().text.startsWith("    Error: stopped at column "),
        qPrintable(history().last().text));
    QCOMPARE(history().last().colour, red);
    QVERIFY2(part<QLabel>("reasonLabel")->text().startsWith(status),
        qPrintable(part<QLabel>("reasonLabel")->text()));
    // Escape stopped the line and left what was being typed.
    QCOMPARE(input()->text(), QString("1+2"));
    QTest::keyClick(input(), Qt::Key_Return);
    waitUntilEvaluated();
    QCOMPARE(history().last().text, QString("    3"));
    // x is unknown, which proves that the queued x=1 and x=2 were dropped and not merely left out
    // of the history.
    enter("x");
    QCOMPARE(history().last().text, QString("    Error: unknown variable 'x' at column 1"));
}

void MainWindowTest::liveResultGivesUpOnASlowLine_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("quick line") << QStringList { "2+2" } << "= 4";
    QTest::newRow("slow line") << QStringList { slowLine } << QString();
    QTest::newRow("quick line after a slow one") << QStringList { slowLine, "2+2" } << "= 4";
    QTest::newRow("slow line after a quick one") << QStringList { "2+2", slowLine } << QString();
}

/// The live result of a line that takes longer than the patience is given
/// up: nothing shows, never the value of the line before, and the next line's
/// comes at once.
void MainWindowTest::liveResultGivesUpOnASlowLine()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, shown);

    defineSlowFunctions();
    const auto* live = part<ElidedLabel>("liveResult");
    for (const QString& line : typed) {
        input()->clear();
        QTest::keyClicks(input(), line);
        // Twice the patience is enough for a preview either to arrive or to be given up before the
        // next line is typed. Only what shows after the last line is compared.
        QTest::qWait(2 * LivePreview::patience.count());
    }
    QCOMPARE(live->shownText(), shown);
}

void MainWindowTest::liveResultWaitsForTheLinesEntered_data()
{
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<QString>("shown");

    QTest::newRow("one line") << QStringList { "a=2" } << "= 2";
    // The lines depend on each other: a becomes 5 and then 2. A preview taken between them would
    // show 5, so it has to wait for the last.
    QTest::newRow("several lines") << QStringList { "a=5", "a=a-3" } << "= 2";
    // The line fails on its bracket, but a is already 2 by then, and the preview must take account
    // of that.
    QTest::newRow("a failure after its assignment") << QStringList { "a=2)" } << "= 2";
    // The product is 0, so a is 2 as in the other rows; the call to g12 just makes the preview
    // wait longer for it.
    QTest::newRow("a slow line") << QStringList { "a=2+0*g12(0.5)" } << "= 2";
}

/// What the line being typed would give comes from the context the lines
/// entered before it leave, never from the one before them.
void MainWindowTest::liveResultWaitsForTheLinesEntered()
{
    QFETCH(QStringList, entered);
    QFETCH(QString, shown);

    defineSlowFunctions();
    enter("a=1");
    QSignalSpy texts(window->findChild<LivePreview*>(), &LivePreview::shown);
    for (const QString& line : entered) {
        QTest::keyClicks(input(), line);
        QTest::keyClick(input(), Qt::Key_Return);
    }
    QTest::keyClicks(input(), "a");
    QTRY_COMPARE_WITH_TIMEOUT(part<ElidedLabel>("liveResult")->shownText(), shown, 60000);
    // Goes through all texts shown since the spy was set up, not just the final one: the old value
    // of a, 1, must not have appeared even briefly.
    for (const QList<QVariant>& text : texts)
        QVERIFY(text.first().toString() != "= 1");
}

/// Deleting the variables is work for the evaluator like a line: it comes
/// after the lines entered before it.
void MainWindowTest::deletingWaitsForTheLinesEntered()
{
    QSignalSpy changes(window->findChild<Evaluator*>(), &Evaluator::contextChanged);
    QTest::keyClicks(input(), "b=1");
    QTest::keyClick(input(), Qt::Key_Return);
    // Triggered straight after Return, with no wait between. Done in order, b is set and then
    // deleted while res keeps its 1; done the other way round, b would still be there.
    menuEntry({ "&Commands", "&Delete all variables" })->trigger();
    waitUntilEvaluated();
    QTRY_COMPARE(changes.count(), 1);
    QTRY_COMPARE(variableEntries().mid(constantRows), QStringList({ "res = 1" }));
    enter("b");
    QCOMPARE(history().last().text, QString("    Error: unknown variable 'b' at column 1"));
}

/// Closing the window stops the line being evaluated rather than waiting for it.
void MainWindowTest::closingDuringASlowLineEndsPromptly()
{
    defineSlowFunctions();
    QTest::keyClicks(input(), slowerLine);
    QTest::keyClick(input(), Qt::Key_Return);
    // Waits until the line is known to be running; closing before that would test an idle window.
    QTRY_COMPARE(
        part<QLabel>("reasonLabel")->text(), QString("Evaluating line 1 of 1; Escape stops."));
    // The spy keeps what it recorded after the evaluator has gone, so the outcome can be read once
    // the window is destroyed.
    QSignalSpy evaluated(window->findChild<Evaluator*>(), &Evaluator::linesEvaluated);
    QElapsedTimer clock;
    clock.start();
    window->close();
    window.reset();
    // Only against a hang: the line would take many seconds.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // The interrupted line is still reported, once and as a failure of its own, before the thread
    // ends.
    QCOMPARE(evaluated.count(), 1);
    const auto lines = evaluated.first().first().value<QList<EvaluatedLine>>();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(
        lines.first().failure.startsWith("stopped at column "), qPrintable(lines.first().failure));
}

void MainWindowTest::deepestNestingEvaluates_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("result");

    QTest::newRow("brackets") << "("
                              << ")"
                              << "1";
    QTest::newRow("negated brackets") << "-("
                                      << ")"
                                      << "1";
    // Each call adds 1, so the result is 1 plus the depth: 1001 shows that the maximum nesting is
    // 1000. That number is even, which is why the nested minus signs in the row above cancel out
    // to 1.
    QTest::newRow("calls of a function of the user's") << "f("
                                                       << ")"
                                                       << "1001";
    QTest::newRow("calls of a built-in function") << "abs("
                                                  << ")"
                                                  << "1";
    QTest::newRow("chained assignments") << "a=" << QString() << "1";
}

/// The evaluator's thread holds the parser's deepest nesting, and one level
/// more is the parser's error, not a crash.
void MainWindowTest::deepestNestingEvaluates()
{
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QFETCH(QString, result);

    enter("f(x) = x + 1");
    // Repeats the opening before the 1 and the closing after it: with f( and depth 2 it gives
    // f(f(1)). For chained assignments the closing is empty and the line is a=a=1.
    const auto nested
        = [&](int depth) { return opening.repeated(depth) + "1" + closing.repeated(depth); };
    enter(nested(OrvaneEngine::Parser::maximumNesting));
    QCOMPARE(history().last().text, "    " + result);
    enter(nested(OrvaneEngine::Parser::maximumNesting + 1));
    QVERIFY2(history().last().text.startsWith("    Error: expression nested too deeply at column "),
        qPrintable(history().last().text));
}

/// 500 lines count n up to 500, and the last divides by n-500, which is
/// zero: the history keeps every line, the panel n's last value, the input
/// line the failing line with its division selected, and the status bar why.
void MainWindowTest::bigPasteEndingInAFailureShowsAndKeepsItsWork()
{
    const int counted = 500;
    paste("n=0\n" + QString("n=n+1\n").repeated(counted) + "1/(n-500)");
    waitUntilEvaluated();
    const QList<Paragraph> paragraphs = history();
    // n=0, 500 counting lines and the division make 502 lines, so 1004 paragraphs. Index 1000 is
    // the last counting line and 1001 its result, 500.
    QCOMPARE(paragraphs.size(), 2 * (counted + 2));
    QCOMPARE(paragraphs[2 * counted].text, QString("n=n+1"));
    QCOMPARE(paragraphs[2 * counted + 1].text, QString("    500"));
    QCOMPARE(paragraphs[2 * counted + 2].text, QString("1/(n-500)"));
    QCOMPARE(paragraphs.last().text, QString("    Error: division by zero at column 2"));
    QCOMPARE(paragraphs.last().colour, red);
    QCOMPARE(reason(), QString("Error: division by zero at column 2"));
    // The failing line was pasted among others, not typed, yet it comes back into the input line
    // to be corrected, as a typed one does.
    QCOMPARE(input()->text(), QString("1/(n-500)"));
    QCOMPARE(input()->selectedText(), QString("/"));
    QCOMPARE(QApplication::focusWidget(), input());
    QVERIFY(variableEntries().contains("n = 500"));
    QVERIFY(variableEntries().contains("res = 500"));
    // The input history holds the successful lines only: the newest is n=n+1.
    QTest::keyClick(input(), Qt::Key_Up);
    QCOMPARE(input()->text(), QString("n=n+1"));
}

/// A run's failure is what it ends with only while no line after it
/// succeeds: after 1/0 then 2+2, no reason shows and the input stays empty.
void MainWindowTest::successAfterAFailureInOneRunLeavesNoReason()
{
    // The failure comes first here, unlike in bigPasteEndingInAFailureShowsAndKeepsItsWork, where
    // it ends the run and so keeps its reason and its line.
    paste("1/0\n2+2");
    waitUntilEvaluated();
    QCOMPARE(history().size(), 4);
    QCOMPARE(history().last().text, QString("    4"));
    QCOMPARE(reason(), QString());
    QCOMPARE(input()->text(), QString());
}

/// The progress the status bar showed goes once the run has ended well.
void MainWindowTest::runThatShowedProgressEndsWithAnEmptyStatus()
{
    defineSlowFunctions();
    QTest::keyClicks(input(), slowLine);
    QTest::keyClick(input(), Qt::Key_Return);
    // Seeing the progress text first matters: a line that finished before it appeared would leave
    // the status empty anyway.
    QTRY_COMPARE(reason(), QString("Evaluating line 1 of 1; Escape stops."));
    waitUntilEvaluated();
    QCOMPARE(history().last().colour, darkGreen);
    QCOMPARE(reason(), QString());
}

/// Wherever the focus went while lines ran, the input line has it back
/// when they end, ready for the next.
void MainWindowTest::focusComesBackToTheLineWhenTheRunEnds()
{
    defineSlowFunctions();
    // Pasted, not typed: typing the name would open the offers of names.
    paste(slowLine + "\n");
    part<QTextEdit>("historyBox")->setFocus();
    QCOMPARE(QApplication::focusWidget(), part<QTextEdit>("historyBox"));
    // Makes sure the focus left the line while the run was still going on; otherwise the check
    // after it would not concern the end of a run.
    QVERIFY(runner()->isRunning());
    waitUntilEvaluated();
    QCOMPARE(QApplication::focusWidget(), input());
}

/// The hint on how to undo Clear history would hide a failing line's
/// reason: entering a line takes it away, while the undo stays in the menu.
void MainWindowTest::enteringALineTakesAwayTheUndoHint()
{
    enter("1+1");
    menuEntry({ "&Commands", "&Clear history" })->trigger();
    QVERIFY(!window->statusBar()->currentMessage().isEmpty());
    enter("2+2");
    QCOMPARE(window->statusBar()->currentMessage(), QString());
    // Taking the hint away must not use up the undo: the entry stays enabled although a line has
    // been entered since.
    QVERIFY(part<QAction>("undoAction")->isEnabled());
}

// Supplies main, which creates the QApplication and runs the tests. The definitions after it
// belong to the class all the same. Q_OBJECT in a .cpp file needs the generated .moc included
// after the class, or its slots could not be found.
QTEST_MAIN(MainWindowTest)
void MainWindowTest::everyPartHasAnAccessibleNameAndDescription_data()
{
    // Qt's docks pass on a name only; their lists carry the description.
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("described");
    QTest::newRow("input line") << QString("inputBox") << QString("Expression") << true;
    QTest::newRow("OK") << QString("calculateButton") << QString("Evaluate") << true;
    QTest::newRow("history") << QString("historyBox") << QString("History") << true;
    QTest::newRow("live result") << QString("liveResult") << QString("Live result") << true;
    QTest::newRow("reason") << QString("reasonLabel") << QString("Reason") << true;
    QTest::newRow("angle unit") << QString("angleUnitLabel") << QString("Angle unit") << true;
    // The two docks are the rows where a description is expected to be missing, and the test
    // checks for that too.
    QTest::newRow("variables panel") << QString("variablesDock") << QString("Variables") << false;
    QTest::newRow("variables list") << QString("variablesList") << QString("Variables") << true;
    QTest::newRow("functions panel") << QString("functionsDock") << QString("Functions") << false;
    QTest::newRow("functions list") << QString("functionsList") << QString("Functions") << true;
    // The guide's widgets are found without pressing F1, so they must exist as children of the
    // window from the start.
    QTest::newRow("guide search") << QString("guideSearch") << QString("Search the guide") << true;
    QTest::newRow("guide entries") << QString("guideEntries") << QString("Language guide") << true;
}

void MainWindowTest::everyPartHasAnAccessibleNameAndDescription()
{
    QFETCH(QString, part);
    QFETCH(QString, name);
    QFETCH(bool, described);
    // The column named part hides the helper part(), so the widget is looked up directly and as a
    // plain QWidget, because the rows name widgets of different types.
    QWidget* widget = window->findChild<QWidget*>(part);
    QVERIFY(widget != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // Compares both ways: a description missing where one is promised fails, and so does one that
    // turns up in a dock's row.
    QCOMPARE(!accessible->text(QAccessible::Description).isEmpty(), described);

    // The About box and the shortcuts too, whichever row this is.
    AboutBox about(window.get());
    // Built here without being shown, since their accessible texts can be read from widgets that
    // are not on screen. Only text browsers, buttons and tables are checked; other children, such
    // as scroll bars, are passed over.
    KeyboardShortcuts shortcuts(window.get());
    for (QWidget* inside : about.findChildren<QWidget*>() + shortcuts.findChildren<QWidget*>()) {
        if (qobject_cast<QTextBrowser*>(inside) == nullptr
            && qobject_cast<QPushButton*>(inside) == nullptr
            && qobject_cast<QTableWidget*>(inside) == nullptr)
            continue;
        QAccessibleInterface* described = QAccessible::queryAccessibleInterface(inside);
        QVERIFY(!described->text(QAccessible::Name).isEmpty());
        QVERIFY(!described->text(QAccessible::Description).isEmpty());
    }
}

#include "MainWindowTest.moc"
