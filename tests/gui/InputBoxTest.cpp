// The input line's history walks, its limit, its multi-line edits and its
// offers of names, driven by key presses and pastes as a user makes them.

#include "InputBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace {

/// Types a line, enters it with Return and stores it as the window does when
/// its evaluation comes back successful.
void evaluate(InputBox& box, const QString& line)
{
    // Return only hands the line out through linesEntered, and nothing here evaluates it, so
    // addToHistory has to be called by hand. Clearing first drops text or a recalled entry a test
    // left behind, which would otherwise be entered together with the new line.
    box.clear();
    QTest::keyClicks(&box, line);
    QTest::keyClick(&box, Qt::Key_Return);
    box.addToHistory(line);
}

/// Triggers Paste in the line's own context menu, as a right click would offer it.
void pasteFromContextMenu(InputBox& box)
{
    // The event is sent directly to the box, and the call returns with the menu still open, so the
    // menu can then be found as the active popup.
    QContextMenuEvent request(
        QContextMenuEvent::Keyboard, QPoint(1, 1), box.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&box, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failing QVERIFY in a helper returns from the helper alone. The failure is recorded, but
    // the calling test carries on with its next statement.
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    // The comparison looks at the start of the text because an entry may carry its shortcut after
    // the name. Translating through QLineEdit::tr matches the text in whatever language the menu
    // uses.
    const auto paste = std::find_if(actions.begin(), actions.end(),
        [](const QAction* action) { return action->text().startsWith(QLineEdit::tr("&Paste")); });
    QVERIFY(paste != actions.end());
    (*paste)->trigger();
    // Triggering the action in code does not close the menu as a click would. Left open, it would
    // still be the active popup when a later call looks for its own menu.
    menu->close();
}

/// Drags text in from another program and drops it at the cursor. Drops
/// reach only a shown line that took the drag as it entered.
void drop(InputBox& box, const QString& text)
{
    box.show();
    // The drag events are sent only once the window is exposed, because the drop needs a line that
    // is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Both events keep just a pointer to this object, so it must outlive the two sendEvent calls.
    QMimeData data;
    data.setText(text);
    // The centre of the cursor's rectangle makes the drop position and the text cursor coincide,
    // so a drop gives the same expected text as a paste at the cursor.
    const QPoint at = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
}

/// Commits text as an input method does.
void commit(InputBox& box, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&box, &event);
}

/// Enters text at the cursor along one of the routes a user has.
void enter(InputBox& box, const QString& route, const QString& text)
{
    // The clipboard is filled for every route, including those that do not read it, so a call
    // always replaces what an earlier one left there.
    QGuiApplication::clipboard()->setText(text);
    // QLineEdit's insert and paste are not virtual. The two casts therefore run the base class
    // versions and go past any function of the same name in InputBox, so the line's rules must
    // hold for them as well. An unknown route fails the test instead of entering nothing
    // unnoticed.
    if (route == "ctrl+v")
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    else if (route == "shift+insert")
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    else if (route == "menu")
        pasteFromContextMenu(box);
    else if (route == "insert")
        box.insert(text);
    else if (route == "QLineEdit insert")
        static_cast<QLineEdit*>(&box)->insert(text);
    else if (route == "QLineEdit paste")
        static_cast<QLineEdit*>(&box)->paste();
    else if (route == "drop")
        drop(box, text);
    else if (route == "input method")
        commit(box, text);
    else if (route == "typing")
        QTest::keyClicks(&box, text);
    else
        QFAIL("no such route");
}

/// U+FEFF, the byte-order mark.
const QString byteOrderMark(QChar(0xFEFF));

/// Names to offer, not in order: three functions and a variable.
const QList<Completion> offeredNames {
    { "sqrt", "sqrt(x)", "the square root of x", true },
    { "sin", "sin(x)", "the sine of x radians; of x degrees in degree mode", true },
    { "s1", "s1", "42", false },
    { "sinh", "sinh(x)", "the hyperbolic sine of x", true },
};

/// Stand-ins for the keys that type no text, for press().
const QHash<QChar, Qt::Key> keysTypingNothing {
    { u'\t', Qt::Key_Tab },
    { u'\r', Qt::Key_Return },
    { u'\x1b', Qt::Key_Escape },
    { u'\b', Qt::Key_Backspace },
    { u'↑', Qt::Key_Up },
    { u'↓', Qt::Key_Down },
    { u'←', Qt::Key_Left },
    { u'⇤', Qt::Key_Home },
};

/// Presses keys through the window, so that an open popup gets them first, as
/// it does from a keyboard.
void press(InputBox& box, const QString& keys)
{
    // A widget has a window handle only once its native window exists, so showWithOffers must run
    // before this. Keys sent to the box itself would not pass through an open popup first.
    QWindow* window = box.window()->windowHandle();
    for (const QChar key : keys) {
        // Characters in the table become their special keys and the others are sent as Latin-1. A
        // new symbol outside Latin-1 therefore needs an entry in keysTypingNothing, or it would be
        // sent as a null character.
        if (keysTypingNothing.contains(key))
            QTest::keyClick(window, keysTypingNothing.value(key));
        else
            QTest::keyClick(window, key.toLatin1());
    }
}

/// What the popup offers, as it shows the entries.
QStringList offered(const InputBox& box)
{
    // completionModel holds the matches for the current prefix, in the order the popup lists them,
    // and not the full set given to setCompletions.
    const QAbstractItemModel* model = box.nameCompleter()->completionModel();
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString();
    return shown;
}

// This asks the popup and not the model, since the completion model can still hold matches while
// the list is closed.
bool isOffering(const InputBox& box)
{
    return box.nameCompleter()->popup()->isVisible();
}

/// The line as the main window holds it: with names to offer, an evaluated
/// line that keys walking the history instead of the offers would bring back,
/// and a widget after it that Tab would move the focus to.
struct OfferingLine {
    // The window must stay the first member. Adding the widgets to the layout makes them its
    // children, and members are destroyed in reverse order, so box and next leave their parent
    // before the window goes. Declared after them, the window would delete them as children
    // although they are members.
    QWidget window;
    QVBoxLayout layout { &window };
    InputBox box;
    QLineEdit next;

    OfferingLine()
    {
        layout.addWidget(&box);
        layout.addWidget(&next);
        // The names are set before the line is evaluated, but "1+1" matches none of them, so this
        // leaves one history entry and an empty line.
        box.setCompletions(offeredNames);
        evaluate(box, "1+1");
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row. Tests build their own InputBox, so no
// history carries over from one row to the next; the clipboard is what they share.
class InputBoxTest : public QObject {
    Q_OBJECT

private slots:
    void keysWalkTheHistory_data();
    void keysWalkTheHistory();
    void editingARecalledEntryChangesOnlyTheEditingSlot();
    void reEvaluatingAnEntryAddsItAgain();
    void insertedTextCountsAsAnEdit();
    void longInputIsKeptWhole_data();
    void longInputIsKeptWhole();
    void overlongEditsAreRefusedWhole_data();
    void overlongEditsAreRefusedWhole();
    void lineBreaksEnterLines_data();
    void lineBreaksEnterLines();
    void aByteOrderMarkBeforeAPasteIsDropped_data();
    void aByteOrderMarkBeforeAPasteIsDropped();
    void linesWithAnOverlongOneAreRefused();
    void readOnlyLineTakesNothing_data();
    void readOnlyLineTakesNothing();
    void enteredLinesLeaveAnEmptyEditingSlot();
    void returnEntersTheLine_data();
    void returnEntersTheLine();
    void linesComingBackKeepWhatIsShown_data();
    void linesComingBackKeepWhatIsShown();
    void namesStartingAsTypedAreOffered_data();
    void namesStartingAsTypedAreOffered();
    void offerKeys_data();
    void offerKeys();
    void offersFollowKeysSentToTheLine();
    void clickingAnOfferChoosesIt();
    void offersCarryTheirToolTips();

private:
    // Declared outside the private slots, so Qt Test does not run it as a test of its own.
    void showWithOffers(OfferingLine& line);
};

void InputBoxTest::keysWalkTheHistory_data()
{
    QTest::addColumn<QStringList>("evaluated");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("shown");

    // keys: U = Up, D = Down, E = Escape; shown: the line after each key.
    QTest::newRow("nothing to walk") << QStringList() << ""
                                     << "UD" << QStringList { "", "" };
    // With "a" then "b" evaluated, Up gives "b", then "a", and a third Up stays on the oldest.
    // Down gives "b", then the empty editing slot, and a further Down stays there.
    QTest::newRow("up and down to the ends")
        << QStringList { "a", "b" } << ""
        << "UUUDDD" << QStringList { "b", "a", "a", "b", "", "" };
    QTest::newRow("typed text comes back") << QStringList { "a" } << "x"
                                           << "UD" << QStringList { "a", "x" };
    // Two Ups reach "a". Escape empties the line but leaves the walk at "a", so Down goes to "b"
    // and not to the editing slot.
    QTest::newRow("escape keeps the position") << QStringList { "a", "b" } << ""
                                               << "UUED" << QStringList { "b", "a", "", "b" };
    // Escape empties the line without wiping the editing slot: after Up to "a", Down still brings
    // back the typed "x".
    QTest::newRow("escape keeps the editing slot") << QStringList { "a" } << "x"
                                                   << "EUD" << QStringList { "", "a", "x" };
    QTest::newRow("blanks and case are kept") << QStringList { " Sin(0) " } << ""
                                              << "U" << QStringList { " Sin(0) " };
}

void InputBoxTest::keysWalkTheHistory()
{
    QFETCH(QStringList, evaluated);
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);

    InputBox box;
    for (const QString& line : evaluated)
        evaluate(box, line);
    QTest::keyClicks(&box, typed);
    // The line is compared after every key, so a row needs exactly one entry in shown for each
    // letter in keys.
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const Qt::Key key = keys[k] == 'U' ? Qt::Key_Up
            : keys[k] == 'D'               ? Qt::Key_Down
                                           : Qt::Key_Escape;
        QTest::keyClick(&box, key);
        QCOMPARE(box.text(), shown[k]);
        // A recalled line puts the cursor at its end, ready for typing on.
        QCOMPARE(box.cursorPosition(), box.text().size());
    }
}

void InputBoxTest::editingARecalledEntryChangesOnlyTheEditingSlot()
{
    InputBox box;
    evaluate(box, "a");
    evaluate(box, "b");
    evaluate(box, "c");
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);
    // Two Ups have reached "b". Erasing it and typing "z" puts "z" into the editing slot, while
    // the position stays at "b" and the stored "b" is unchanged.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, "z");
    QCOMPARE(box.text(), QString("z"));
    // The walk goes on from where the edited entry stood, so Up gives "a", the entry before "b",
    // and not the newest one. Three Downs then pass "b" and "c" intact and end at "z".
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.text(), QString("a"));
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QString("b"));
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QString("c"));
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QString("z"));
}

void InputBoxTest::reEvaluatingAnEntryAddsItAgain()
{
    InputBox box;
    evaluate(box, "a");
    evaluate(box, "b");
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Return);
    box.addToHistory("a");
    // The history is now a, b, a, because an equal older entry is neither moved nor merged. Three
    // Ups walk it from the newest back, and the fourth stays on the oldest, which is the last "a"
    // here.
    const QStringList expected { "a", "b", "a", "a" };
    for (const QString& line : expected) {
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.text(), line);
    }
}

void InputBoxTest::insertedTextCountsAsAnEdit()
{
    InputBox box;
    evaluate(box, "a");
    // No key is pressed for this text, yet it must reach the editing slot. If typing alone were
    // recorded there, Down would bring back an empty line.
    box.insert("[km->mi]");
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QString("[km->mi]"));
}

void InputBoxTest::longInputIsKeptWhole_data()
{
    QTest::addColumn<QString>("route");

    for (const char* route : { "ctrl+v", "shift+insert", "menu", "insert", "QLineEdit insert",
             "QLineEdit paste", "drop", "input method" })
        QTest::newRow(route) << route;
}

void InputBoxTest::longInputIsKeptWhole()
{
    QFETCH(QString, route);

    // 100,000 characters that give 10 only when none is lost.
    const QString line = QString("0+").repeated(49'999) + "10";
    // 49,999 pairs of two characters and the final "10" make 100,000, well past the 32,767
    // characters a QLineEdit takes by default. A cut anywhere would change the length or the
    // result.
    QCOMPARE(line.size(), 100'000);
    InputBox box;
    QSignalSpy refusals(&box, &InputBox::inputRefused);
    enter(box, route, line);
    // The sizes are compared first, so a shortened line fails with both lengths before the
    // contents are looked at.
    QCOMPARE(box.text().size(), line.size());
    QVERIFY(box.text() == line);
    QCOMPARE(refusals.count(), 0);
}

void InputBoxTest::overlongEditsAreRefusedWhole_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<int>("selectedLength");
    QTest::addColumn<int>("enteredLength");
    QTest::addColumn<bool>("refused");

    // The line is lineLength ones, its last selectedLength selected; twos are entered.
    constexpr int limit = InputBox::maximumLength;
    for (const char* route : { "ctrl+v", "shift+insert", "menu", "insert", "QLineEdit insert",
             "QLineEdit paste", "drop", "input method" })
        QTest::addRow("%s past the limit", route) << route << 0 << 0 << limit + 1 << true;
    // Together these make 1,000,001 characters, so it is the sum that is refused and not the paste
    // alone. The numbers are fixed, unlike those computed from limit, and must grow if
    // maximumLength is raised.
    QTest::newRow("paste onto a long line") << "ctrl+v" << 600'000 << 0 << 400'001 << true;
    QTest::newRow("typing at the limit") << "typing" << limit << 0 << 1 << true;
    // This ends at exactly limit characters, which is still allowed; one more would be refused.
    QTest::newRow("paste up to the limit") << "ctrl+v" << limit - 10 << 0 << 10 << false;
    // The selected character goes before the new one counts: limit - 1 + 1 is limit, so the key is
    // accepted. Without the selection, as in the row for typing at the limit, the same key is
    // refused.
    QTest::newRow("typing over a selection at the limit") << "typing" << limit << 1 << 1 << false;
}

void InputBoxTest::overlongEditsAreRefusedWhole()
{
    QFETCH(QString, route);
    QFETCH(int, lineLength);
    QFETCH(int, selectedLength);
    QFETCH(int, enteredLength);
    QFETCH(bool, refused);

    const QString line(lineLength, '1');
    const QString entered(enteredLength, '2');
    InputBox box;
    box.setText(line);
    // Without a selection the cursor stays at the end, where setText leaves it, so the text
    // entered is appended in those rows.
    if (selectedLength > 0)
        box.setSelection(lineLength - selectedLength, selectedLength);
    // The spy is created after the line has been set up, so it counts just the signals that
    // entering the text causes.
    QSignalSpy refusals(&box, &InputBox::inputRefused);
    enter(box, route, entered);
    // A refusal leaves the line as it was, with no part of the text taken in. Otherwise the
    // entered text stands in place of the selection, which is always at the end here.
    const QString expected = refused ? line : line.first(lineLength - selectedLength) + entered;
    QCOMPARE(box.text().size(), expected.size());
    QVERIFY(box.text() == expected);
    QCOMPARE(refusals.count(), refused ? 1 : 0);
    if (refused) {
        // The reason must name the limit as the default locale writes it, digit grouping included,
        // so a plain number in the message fails wherever the locale groups digits.
        const QString reason = refusals.front().front().toString();
        QVERIFY2(reason.contains(QLocale().toString(InputBox::maximumLength)), qPrintable(reason));
    }
}

void InputBoxTest::lineBreaksEnterLines_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("entered");
    // An empty list here means that linesEntered must not be emitted at all, not that it carries
    // an empty list.
    QTest::addColumn<QStringList>("lines");

    const QStringList three { "1+1", "2+2", "3+3" };
    // The empty line between the second and the third is skipped, so three lines come out of four
    // pieces.
    QTest::newRow("lines") << "ctrl+v"
                           << "" << 0 << 0 << "1+1\n2+2\n\n3+3" << three;
    QTest::newRow("windows breaks") << "ctrl+v"
                                    << "" << 0 << 0 << "1+1\r\n2+2\r\n\r\n3+3" << three;
    QTest::newRow("old mac breaks") << "ctrl+v"
                                    << "" << 0 << 0 << "1+1\r2+2\r\r3+3" << three;
    QTest::newRow("typed text joins the first line")
        << "ctrl+v"
        << "x" << 1 << 0 << "=1\ny" << QStringList { "x=1", "y" };
    // The cursor stands after "x" in "x+y". The first piece joins what is before it, giving "x1",
    // and the last joins what follows, giving "2+y".
    QTest::newRow("text after the cursor joins the last line")
        << "ctrl+v"
        << "x+y" << 1 << 0 << "1\n2" << QStringList { "x1", "2+y" };
    // "b" is selected, so it vanishes: "a" gets the first piece and "c" follows the last, which
    // gives "a1" and "2c".
    QTest::newRow("the selection is replaced")
        << "ctrl+v"
        << "abc" << 1 << 1 << "1\n2" << QStringList { "a1", "2c" };
    // The middle piece holds a space, a tab and a space, and is dropped as blank. The blanks
    // around "1 + 1" and after "2" stay, since lines are not trimmed.
    QTest::newRow("blanks inside are kept")
        << "ctrl+v"
        << "" << 0 << 0 << " 1 + 1 \n \t \n2 " << QStringList { " 1 + 1 ", "2 " };
    QTest::newRow("a break alone enters the line") << "ctrl+v"
                                                   << "1+1" << 3 << 0 << "\n"
                                                   << QStringList { "1+1" };
    // Nothing is entered, yet the line ends up empty, as in every row of this table. Return on a
    // blank line differs: it leaves the blanks standing.
    QTest::newRow("only blank lines") << "ctrl+v"
                                      << " " << 1 << 0 << "\n\n"
                                      << QStringList();
    for (const char* route : { "shift+insert", "menu", "insert", "QLineEdit insert",
             "QLineEdit paste", "drop", "input method" })
        QTest::addRow("%s", route)
            << route << "x" << 1 << 0 << "=1\r\ny" << QStringList { "x=1", "y" };
    for (const char* route : { "ctrl+v", "shift+insert", "menu", "drop" })
        QTest::addRow("%s, a byte-order mark before the first line", route)
            << route << "" << 0 << 0 << byteOrderMark + "1+1\n2+2" << QStringList { "1+1", "2+2" };
}

void InputBoxTest::lineBreaksEnterLines()
{
    QFETCH(QString, route);
    QFETCH(QString, typed);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, entered);
    QFETCH(QStringList, lines);

    InputBox box;
    QTest::keyClicks(&box, typed);
    // A length of 0 selects nothing and merely places the cursor at selectionStart.
    box.setSelection(selectionStart, selectionLength);
    QSignalSpy entries(&box, &InputBox::linesEntered);
    QSignalSpy refusals(&box, &InputBox::inputRefused);
    enter(box, route, entered);
    QCOMPARE(box.text(), QString());
    QCOMPARE(refusals.count(), 0);
    // All the lines arrive together in one signal, in order, and not in one signal per line.
    QCOMPARE(entries.count(), lines.isEmpty() ? 0 : 1);
    if (!lines.isEmpty())
        QCOMPARE(entries.front().front().toStringList(), lines);
}

void InputBoxTest::aByteOrderMarkBeforeAPasteIsDropped_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("line");

    for (const char* route : { "ctrl+v", "shift+insert", "menu", "insert", "QLineEdit insert",
             "QLineEdit paste", "drop" }) {
        QTest::addRow("%s", route) << route << byteOrderMark + "(1+2)"
                                   << "2*(1+2)";
        // Of two marks in front, one is dropped and the other stays as part of the text.
        QTest::addRow("%s, only the first", route) << route << byteOrderMark + byteOrderMark + "1"
                                                   << "2*" + byteOrderMark + "1";
        QTest::addRow("%s, inside the text", route)
            << route << "1" + byteOrderMark << "2*1" + byteOrderMark;
    }
}

/// Some editors save a file with U+FEFF at its start; copied from there, it
/// is no part of the line.
void InputBoxTest::aByteOrderMarkBeforeAPasteIsDropped()
{
    QFETCH(QString, route);
    QFETCH(QString, pasted);
    QFETCH(QString, line);

    InputBox box;
    // With "2*" already there, the mark comes first in the pasted text but not in the line, so
    // looking for it at the start of the finished line would miss it.
    QTest::keyClicks(&box, "2*");
    QSignalSpy entries(&box, &InputBox::linesEntered);
    enter(box, route, pasted);
    QCOMPARE(box.text(), line);
    QCOMPARE(box.cursorPosition(), line.size());
    QCOMPARE(entries.count(), 0);
}

void InputBoxTest::linesWithAnOverlongOneAreRefused()
{
    InputBox box;
    QTest::keyClicks(&box, "1+1");
    QSignalSpy entries(&box, &InputBox::linesEntered);
    QSignalSpy refusals(&box, &InputBox::inputRefused);
    // The leading break would enter "1+1" by itself, and "3" is short enough too, but the piece
    // between is one character too long. All pieces must be checked before any is entered, so the
    // whole paste is refused once and "1+1" stays.
    enter(box, "ctrl+v", "\n" + QString(InputBox::maximumLength + 1, '2') + "\n3");
    QCOMPARE(box.text(), QString("1+1"));
    QCOMPARE(entries.count(), 0);
    QCOMPARE(refusals.count(), 1);
}

void InputBoxTest::readOnlyLineTakesNothing_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");
    QTest::newRow("typing") << "typing"
                            << "+2";
    // The loop variable is a QString because the row names are built by joining to it. The menu
    // and drop routes are absent: their helpers fail without a Paste entry or an accepted drag,
    // and a read-only QLineEdit gives neither.
    for (const QString route : { "ctrl+v", "shift+insert", "insert", "QLineEdit insert",
             "QLineEdit paste", "input method" }) {
        QTest::newRow(qPrintable(route + ", one line")) << route << "+2";
        QTest::newRow(qPrintable(route + ", two lines")) << route << "+2\n3";
    }
    // What the Paste entry of a menu opened before the line became read-only calls.
    QTest::newRow("paste slot, two lines") << "paste slot"
                                           << "+2\n3";
    QTest::newRow("return") << "return" << QString();
}

/// A read-only line is not the user's to change: nothing may change it or enter lines.
void InputBoxTest::readOnlyLineTakesNothing()
{
    QFETCH(QString, route);
    QFETCH(QString, text);

    InputBox box;
    // The text has to be typed before the line becomes read-only, or there would be nothing to
    // find unchanged later.
    QTest::keyClicks(&box, "1");
    box.setReadOnly(true);
    QSignalSpy entries(&box, &InputBox::linesEntered);
    if (route == "paste slot") {
        QGuiApplication::clipboard()->setText(text);
        box.paste();
    } else if (route == "return") {
        QTest::keyClick(&box, Qt::Key_Return);
    } else {
        enter(box, route, text);
    }
    QCOMPARE(box.text(), QString("1"));
    QCOMPARE(entries.count(), 0);
}

void InputBoxTest::enteredLinesLeaveAnEmptyEditingSlot()
{
    InputBox box;
    evaluate(box, "a");
    QTest::keyClicks(&box, "x");
    // This enters "x1" and "2". Neither is added to the history here, so Up goes to "a", and Down
    // must then find an empty slot instead of the "x" typed before.
    enter(box, "ctrl+v", "1\n2");
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.text(), QString("a"));
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QString());
}

void InputBoxTest::returnEntersTheLine_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<QString>("left");

    // keys: U = Up before Return.
    QTest::newRow("typed line") << "2*3" << QString() << QStringList { "2*3" } << QString();
    QTest::newRow("blanks kept") << " 1 " << QString() << QStringList { " 1 " } << QString();
    QTest::newRow("recalled entry") << QString() << "U" << QStringList { "a" } << QString();
    // A blank line is not entered and keeps its blanks, so neither the signal nor the clearing
    // happens.
    QTest::newRow("blank line stays") << "   " << QString() << QStringList() << "   ";
    QTest::newRow("empty line") << QString() << QString() << QStringList() << QString();
}

/// Return hands the line on to be evaluated and leaves an empty line and an
/// empty editing slot for the next, as a paste of lines does.
void InputBoxTest::returnEntersTheLine()
{
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(QStringList, entered);
    QFETCH(QString, left);

    InputBox box;
    evaluate(box, "a");
    QTest::keyClicks(&box, typed);
    for (const QChar key : keys)
        QTest::keyClick(&box, key == 'U' ? Qt::Key_Up : Qt::Key_Down);
    // Created after evaluate, so the Return that entered "a" is not counted.
    QSignalSpy entries(&box, &InputBox::linesEntered);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(entries.count(), entered.isEmpty() ? 0 : 1);
    if (!entered.isEmpty())
        QCOMPARE(entries.front().front().toStringList(), entered);
    QCOMPARE(box.text(), left);
    // In the rows that enter nothing, the editing slot keeps what was typed, so the walk below,
    // which expects an empty slot, does not apply to them.
    if (entered.isEmpty())
        return;
    // Up and then Down shows that the slot itself was emptied: had Return cleared just the visible
    // line, Down would bring the typed text back.
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.text(), QString("a"));
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QString());
}

void InputBoxTest::linesComingBackKeepWhatIsShown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ups");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("downwards");

    // Each Down from what is shown after "c" came back, to the editing slot.
    QTest::newRow("typing") << "x" << 0 << "x" << QStringList { "x" };
    QTest::newRow("nothing typed") << QString() << 0 << QString() << QStringList { "" };
    // "x" is typed and two Ups reach "a". When "c" arrives the line still shows "a", and Down then
    // passes "b" and the new "c" before it reaches "x".
    QTest::newRow("walking the entries") << "x" << 2 << "a" << QStringList { "b", "c", "x" };
}

/// A line that comes back evaluated while the next is typed, or while the
/// entries are walked, becomes the newest entry without touching the line.
void InputBoxTest::linesComingBackKeepWhatIsShown()
{
    QFETCH(QString, typed);
    QFETCH(int, ups);
    QFETCH(QString, shown);
    QFETCH(QStringList, downwards);

    InputBox box;
    evaluate(box, "a");
    evaluate(box, "b");
    QTest::keyClicks(&box, typed);
    for (int k = 0; k < ups; ++k)
        QTest::keyClick(&box, Qt::Key_Up);
    box.addToHistory("c");
    QCOMPARE(box.text(), shown);
    for (const QString& expected : downwards) {
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.text(), expected);
    }
    // One more Down at the editing slot changes nothing, and the Up after it must find "c" as the
    // newest entry.
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), downwards.last());
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.text(), QString("c"));
}

void InputBoxTest::showWithOffers(OfferingLine& line)
{
    line.window.show();
    line.window.activateWindow();
    // Focus goes to a widget only in the active window, so setFocus waits for the activation.
    // Without it the focus check below could fail for reasons that have nothing to do with the
    // box.
    QVERIFY(QTest::qWaitForWindowActive(&line.window));
    line.box.setFocus();
    QCOMPARE(QApplication::focusWidget(), &line.box);
}

void InputBoxTest::namesStartingAsTypedAreOffered_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("shown");

    // The expected lists are sorted, although offeredNames is not, and show the second field of a
    // name, such as "sin(x)", instead of the bare name.
    const QStringList sines { "sin(x)", "sinh(x)" };
    QTest::newRow("a start") << "si" << sines;
    QTest::newRow("after an operator") << "2*si" << sines;
    // A digit in front does not belong to the name, so "2si" is matched as "si". Inside a name
    // digits do count, as in "s1".
    QTest::newRow("after a number") << "2si" << sines;
    QTest::newRow("capitals") << "SIN" << sines;
    QTest::newRow("a capital start") << "S" << QStringList { "s1", "sin(x)", "sinh(x)", "sqrt(x)" };
    QTest::newRow("typing on narrows") << "sq" << QStringList { "sqrt(x)" };
    QTest::newRow("backspace widens")
        << "sq\b" << QStringList { "s1", "sin(x)", "sinh(x)", "sqrt(x)" };
    QTest::newRow("a function typed in full") << "sinh" << QStringList { "sinh(x)" };
    // Matching ignores case, so "S1" is the whole variable and there is nothing left to complete.
    // A function typed in full, as in the row above, is still offered.
    QTest::newRow("a lone variable typed in full") << "S1" << QStringList();
    QTest::newRow("no name matches") << "x" << QStringList();
    QTest::newRow("typed past every name") << "sinx" << QStringList();
    QTest::newRow("a number is no name") << "2" << QStringList();
    QTest::newRow("a bracket ends the name") << "sin(" << QStringList();
    QTest::newRow("the cursor inside the name") << "si←" << QStringList();
    // Home and "s" turn "in" into "sin" with the cursor after the "s". The letters behind the
    // cursor belong to the same name, so nothing is offered.
    QTest::newRow("the cursor before a name") << "in⇤s" << QStringList();
}

void InputBoxTest::namesStartingAsTypedAreOffered()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);

    OfferingLine line;
    showWithOffers(line);
    InputBox& box = line.box;
    press(box, keys);
    if (shown.isEmpty()) {
        QVERIFY(!isOffering(box));
        return;
    }
    // The macro runs the event loop until the popup shows or the time is up, so a popup that opens
    // a little later still passes.
    QTRY_VERIFY(isOffering(box));
    QCOMPARE(offered(box), shown);
    // The popup must leave the focus with the line, so that the user can type on while names are
    // offered.
    QCOMPARE(QApplication::focusWidget(), &box);
}

void InputBoxTest::offerKeys_data()
{
    // The text column holds the line handed on where Return evaluates, and otherwise the line left
    // in the box. The cursor column counts only in rows without an evaluation, as an emptied line
    // has its cursor at 0.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("evaluations");
    QTest::addColumn<bool>("stillOffering");

    // "sin" and "sinh" share "sin", so Tab fills in the "n" and the cursor stands at 5, behind
    // "2*sin". With two offers left, the list stays open.
    QTest::newRow("tab completes what the offers share") << "2*si\t"
                                                         << "2*sin" << 5 << 0 << true;
    QTest::newRow("tab again leaves the shared start") << "2*si\t\t"
                                                       << "2*sin" << 5 << 0 << true;
    QTest::newRow("tab with nothing more shared keeps the list") << "s\t"
                                                                 << "s" << 1 << 0 << true;
    // "SQ" is replaced, not continued, so the name gets its own case. The cursor lands at 5,
    // between the brackets of "sqrt()".
    QTest::newRow("tab takes the only offer") << "SQ\t"
                                              << "sqrt()" << 5 << 0 << false;
    QTest::newRow("return evaluates what was typed") << "si\r"
                                                     << "si" << 2 << 1 << false;
    // Return has two meanings. With no offer moved to, it evaluates the line; after Down it
    // inserts that offer and evaluates nothing.
    QTest::newRow("return takes the offer moved to") << "si↓\r"
                                                     << "sin()" << 4 << 0 << false;
    QTest::newRow("down moves in the offers") << "s↓↓\t"
                                              << "sin()" << 4 << 0 << false;
    // Three Downs pass "s1" and "sin" to reach "sinh", and Up goes back to "sin".
    QTest::newRow("up moves back") << "s↓↓↓↑\r"
                                   << "sin()" << 4 << 0 << false;
    QTest::newRow("a variable gets no brackets") << "s↓\t"
                                                 << "s1" << 2 << 0 << false;
    // Home and "sinh" give "sinh(2)" with the cursor at 4. Tab adds no second pair of brackets but
    // moves the cursor past the one already there, to 5.
    QTest::newRow("a bracket already there") << "(2)⇤sinh\t"
                                             << "sinh(2)" << 5 << 0 << false;
    QTest::newRow("escape closes and keeps the line") << "si\x1b"
                                                      << "si" << 2 << 0 << false;
    // The first Escape is used up by closing the list, so the line is cleared only by the second.
    QTest::newRow("a second escape clears") << "si\x1b\x1b"
                                            << "" << 0 << 0 << false;
    QTest::newRow("return evaluates once closed") << "si\x1b\r"
                                                  << "si" << 2 << 1 << false;
    QTest::newRow("return evaluates with nothing offered") << "x\r"
                                                           << "x" << 1 << 1 << false;
    QTest::newRow("return evaluates a lone variable typed in full") << "s1\r"
                                                                    << "s1" << 2 << 1 << false;
}

void InputBoxTest::offerKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, evaluations);
    QFETCH(bool, stillOffering);

    OfferingLine line;
    showWithOffers(line);
    InputBox& box = line.box;
    // The "1+1" that OfferingLine evaluates in its constructor comes before the spy and is not
    // counted.
    QSignalSpy entries(&box, &InputBox::linesEntered);
    press(box, keys);
    QCOMPARE(entries.count(), evaluations);
    // What Return evaluates is the text as the keys left it, and the line empties.
    const QString left
        = evaluations > 0 ? entries.first().first().toStringList().join('\n') : box.text();
    QCOMPARE(left, text);
    // The line is empty exactly when Return evaluated it or when the keys cleared it, as the
    // second Escape does.
    QCOMPARE(box.text().isEmpty(), evaluations > 0 || text.isEmpty());
    QCOMPARE(box.cursorPosition(), evaluations > 0 ? 0 : cursor);
    QCOMPARE(isOffering(box), stillOffering);
}

void InputBoxTest::offersFollowKeysSentToTheLine()
{
    OfferingLine line;
    showWithOffers(line);
    InputBox& box = line.box;
    // These keys go to the box itself and not through the window as in press(), so the line has to
    // pass them on to the offers. Two Downs reach "sinh", and Tab inserts it with the cursor
    // between the brackets.
    QTest::keyClicks(&box, "si");
    QTRY_VERIFY(isOffering(box));
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Tab);
    QCOMPARE(box.text(), QString("sinh()"));
    QCOMPARE(box.cursorPosition(), 5);
}

void InputBoxTest::clickingAnOfferChoosesIt()
{
    OfferingLine line;
    showWithOffers(line);
    InputBox& box = line.box;
    press(box, "3+si");
    QTRY_VERIFY(isOffering(box));
    QAbstractItemView* popup = box.nameCompleter()->popup();
    // For "si" the matches are "sin" in row 0 and "sinh" in row 1.
    const QModelIndex sinh = box.nameCompleter()->completionModel()->index(1, 0);
    // An item view takes mouse events on its viewport, and visualRect gives the row's place in the
    // viewport's coordinates, so both must refer to the viewport.
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(sinh).center());
    QCOMPARE(box.text(), QString("3+sinh()"));
    // "3+" and "sinh(" are 7 characters, so the cursor stands between the brackets.
    QCOMPARE(box.cursorPosition(), 7);
    QVERIFY(!isOffering(box));
}

void InputBoxTest::offersCarryTheirToolTips()
{
    OfferingLine line;
    showWithOffers(line);
    InputBox& box = line.box;
    press(box, "s");
    QTRY_VERIFY(isOffering(box));
    const QAbstractItemModel* model = box.nameCompleter()->completionModel();
    QStringList toolTips;
    for (int row = 0; row < model->rowCount(); ++row)
        toolTips << model->index(row, 0).data(Qt::ToolTipRole).toString();
    // The tips follow the sorted order s1, sin, sinh, sqrt, and each is the third field of its
    // name: the value for the variable, a description for a function.
    QCOMPARE(toolTips,
        QStringList({ "42", "the sine of x radians; of x degrees in degree mode",
            "the hyperbolic sine of x", "the square root of x" }));
}

// The macro supplies main with a QApplication, which the widgets and the clipboard need. The moc
// output is included below because a class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_MAIN(InputBoxTest)
#include "InputBoxTest.moc"
