// The window's side of entered lines: they go to the evaluator's thread in
// order, come back in batches, show their progress once a run outlasts the
// blocking time, and a stop drops what is left.

#include "ScriptRunner.h"
#include "Evaluator.h"
#include "SlowFunctions.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

/// The lines that each batch carried, in the order they came.
QStringList linesIn(const QSignalSpy& slices)
{
    QStringList lines;
    for (const QList<QVariant>& slice : slices)
        for (const EvaluatedLine& evaluated : slice.at(0).value<QList<EvaluatedLine>>())
            lines.append(evaluated.line);
    return lines;
}

/// Lines that count in n, each calling h of errorFunctionSums() three
/// times, about 3 ms of work: 300 of them outlast the blocking time three
/// times over, where with one call apiece they came within it.
QStringList slowScript(int count)
{
    return QStringList(count, "n=n+1+0*(h(0.3)+h(0.4)+h(0.5))");
}

constexpr int longWait = 60000;

} // namespace

class ScriptRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyRunDoesNothing();
    void shortScriptRunsAtOnce();
    void longScriptRunsInSlicesToItsEnd();
    void stopDropsTheLinesNotReached();
    void linesEnteredWhileRunningComeLast();
    void oneSlowLineShowsItsProgress();

private:
    /// Runs the lines and waits until the run ends.
    void runToEnd(const QStringList& lines);
    /// The value of n, as the evaluator has it now.
    QString valueOfN();

    std::unique_ptr<Evaluator> evaluator;
    std::unique_ptr<ScriptRunner> runner;
};

void ScriptRunnerTest::init()
{
    evaluator = std::make_unique<Evaluator>();
    runner = std::make_unique<ScriptRunner>(evaluator.get());
    runToEnd(errorFunctionSums() << "n=0");
}

void ScriptRunnerTest::cleanup()
{
    runner.reset();
    evaluator.reset();
}

void ScriptRunnerTest::runToEnd(const QStringList& lines)
{
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    runner->run(lines);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, longWait);
}

QString ScriptRunnerTest::valueOfN()
{
    QSignalSpy slices(runner.get(), &ScriptRunner::sliceDone);
    runToEnd({ "n" });
    return slices.first().at(0).value<QList<EvaluatedLine>>().first().result;
}

void ScriptRunnerTest::shortScriptRunsAtOnce()
{
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    QSignalSpy progressed(runner.get(), &ScriptRunner::progressed);
    QSignalSpy slices(runner.get(), &ScriptRunner::sliceDone);
    runner->run({ "a=1", "a+1", "1/0" });
    QVERIFY(runner->isRunning());
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().value<qsizetype>(), 0);
    QCOMPARE(progressed.count(), 0);
    QCOMPARE(slices.count(), 1);
    const auto lines = slices.first().at(0).value<QList<EvaluatedLine>>();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1].result, QString("2"));
    QCOMPARE(lines[2].failure, QString("division by zero at column 2"));
    // The context comes with the batch, as the last line left it.
    const auto context = slices.first().at(1).value<ContextSnapshot>();
    QCOMPARE(context->getVariable(L"a").toWideString({}), std::wstring(L"1"));
    QVERIFY(!runner->isRunning());
}

void ScriptRunnerTest::longScriptRunsInSlicesToItsEnd()
{
    const QStringList script = slowScript(300);
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    QSignalSpy progressed(runner.get(), &ScriptRunner::progressed);
    QSignalSpy slices(runner.get(), &ScriptRunner::sliceDone);
    runner->run(script);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, longWait);
    QCOMPARE(finished.first().first().value<qsizetype>(), 0);
    QCOMPARE(linesIn(slices), script);
    QVERIFY(slices.count() > 2);
    QVERIFY(progressed.count() > 0);
    for (const QList<QVariant>& progress : progressed) {
        QVERIFY(progress.at(0).value<qsizetype>() < script.size());
        QCOMPARE(progress.at(1).value<qsizetype>(), script.size());
    }
    QCOMPARE(valueOfN(), QString("300"));
}

void ScriptRunnerTest::stopDropsTheLinesNotReached()
{
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    QSignalSpy slices(runner.get(), &ScriptRunner::sliceDone);
    runner->run(slowScript(1000));
    QTRY_VERIFY_WITH_TIMEOUT(slices.count() > 0, longWait);
    runner->stop();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, longWait);
    const QStringList reached = linesIn(slices);
    QVERIFY(reached.size() < 1000);
    QCOMPARE(finished.first().first().value<qsizetype>(), 1000 - reached.size());
    QTest::qWait(200);
    QCOMPARE(linesIn(slices), reached);
    // Stopping again, or with nothing running, changes nothing.
    runner->stop();
    QCOMPARE(finished.count(), 1);
    // n counts the lines that completed; a line stopped midway assigns nothing.
    const auto last = slices.last().at(0).value<QList<EvaluatedLine>>().last();
    const qsizetype completed = reached.size() - (last.succeeded ? 0 : 1);
    QVERIFY(last.succeeded || last.failure.startsWith("stopped at column "));
    QCOMPARE(valueOfN(), QString::number(completed));
}

void ScriptRunnerTest::linesEnteredWhileRunningComeLast()
{
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    QSignalSpy slices(runner.get(), &ScriptRunner::sliceDone);
    runner->run(slowScript(100));
    runner->run({ "last=n" });
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, longWait);
    QCOMPARE(linesIn(slices), slowScript(100) << "last=n");
    const auto last = slices.last().at(0).value<QList<EvaluatedLine>>().last();
    QCOMPARE(last.result, QString("100"));
}

/// A single line past the blocking time shows how to stop it, and stops
/// midway: it comes back as a failure whose reason is that it was stopped.
void ScriptRunnerTest::oneSlowLineShowsItsProgress()
{
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    QSignalSpy progressed(runner.get(), &ScriptRunner::progressed);
    QSignalSpy slices(runner.get(), &ScriptRunner::sliceDone);
    runToEnd(doublingGammaFunctions());
    slices.clear();
    runner->run({ "n=" + slowLine });
    QTRY_COMPARE_WITH_TIMEOUT(progressed.count(), 1, longWait);
    QCOMPARE(progressed.first().at(0).value<qsizetype>(), 0);
    QCOMPARE(progressed.first().at(1).value<qsizetype>(), 1);
    QVERIFY(runner->isRunning());
    runner->stop();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, longWait);
    QCOMPARE(finished.last().first().value<qsizetype>(), 0);
    const QStringList reached = linesIn(slices);
    QCOMPARE(reached, QStringList { "n=" + slowLine });
    const auto stopped = slices.first().at(0).value<QList<EvaluatedLine>>().first();
    QVERIFY(!stopped.succeeded);
    QVERIFY2(stopped.failure.startsWith("stopped at column "), qPrintable(stopped.failure));
    QCOMPARE(valueOfN(), QString("0"));
}

/// No lines make no run: nothing starts, nothing comes back, and a run
/// after it goes as any other.
void ScriptRunnerTest::emptyRunDoesNothing()
{
    QSignalSpy slices(runner.get(), &ScriptRunner::sliceDone);
    QSignalSpy progress(runner.get(), &ScriptRunner::progressed);
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    runner->run({});
    QVERIFY(!runner->isRunning());
    QTest::qWait(2 * ScriptRunner::blockingTime.count());
    QCOMPARE(slices.count(), 0);
    QCOMPARE(progress.count(), 0);
    QCOMPARE(finished.count(), 0);
    runToEnd({ "n=n+1" });
    QCOMPARE(linesIn(slices), QStringList({ "n=n+1" }));
    QCOMPARE(valueOfN(), QString("1"));
}

QTEST_MAIN(ScriptRunnerTest)
#include "ScriptRunnerTest.moc"
