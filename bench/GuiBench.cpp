// Time from Return in the input line to a repainted window, on a fresh window
// and on one with a long history and many variables; a keystroke with its live
// result; and pasted scripts of growing length.

#include "MainWindow.h"
#include "ScriptRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

QLineEdit* inputOf(MainWindow& window)
{
    return window.findChild<QLineEdit*>("inputBox");
}

/// Evaluates a line through the input line as Return would, without key events.
void evaluate(MainWindow& window, const QString& line)
{
    inputOf(window)->setText(line);
    QMetaObject::invokeMethod(&window, "onExpressionEntered");
}

void BM_ReturnToRepaint(benchmark::State& state)
{
    const int earlierEvaluations = static_cast<int>(state.range(0));
    const int variables = static_cast<int>(state.range(1));
    MainWindow window;
    window.show();
    for (int k = 0; k < earlierEvaluations - variables; ++k)
        evaluate(window, QString("%1*2").arg(k));
    for (int k = 0; k < variables; ++k)
        evaluate(window, QString("v%1=%2/7").arg(k).arg(k));
    QApplication::processEvents();

    QLineEdit* input = inputOf(window);
    for (auto _ : state) {
        state.PauseTiming();
        input->setText("sqrt(2)*3+1");
        state.ResumeTiming();
        QTest::keyClick(input, Qt::Key_Return);
        window.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ReturnToRepaint)
    ->Args({ 0, 0 })
    ->Args({ 10000, 0 })
    ->Args({ 1000, 1000 })
    ->Args({ 10000, 1000 })
    ->ArgNames({ "history", "variables" })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

/// A window with the given number of variables, each with a value of 50 digits.
void fillVariables(MainWindow& window, int variables)
{
    for (int k = 0; k < variables; ++k)
        evaluate(window, QString("v%1=%2/7").arg(k).arg(k));
    QApplication::processEvents();
}

/// One keystroke in an ordinary line and its repaint, the live result included:
/// it evaluates the line on a copy of every variable.
void BM_KeystrokeWithLiveResult(benchmark::State& state)
{
    MainWindow window;
    window.show();
    fillVariables(window, static_cast<int>(state.range(0)));
    QLineEdit* input = inputOf(window);
    input->setText("sqrt(v1)*3+");
    input->setFocus();
    for (auto _ : state) {
        QTest::keyClick(input, Qt::Key_1);
        QTest::keyClick(input, Qt::Key_Backspace);
        window.repaint();
        QApplication::processEvents();
    }
    state.SetLabel("two keystrokes per iteration");
}
BENCHMARK(BM_KeystrokeWithLiveResult)
    ->Arg(0)
    ->Arg(1000)
    ->ArgName("variables")
    ->Unit(benchmark::kMillisecond);

/// Return on a 100,000-character line, to the repainted window.
void BM_ReturnOnALongLine(benchmark::State& state)
{
    MainWindow window;
    window.show();
    QLineEdit* input = inputOf(window);
    const QString line = QString("0+").repeated(49999) + "10";
    for (auto _ : state) {
        state.PauseTiming();
        input->setText(line);
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(input, Qt::Key_Return);
        window.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ReturnOnALongLine)->Unit(benchmark::kMillisecond)->Iterations(10);

/// A script of the given number of lines "vK=sqrt(K)*pi" pasted into the
/// input line, to its last line in the history and the panels; the cost per
/// line should not grow with the script.
void BM_PastedScript(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    QString script;
    for (int k = 1; k <= lines; ++k)
        script += QString("v%1=sqrt(%1)*pi\n").arg(k);
    for (auto _ : state) {
        state.PauseTiming();
        MainWindow window;
        window.show();
        QApplication::processEvents();
        QApplication::clipboard()->setText(script);
        auto* runner = window.findChild<ScriptRunner*>();
        QSignalSpy finished(runner, &ScriptRunner::finished);
        state.ResumeTiming();
        QTest::keyClick(inputOf(window), Qt::Key_V, Qt::ControlModifier);
        while (finished.isEmpty())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window.repaint();
        QApplication::processEvents();
    }
    state.counters["per line"] = benchmark::Counter(static_cast<double>(lines),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PastedScript)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->ArgName("lines")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
