// The live result: the answer to the line asked last, nothing for a line
// that changed before its answer came, and nothing, soon, for a slow line.

#include "LivePreview.h"
#include "Evaluator.h"
#include "SlowFunctions.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Asks lines of a live preview, lets the event loop run, and reads back the texts recorded from
// its shown signal. Each test gets its own evaluator, with the slow functions already defined, and
// a preview attached to it. An empty text stands for no result, so the tests look at the last text
// shown and at texts that must not appear at all.
class LivePreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheAnswerToTheLastLineAsked_data();
    void showsTheAnswerToTheLastLineAsked();
    void blankAndOverlongLinesAskNothing_data();
    void blankAndOverlongLinesAskNothing();
    void slowLineIsGivenUp();
    void clearDropsTheQuestion();

private:
    /// Everything shown so far, in order.
    QStringList shownTexts() const;

    std::unique_ptr<Evaluator> evaluator;
    std::unique_ptr<LivePreview> preview;
    std::unique_ptr<QSignalSpy> shown;
};

void LivePreviewTest::init()
{
    evaluator = std::make_unique<Evaluator>();
    // The spy exists before the request, so the signal cannot be missed. The wait below keeps
    // tests from asking lines before the definitions are in.
    QSignalSpy defined(evaluator.get(), &Evaluator::linesEvaluated);
    evaluator->evaluate(doublingGammaFunctions());
    QTRY_VERIFY(!defined.isEmpty());
    preview = std::make_unique<LivePreview>(evaluator.get());
    shown = std::make_unique<QSignalSpy>(preview.get(), &LivePreview::shown);
}

void LivePreviewTest::cleanup()
{
    // Reverse order of creation: the preview was given a bare pointer to the evaluator, so it goes
    // first.
    shown.reset();
    preview.reset();
    evaluator.reset();
}

QStringList LivePreviewTest::shownTexts() const
{
    QStringList texts;
    // Each record is one emission's argument list, and the text is its first argument.
    for (const QList<QVariant>& text : *shown)
        texts.append(text.first().toString());
    return texts;
}

void LivePreviewTest::showsTheAnswerToTheLastLineAsked_data()
{
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("answer");
    // Left empty where there is no text to rule out; the test then skips that check.
    QTest::addColumn<QString>("neverShown");

    QTest::newRow("one line") << QStringList { "2+2" } << "= 4" << QString();
    QTest::newRow("a failing line") << QStringList { "1/0" } << QString() << QString();
    QTest::newRow("a definition") << QStringList { "f(x) = x" } << "= f(x) = x" << QString();
    QTest::newRow("changed before its answer") << QStringList { "1+1", "2+2" } << "= 4"
                                               << "= 2";
    QTest::newRow("changed from a slow line")
        << QStringList { slowLine, "2+2" } << "= 4" << QString();
}

void LivePreviewTest::showsTheAnswerToTheLastLineAsked()
{
    QFETCH(QStringList, asked);
    QFETCH(QString, answer);
    QFETCH(QString, neverShown);

    // The lines are asked back to back, with no turn of the event loop between them.
    for (const QString& line : asked)
        preview->ask(line);
    // Twice the patience leaves time for the giving up as well as for an answer. qWait takes
    // milliseconds, so patience has to be counted in them.
    QTest::qWait(2 * LivePreview::patience.count());
    QCOMPARE(shownTexts().last(), answer);
    if (!neverShown.isEmpty())
        QVERIFY(!shownTexts().contains(neverShown));
}

void LivePreviewTest::blankAndOverlongLinesAskNothing_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << "   ";
    // With a limit of 200 this is 1 + 2 * 100 = 201 characters, one too many. An odd limit of 201
    // would also give 201, just within it, so the limit has to be even.
    QTest::newRow("overlong") << "1" + QString("+1").repeated(LivePreview::longestLine / 2);
}

void LivePreviewTest::blankAndOverlongLinesAskNothing()
{
    QFETCH(QString, line);
    QSignalSpy answers(evaluator.get(), &Evaluator::previewed);
    // Puts a real answer up first, so that the blank seen next is a change.
    preview->ask("2+2");
    QTRY_COMPARE(shownTexts().last(), QString("= 4"));
    preview->ask(line);
    // Checked before the event loop runs again, so the old answer must be blanked within ask()
    // itself.
    QCOMPARE(shownTexts().last(), QString());
    QTest::qWait(2 * LivePreview::patience.count());
    // The one answer is that of "2+2"; the line under test never reached the evaluator.
    QCOMPARE(answers.count(), 1);
    QCOMPARE(shownTexts().last(), QString());
}

/// A line whose answer takes longer than the patience shows nothing, and the
/// evaluator stops working on it: its answer comes, empty, as a stopped
/// line's does, long before the line could have been evaluated.
void LivePreviewTest::slowLineIsGivenUp()
{
    QSignalSpy answers(evaluator.get(), &Evaluator::previewed);
    preview->ask(slowLine);
    // The minute is only an upper limit; the wait ends when the answer arrives.
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 1, 60000);
    QVERIFY(!answers.first().at(1).value<EvaluatedLine>().succeeded);
    QTest::qWait(LivePreview::patience.count());
    // With nothing shown, the loop below would pass without checking a text.
    QVERIFY(!shownTexts().isEmpty());
    for (const QString& text : shownTexts())
        QVERIFY2(text.isEmpty(), qPrintable(text));
}

void LivePreviewTest::clearDropsTheQuestion()
{
    preview->ask("2+2");
    preview->clear();
    // Gives an answer already on its way time to arrive, so that its being dropped is tested too.
    QTest::qWait(2 * LivePreview::patience.count());
    QVERIFY(!shownTexts().contains("= 4"));
    QCOMPARE(shownTexts().last(), QString());
}

QTEST_MAIN(LivePreviewTest)
#include "LivePreviewTest.moc"
