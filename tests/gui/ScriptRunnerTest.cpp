// The runner of pasted scripts: short ones at once, long ones in slices
// between which the event loop runs, and a stop that drops what is left.

#include "ScriptRunner.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

class ScriptRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shortScriptRunsAtOnce();
    void longScriptRunsInSlicesToItsEnd();
    void stopDropsTheLinesNotReached();
    void linesPastedWhileRunningComeLast();

private:
    /// Lines that take long enough for a script of `count` to outlast the blocking time.
    static QStringList slowScript(int count);
    QStringList evaluated;
    int millisecondsPerLine = 0;
    std::unique_ptr<ScriptRunner> runner;
};

void ScriptRunnerTest::init()
{
    evaluated.clear();
    millisecondsPerLine = 0;
    runner = std::make_unique<ScriptRunner>([this](const QString& line) {
        evaluated.append(line);
        QThread::msleep(static_cast<unsigned long>(millisecondsPerLine));
    });
}

void ScriptRunnerTest::cleanup()
{
    runner.reset();
}

QStringList ScriptRunnerTest::slowScript(int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines.append(QString::number(k));
    return lines;
}

void ScriptRunnerTest::shortScriptRunsAtOnce()
{
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    QSignalSpy progressed(runner.get(), &ScriptRunner::progressed);
    QSignalSpy slices(runner.get(), &ScriptRunner::sliceDone);
    runner->run({ "a", "b", "c" });
    QCOMPARE(evaluated, QStringList({ "a", "b", "c" }));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().value<qsizetype>(), 0);
    QCOMPARE(progressed.count(), 0);
    QCOMPARE(slices.count(), 1);
    QVERIFY(!runner->isRunning());
}

void ScriptRunnerTest::longScriptRunsInSlicesToItsEnd()
{
    millisecondsPerLine = 4;
    const QStringList script = slowScript(200); // 0.8 s at least
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    QSignalSpy progressed(runner.get(), &ScriptRunner::progressed);
    QSignalSpy slices(runner.get(), &ScriptRunner::sliceDone);
    runner->run(script);
    QVERIFY(runner->isRunning());
    QVERIFY(evaluated.size() > 0 && evaluated.size() < script.size());
    QCOMPARE(progressed.count(), 1);
    QCOMPARE(progressed.first().at(0).value<qsizetype>(), evaluated.size());
    QCOMPARE(progressed.first().at(1).value<qsizetype>(), script.size());
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(finished.first().first().value<qsizetype>(), 0);
    QCOMPARE(evaluated, script);
    QVERIFY(slices.count() > 2);
}

void ScriptRunnerTest::stopDropsTheLinesNotReached()
{
    millisecondsPerLine = 4;
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    runner->run(slowScript(200));
    QTest::qWait(100);
    const qsizetype done = evaluated.size();
    runner->stop();
    QVERIFY(!runner->isRunning());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().value<qsizetype>(), 200 - done);
    QTest::qWait(200);
    QCOMPARE(evaluated.size(), done);
    QCOMPARE(evaluated, slowScript(200).first(done));
    // Stopping again, or with nothing running, changes nothing.
    runner->stop();
    QCOMPARE(finished.count(), 1);
}

void ScriptRunnerTest::linesPastedWhileRunningComeLast()
{
    millisecondsPerLine = 4;
    QSignalSpy finished(runner.get(), &ScriptRunner::finished);
    runner->run(slowScript(100));
    runner->run({ "last" });
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
    QCOMPARE(evaluated, slowScript(100) << "last");
}

QTEST_MAIN(ScriptRunnerTest)
#include "ScriptRunnerTest.moc"
