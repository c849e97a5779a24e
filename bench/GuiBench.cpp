// Time from Return in the input line to its result in a repainted window, on
// a fresh window and on one with a long history and many variables; a
// keystroke with its live result; a keystroke while a slow line is evaluated;
// and pasted scripts of growing length.

#include "InputBox.h"
#include "LivePreview.h"
#include "MainWindow.h"
#include "PaintCounter.h"
#include "ScriptRunner.h"
#include "SlowFunctions.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

InputBox* inputOf(MainWindow& window)
{
    return window.findChild<InputBox*>("inputBox");
}

ScriptRunner* runnerOf(MainWindow& window)
{
    return window.findChild<ScriptRunner*>();
}

/// Runs the event loop until the condition holds.
template <typename Condition> void waitUntil(Condition condition)
{
    while (!condition())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

/// Enters the lines as a paste would, without the clipboard, and waits for
/// all of them to come back.
void evaluate(MainWindow& window, const QStringList& lines)
{
    emit inputOf(window)->linesEntered(lines);
    waitUntil([&] { return !runnerOf(window)->isRunning(); });
}

/// Return, to the line's result in the repainted window.
void returnToRepaint(MainWindow& window)
{
    QTest::keyClick(inputOf(window), Qt::Key_Return);
    waitUntil([&] { return !runnerOf(window)->isRunning(); });
    window.repaint();
    QApplication::processEvents();
}

void BM_ReturnToRepaint(benchmark::State& state)
{
    const int earlierEvaluations = static_cast<int>(state.range(0));
    const int variables = static_cast<int>(state.range(1));
    MainWindow window;
    window.show();
    QStringList lines;
    for (int k = 0; k < earlierEvaluations - variables; ++k)
        lines.append(QString("%1*2").arg(k));
    for (int k = 0; k < variables; ++k)
        lines.append(QString("v%1=%2/7").arg(k).arg(k));
    if (!lines.isEmpty())
        evaluate(window, lines);
    QApplication::processEvents();

    InputBox* input = inputOf(window);
    for (auto _ : state) {
        state.PauseTiming();
        input->setText("sqrt(2)*3+1");
        state.ResumeTiming();
        returnToRepaint(window);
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
    QStringList lines;
    for (int k = 0; k < variables; ++k)
        lines.append(QString("v%1=%2/7").arg(k).arg(k));
    if (!lines.isEmpty())
        evaluate(window, lines);
    QApplication::processEvents();
}

/// A keystroke, to the repainted window with the line's live result: it
/// evaluates the line on a copy of every variable. The live result empties
/// as the line changes, then shows the answer (nothing for a failing line).
void keystrokeToLiveResult(MainWindow& window, Qt::Key key)
{
    QSignalSpy shown(window.findChild<LivePreview*>(), &LivePreview::shown);
    QTest::keyClick(inputOf(window), key);
    waitUntil([&] { return shown.count() >= 2; });
    window.repaint();
    QApplication::processEvents();
}

/// One keystroke in an ordinary line and its repaint, the live result included.
void BM_KeystrokeWithLiveResult(benchmark::State& state)
{
    MainWindow window;
    window.show();
    fillVariables(window, static_cast<int>(state.range(0)));
    InputBox* input = inputOf(window);
    input->setText("sqrt(v1)*3+");
    input->setFocus();
    for (auto _ : state) {
        keystrokeToLiveResult(window, Qt::Key_1);
        keystrokeToLiveResult(window, Qt::Key_Backspace);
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
    InputBox* input = inputOf(window);
    const QString line = QString("0+").repeated(49999) + "10";
    for (auto _ : state) {
        state.PauseTiming();
        input->setText(line);
        QApplication::processEvents();
        state.ResumeTiming();
        returnToRepaint(window);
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
        QSignalSpy finished(runnerOf(window), &ScriptRunner::finished);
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

/// Enters a line of many seconds' work and waits until it is well under way.
void startSlowLine(MainWindow& window)
{
    InputBox* input = inputOf(window);
    input->setText(slowerLine);
    QTest::keyClick(input, Qt::Key_Return);
    QTest::qWait(100);
}

/// A keystroke in the input line while the evaluator's thread is busy with a
/// slow line, to the changed text and the line repainted: what typing feels
/// like while a line runs. Both cores may be busy, the other with the line.
void BM_KeystrokeWhileEvaluating(benchmark::State& state)
{
    MainWindow window;
    window.show();
    evaluate(window, doublingGammaFunctions());
    InputBox* input = inputOf(window);
    input->setFocus();
    startSlowLine(window);
    PaintCounter counter(input);
    long keystrokes = 0;
    long whileEvaluating = 0;
    for (auto _ : state) {
        if (!runnerOf(window)->isRunning()) {
            state.PauseTiming();
            startSlowLine(window);
            state.ResumeTiming();
        }
        const bool typing = keystrokes % 2 == 0;
        const QString before = input->text();
        QTest::keyClick(input, typing ? Qt::Key_1 : Qt::Key_Backspace);
        QApplication::processEvents();
        if (input->text() == before)
            state.SkipWithError("the keystroke did not reach the line");
        ++keystrokes;
        whileEvaluating += runnerOf(window)->isRunning() ? 1 : 0;
    }
    state.counters["paints per keystroke"] = benchmark::Counter(
        static_cast<double>(counter.paints) / static_cast<double>(std::max(keystrokes, 1L)));
    state.counters["while evaluating"] = benchmark::Counter(
        static_cast<double>(whileEvaluating) / static_cast<double>(std::max(keystrokes, 1L)));
    runnerOf(window)->stop();
}
BENCHMARK(BM_KeystrokeWhileEvaluating)->Unit(benchmark::kMicrosecond)->Iterations(2000);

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
