// The thread that owns the engine: work comes back in the order it was
// entered, a preview sees the context the lines before it leave, and each
// stop reaches only its own kind of work.

#include "Evaluator.h"
#include "SlowFunctions.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int longWait = 60000;

/// Every line the batches so far carried, in the order they came.
QList<EvaluatedLine> linesIn(const QSignalSpy& batches)
{
    QList<EvaluatedLine> lines;
    for (const QList<QVariant>& batch : batches)
        lines += batch.at(0).value<QList<EvaluatedLine>>();
    return lines;
}

/// What the outcome reads in the history: the result, or the failure.
QString outcome(const EvaluatedLine& line)
{
    return line.succeeded ? line.result : line.failure;
}

} // namespace

class EvaluatorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linesComeBackInOrder_data();
    void linesComeBackInOrder();
    void batchesCarryTheContext();
    void commandsComeAfterTheLinesBefore_data();
    void commandsComeAfterTheLinesBefore();
    void stopEndsTheLineAndDropsTheLinesWaiting();
    void finishedLinesComeBackWhileALongLineRuns();
    void previewSeesTheLinesEnteredBefore_data();
    void previewSeesTheLinesEnteredBefore();
    void newPreviewStopsTheOneRunning();
    void stoppingAPreviewNeverStopsALine();

private:
    /// Evaluates the lines and waits for all of them to come back.
    QList<EvaluatedLine> evaluateAll(const QStringList& lines);
    /// Asks for a preview and waits for its answer.
    QString previewOf(const QString& line);

    std::unique_ptr<Evaluator> evaluator;
};

void EvaluatorTest::init()
{
    evaluator = std::make_unique<Evaluator>();
}

void EvaluatorTest::cleanup()
{
    evaluator.reset();
}

QList<EvaluatedLine> EvaluatorTest::evaluateAll(const QStringList& lines)
{
    QSignalSpy batches(evaluator.get(), &Evaluator::linesEvaluated);
    evaluator->evaluate(lines);
    if (!QTest::qWaitFor([&] { return linesIn(batches).size() >= lines.size(); }, longWait))
        QTest::qFail("not every line came back", __FILE__, __LINE__);
    return linesIn(batches);
}

QString EvaluatorTest::previewOf(const QString& line)
{
    QSignalSpy answers(evaluator.get(), &Evaluator::previewed);
    const quint64 request = evaluator->preview(line);
    if (!QTest::qWaitFor([&] { return !answers.isEmpty(); }, longWait)
        || answers.first().at(0).value<quint64>() != request)
        return QStringLiteral("(no answer to the request)");
    return answers.first().at(1).value<EvaluatedLine>().result;
}

void EvaluatorTest::linesComeBackInOrder_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("outcomes");

    QTest::newRow("results") << QStringList { "2+2", "res*3", "sqrt(-4)" }
                             << QStringList { "4", "12", "2i" };
    QTest::newRow("a failure keeps the last result") << QStringList { "5", "1/0",
        "res" } << QStringList { "5", "division by zero at column 2", "5" };
    QTest::newRow("a definition, then a call")
        << QStringList { "f(x; y) = x*y", "f(6; 7)" } << QStringList { "f(x; y) = x*y", "42" };
}

void EvaluatorTest::linesComeBackInOrder()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, outcomes);

    const QList<EvaluatedLine> evaluated = evaluateAll(lines);
    QStringList read;
    for (qsizetype k = 0; k < evaluated.size(); ++k) {
        QCOMPARE(evaluated[k].line, lines[k]);
        read.append(outcome(evaluated[k]));
    }
    QCOMPARE(read, outcomes);
}

/// Each batch brings the variables, functions and last result its last line
/// left, and the whole value of the result, for copying.
void EvaluatorTest::batchesCarryTheContext()
{
    QSignalSpy batches(evaluator.get(), &Evaluator::linesEvaluated);
    evaluator->evaluate({ "third=1/3", "sq(x) = x^2" });
    QTRY_COMPARE(linesIn(batches).size(), 2);
    const auto context = batches.last().at(1).value<ContextSnapshot>();
    QCOMPARE(context->variables().size(), std::size_t(1));
    QVERIFY(context->findFunction(L"sq") != nullptr);
    const EvaluatedLine third = linesIn(batches).first();
    QCOMPARE(third.result, "0." + QString(50, '3'));
    QCOMPARE(third.fullResult, "0." + QString(OrvaneEngine::BigDecimal::workingPrecision, '3'));
    QVERIFY(!third.defined);
    QVERIFY(linesIn(batches).last().defined);
}

void EvaluatorTest::commandsComeAfterTheLinesBefore_data()
{
    QTest::addColumn<bool>("variables");
    QTest::addColumn<int>("variablesLeft");
    QTest::addColumn<int>("functionsLeft");

    QTest::newRow("delete all variables") << true << 0 << 1;
    QTest::newRow("delete all functions") << false << 1 << 0;
}

void EvaluatorTest::commandsComeAfterTheLinesBefore()
{
    QFETCH(bool, variables);
    QFETCH(int, variablesLeft);
    QFETCH(int, functionsLeft);

    QSignalSpy changes(evaluator.get(), &Evaluator::contextChanged);
    QSignalSpy batches(evaluator.get(), &Evaluator::linesEvaluated);
    evaluator->evaluate({ "a=2", "f(x) = x+a" });
    if (variables)
        evaluator->deleteAllVariables();
    else
        evaluator->deleteAllFunctions();
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(linesIn(batches).size(), 2);
    const auto context = changes.first().at(0).value<ContextSnapshot>();
    QCOMPARE(static_cast<int>(context->variables().size()), variablesLeft);
    QCOMPARE(static_cast<int>(context->functions().size()), functionsLeft);
    // The last result is neither a variable nor a function.
    QVERIFY(context->hasResult());
}

/// A stop ends the line being evaluated midway and drops the lines behind
/// it, but not the commands: those were asked for apart from the lines.
void EvaluatorTest::stopEndsTheLineAndDropsTheLinesWaiting()
{
    evaluateAll(doublingGammaFunctions() << "a=1");
    QSignalSpy batches(evaluator.get(), &Evaluator::linesEvaluated);
    QSignalSpy changes(evaluator.get(), &Evaluator::contextChanged);
    evaluator->evaluate({ "a=" + slowLine, "a=2", "a=3" });
    evaluator->deleteAllFunctions();
    evaluator->evaluate({ "a=4" });
    QTest::qWait(300); // time enough to start the slow line
    QCOMPARE(evaluator->stop(), qsizetype(3));
    QTRY_COMPARE_WITH_TIMEOUT(changes.count(), 1, longWait);
    const QList<EvaluatedLine> reached = linesIn(batches);
    QCOMPARE(reached.size(), 1);
    QVERIFY2(reached.first().failure.startsWith("stopped at column "),
        qPrintable(reached.first().failure));
    QVERIFY(changes.first().at(0).value<ContextSnapshot>()->functions().empty());
    // The stopped line assigned nothing, and the next line runs as usual.
    QCOMPARE(outcome(evaluateAll({ "a" }).first()), QString("1"));
}

/// Lines done before a long one are handed back while it runs, not held
/// until it ends: here they come, and the long line is still there to stop.
void EvaluatorTest::finishedLinesComeBackWhileALongLineRuns()
{
    evaluateAll(doublingGammaFunctions());
    QSignalSpy batches(evaluator.get(), &Evaluator::linesEvaluated);
    evaluator->evaluate({ "x=1", "2", "3", "4", "5", "x+5", slowerLine });
    QVERIFY(QTest::qWaitFor([&] { return !linesIn(batches).isEmpty(); }, longWait));
    QTRY_COMPARE_WITH_TIMEOUT(linesIn(batches).size(), 6, longWait);
    QCOMPARE(outcome(linesIn(batches).last()), QString("6"));
    QCOMPARE(evaluator->stop(), qsizetype(0));
    QTRY_COMPARE_WITH_TIMEOUT(linesIn(batches).size(), 7, longWait);
    const EvaluatedLine last = linesIn(batches).last();
    QVERIFY2(last.failure.startsWith("stopped at column "), qPrintable(last.failure));
    // The batch after the long line brings the variables the lines before it set.
    QCOMPARE(batches.last().at(1).value<ContextSnapshot>()->variables().size(), std::size_t(1));
}

void EvaluatorTest::previewSeesTheLinesEnteredBefore_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("quick line") << "a=2";
    QTest::newRow("slow line") << "a=2+0*g10(0.5)";
}

/// A preview asked for after a line waits for it, however long it takes.
void EvaluatorTest::previewSeesTheLinesEnteredBefore()
{
    QFETCH(QString, line);
    evaluateAll(doublingGammaFunctions() << "a=1");
    evaluator->evaluate({ line });
    QCOMPARE(previewOf("a*3"), QString("6"));
    // On a copy: the assignment in a preview stays there.
    QCOMPARE(previewOf("a=5"), QString("5"));
    QCOMPARE(previewOf("a"), QString("2"));
}

void EvaluatorTest::newPreviewStopsTheOneRunning()
{
    evaluateAll(doublingGammaFunctions());
    QSignalSpy answers(evaluator.get(), &Evaluator::previewed);
    const quint64 slow = evaluator->preview(slowLine);
    QTest::qWait(300); // time enough to start it
    const quint64 quick = evaluator->preview("2+2");
    QTRY_COMPARE_WITH_TIMEOUT(answers.count(), 2, longWait);
    // The slow one stopped midway, so it has no value.
    QCOMPARE(answers[0].at(0).value<quint64>(), slow);
    QVERIFY(!answers[0].at(1).value<EvaluatedLine>().succeeded);
    QCOMPARE(answers[1].at(0).value<quint64>(), quick);
    QCOMPARE(answers[1].at(1).value<EvaluatedLine>().result, QString("4"));
}

/// Lines and previews have their own stop flags: a preview stopped or
/// given up while a line runs leaves the line to end as it would.
void EvaluatorTest::stoppingAPreviewNeverStopsALine()
{
    evaluateAll(doublingGammaFunctions());
    QSignalSpy batches(evaluator.get(), &Evaluator::linesEvaluated);
    // Some 6,000 gamma functions: a fraction of a second.
    evaluator->evaluate({ "1+0*g11(0.5)" });
    evaluator->preview("2+2");
    QTest::qWait(100);
    evaluator->cancelPreview();
    evaluator->preview("3+3");
    evaluator->cancelPreview();
    QTRY_COMPARE_WITH_TIMEOUT(linesIn(batches).size(), 1, longWait);
    QCOMPARE(outcome(linesIn(batches).first()), QString("1"));
}

QTEST_MAIN(EvaluatorTest)
#include "EvaluatorTest.moc"
