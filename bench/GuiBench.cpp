// Time from Return in the input line to a repainted window, on a fresh window
// and on one with a long history and many variables.

#include "MainWindow.h"

#include <QApplication>
#include <QLineEdit>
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
