// The language guide on its own: its entries against the engine's tables,
// its search as it is typed, and what activating an entry asks for.

#include "LanguageGuide.h"

#include "BuiltinFunctions.h"
#include "GuideTopics.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

// Drives a shown guide window through its search field and entry list, then checks what is listed,
// what stays visible and which signal an activation sends. Qt Test calls init and cleanup around
// each test function and each data row, so no case sees text typed by another. Most expected
// values are read from the engine's topic and function tables. The tests that address rows by
// number rely on the list keeping the tables' order.
class LanguageGuideTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsEveryTopicThenEveryFunction();
    void functionEntriesGiveEverySpellingAndTheNumbersTaken();
    void searchKeepsOnlyTheHyperbolicFunctions_data();
    void searchKeepsOnlyTheHyperbolicFunctions();
    void searchFindsTopicsByTheirWords_data();
    void searchFindsTopicsByTheirWords();
    void clearingTheSearchShowsEveryEntry();
    void activatingAFunctionAsksForACall();
    void activatingATopicAsksForItsExample();
    void returnInTheSearchTakesTheFirstEntryFound();

private:
    // findChild gives null for an unknown object name, so a rename in the guide must be followed
    // here and in entries().
    QLineEdit* search() const { return guide->findChild<QLineEdit*>("guideSearch"); }
    QListWidget* entries() const { return guide->findChild<QListWidget*>("guideEntries"); }
    QStringList shownEntries() const;
    void doubleClick(QListWidgetItem* item);

    std::unique_ptr<LanguageGuide> guide;
};

namespace {

// fromStdWString takes a std::wstring, not a view, hence the copy.
QString fromView(std::wstring_view text)
{
    return QString::fromStdWString(std::wstring(text));
}

} // namespace

void LanguageGuideTest::init()
{
    guide = std::make_unique<LanguageGuide>();
    guide->show();
    // Typed keys need an active window. When this check fails, Qt Test skips the test function
    // instead of running it against an unready window.
    QVERIFY(QTest::qWaitForWindowActive(guide.get()));
}

void LanguageGuideTest::cleanup()
{
    guide.reset();
}

// Collects the texts of the rows not hidden, in list order. The search is expected to hide rows,
// not remove them, so entries()->count() stays the full total that tests compare against.
QStringList LanguageGuideTest::shownEntries() const
{
    QStringList shown;
    for (int row = 0; row < entries()->count(); ++row)
        if (!entries()->item(row)->isHidden())
            shown.append(entries()->item(row)->text());
    return shown;
}

void LanguageGuideTest::doubleClick(QListWidgetItem* item)
{
    // visualItemRect is in viewport coordinates, so the item has to be scrolled into view first or
    // its centre could lie outside the viewport and the clicks would miss it.
    entries()->scrollToItem(item);
    const QPoint centre = entries()->visualItemRect(item).center();
    // The view takes a double click on an item it has not yet seen pressed as a plain press, so a
    // single click goes first. Both go to the viewport, which is the widget that receives the
    // mouse in an item view.
    QTest::mouseClick(entries()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(entries()->viewport(), Qt::LeftButton, {}, centre);
}

/// The language's topics, the program's degree mode, then one entry per row
/// of the function table in its order, each under its signature.
void LanguageGuideTest::listsEveryTopicThenEveryFunction()
{
    const auto topics = OrvaneEngine::guideTopics();
    const auto functions = OrvaneEngine::builtinFunctions();
    // The extra one is the degree mode entry, which is not in the topic table. With ten topics,
    // say, they fill rows 0 to 9, degree mode is row 10 and the functions start at row 11.
    const int firstFunction = static_cast<int>(topics.size()) + 1;
    QCOMPARE(entries()->count(), firstFunction + static_cast<int>(functions.size()));
    for (std::size_t k = 0; k < topics.size(); ++k) {
        const QListWidgetItem* entry = entries()->item(static_cast<int>(k));
        QVERIFY(entry->text().startsWith(QString::fromUtf8(topics[k].title) + ": "));
        QVERIFY(entry->text().contains(QString::fromUtf8(topics[k].text)));
        QCOMPARE(entry->data(LanguageGuide::insertedRole).toString(),
            QString::fromUtf8(topics[k].example));
    }
    QVERIFY(entries()->item(firstFunction - 1)->text().contains("Angles in degrees"));
    for (std::size_t k = 0; k < functions.size(); ++k) {
        const QListWidgetItem* entry = entries()->item(firstFunction + static_cast<int>(k));
        // Only the start of the entry is compared, signature then meaning on the next line. What
        // follows them is left to the test of spellings and numbers.
        const QString heading = QString::fromStdWString(functions[k].signature()) + "\n"
            + QString::fromUtf8(functions[k].meaning);
        QVERIFY2(entry->text().startsWith(heading), qPrintable(heading));
        QCOMPARE(
            entry->data(LanguageGuide::insertedRole).toString(), fromView(functions[k].name()));
    }
}

void LanguageGuideTest::functionEntriesGiveEverySpellingAndTheNumbersTaken()
{
    // The lookup below uses at(), which throws for a missing key, so a new Domain value used in
    // the table needs its sentence here.
    const std::map<OrvaneEngine::Domain, QString> taken {
        { OrvaneEngine::Domain::Complex, "Takes complex numbers." },
        { OrvaneEngine::Domain::Real, "Takes real numbers." },
        { OrvaneEngine::Domain::ExactReal, "Takes real numbers held exactly." },
        { OrvaneEngine::Domain::Integer, "Takes integers." },
    };
    const int firstFunction = static_cast<int>(OrvaneEngine::guideTopics().size()) + 1;
    int row = firstFunction;
    // The row moves on once per function, so this also depends on the list following the table's
    // order.
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions()) {
        const QString text = entries()->item(row++)->text();
        QVERIFY2(text.endsWith(taken.at(function.domain)), qPrintable(text));
        // The first spelling is left out of the search. A function with one spelling gives an
        // empty span and nothing to check, but each needs at least one, since subspan(1) of an
        // empty span is undefined.
        for (std::wstring_view spelling : function.spellings().subspan(1))
            QVERIFY2(text.contains(fromView(spelling)), qPrintable(text));
    }
}

void LanguageGuideTest::searchKeepsOnlyTheHyperbolicFunctions_data()
{
    // The rows share one expected result, so letter case and blanks around the word must make no
    // difference.
    QTest::addColumn<QString>("typed");
    QTest::newRow("as written") << QString("hyperbolic");
    QTest::newRow("in capitals") << QString("HYPERBOLIC");
    QTest::newRow("mixed, with blanks") << QString("  Hyperbolic ");
}

/// What the table calls hyperbolic, and nothing else: no topic, no other function.
void LanguageGuideTest::searchKeepsOnlyTheHyperbolicFunctions()
{
    QFETCH(QString, typed);
    // Built in table order, so the comparison at the end checks order as well as content. This
    // contains() is case-sensitive: a meaning that wrote the word with a capital would be missed
    // here.
    QStringList hyperbolic;
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions())
        if (QString::fromUtf8(function.meaning).contains("hyperbolic"))
            hyperbolic.append(QString::fromStdWString(function.signature()));
    // Without this, a search that finds nothing would pass if the table's wording changed.
    QVERIFY(!hyperbolic.isEmpty());

    QTest::keyClicks(search(), typed);
    QStringList shownSignatures;
    // The part before the first line break is the signature alone.
    for (const QString& entry : shownEntries())
        shownSignatures.append(entry.section('\n', 0, 0));
    QCOMPARE(shownSignatures, hyperbolic);
}

void LanguageGuideTest::searchFindsTopicsByTheirWords_data()
{
    QTest::addColumn<QString>("typed");
    // Titles are written out with their colon and blank, as entries begin, so retitling a topic
    // means changing its rows here.
    QTest::addColumn<QString>("topic");
    QTest::newRow("a subscript base") << QString("subscript") << QString("Numbers: ");
    QTest::newRow("two words in any order") << QString("base subscript") << QString("Numbers: ");
    QTest::newRow("hexadecimal") << QString("Hexadecimal") << QString("Numbers: ");
    QTest::newRow("unit") << QString("unit") << QString("Units: ");
    QTest::newRow("a conversion") << QString("km->mi") << QString("Units: ");
    QTest::newRow("compound assignment") << QString("+=") << QString("Variables: ");
    QTest::newRow("left to right") << QString("left to right") << QString("Precedence: ");
    QTest::newRow("comments") << QString("#") << QString("Comments: ");
    QTest::newRow("degree mode") << QString("DEG") << QString("Degree mode: ");
}

/// The topic is among the entries left, and every entry left holds the words.
void LanguageGuideTest::searchFindsTopicsByTheirWords()
{
    QFETCH(QString, typed);
    QFETCH(QString, topic);
    QTest::keyClicks(search(), typed);
    const QStringList shown = shownEntries();
    // A search that hid nothing would still leave the topic among the entries, so some must have
    // gone.
    QVERIFY(shown.size() < entries()->count());
    QVERIFY2(std::any_of(shown.cbegin(), shown.cend(),
                 [&](const QString& entry) { return entry.startsWith(topic); }),
        qPrintable(shown.join(" | ")));
    // Each word is looked for by itself: "left to right" gives three checks and says nothing about
    // their order, while "km->mi" has no blank and is one word.
    for (const QString& entry : shown)
        for (const QString& word : typed.split(' '))
            QVERIFY2(entry.contains(word, Qt::CaseInsensitive), qPrintable(entry));
}

void LanguageGuideTest::clearingTheSearchShowsEveryEntry()
{
    QTest::keyClicks(search(), "gamma");
    // Shows that the search had hidden something; otherwise the final comparison would prove
    // nothing.
    QVERIFY(shownEntries().size() < entries()->count());
    // clear() emits textChanged but not textEdited, so the guide has to react to the former for
    // this to pass.
    search()->clear();
    QCOMPARE(shownEntries().size(), entries()->count());
}

void LanguageGuideTest::activatingAFunctionAsksForACall()
{
    QSignalSpy calls(guide.get(), &LanguageGuide::functionChosen);
    QSignalSpy examples(guide.get(), &LanguageGuide::exampleChosen);
    QTest::keyClicks(search(), "hyperbolic cotangent");
    const QStringList shown = shownEntries();
    QCOMPARE(shown.size(), 2); // coth and acoth
    // shownEntries() gives texts without rows, so the row is found again by its text. Taking the
    // last of the two shows that the entry clicked is sent, not just the first one found.
    for (int row = 0; row < entries()->count(); ++row)
        if (entries()->item(row)->text() == shown.last())
            doubleClick(entries()->item(row));
    QCOMPARE(calls.count(), 1);
    QCOMPARE(calls.first().first().toString(), QString("acoth"));
    QCOMPARE(examples.count(), 0);

    // Return on the entry at the cursor does the same.
    QTest::keyClick(entries(), Qt::Key_Return);
    // The double click left acoth current, so the key adds a second call for the same name.
    QCOMPARE(calls.count(), 2);
    QCOMPARE(calls.last().first().toString(), QString("acoth"));
}

void LanguageGuideTest::activatingATopicAsksForItsExample()
{
    QSignalSpy calls(guide.get(), &LanguageGuide::functionChosen);
    QSignalSpy examples(guide.get(), &LanguageGuide::exampleChosen);
    // Topics come first in the list, so topic 1 is also row 1. Using the second one tells the
    // clicked entry apart from the top one.
    const OrvaneEngine::GuideTopic& topic = OrvaneEngine::guideTopics()[1];
    doubleClick(entries()->item(1));
    QCOMPARE(examples.count(), 1);
    QCOMPARE(examples.first().first().toString(), QString::fromUtf8(topic.example));
    QCOMPARE(calls.count(), 0);
}

void LanguageGuideTest::returnInTheSearchTakesTheFirstEntryFound()
{
    QSignalSpy calls(guide.get(), &LanguageGuide::functionChosen);
    QTest::keyClicks(search(), "cube root");
    QTest::keyClick(search(), Qt::Key_Return);
    QCOMPARE(calls.count(), 1);
    // The outer first() is the first emission, the inner one its first argument.
    QCOMPARE(calls.first().first().toString(), QString("cbrt"));

    // A search that found nothing asks for nothing.
    search()->clear();
    QTest::keyClicks(search(), "no such words");
    QTest::keyClick(search(), Qt::Key_Return);
    // Still the one call from the first half.
    QCOMPARE(calls.count(), 1);
}

QTEST_MAIN(LanguageGuideTest)
#include "LanguageGuideTest.moc"
