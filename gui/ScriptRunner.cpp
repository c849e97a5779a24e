#include "ScriptRunner.h"

#include <QElapsedTimer>

#include <utility>

ScriptRunner::ScriptRunner(Step step, QObject* parent)
    : QObject(parent)
    , step(std::move(step))
{
    nextSlice.setSingleShot(true);
    nextSlice.setInterval(0);
    connect(&nextSlice, &QTimer::timeout, this, [this] { runFor(sliceTime); });
}

void ScriptRunner::run(const QStringList& script)
{
    const bool wasRunning = isRunning();
    lines += script;
    if (!wasRunning)
        runFor(blockingTime);
}

void ScriptRunner::stop()
{
    if (isRunning())
        finish(lines.size() - next);
}

/// Evaluates lines until the budget is spent, at least one; then the event
/// loop gets its turn before the next slice.
void ScriptRunner::runFor(std::chrono::milliseconds budget)
{
    QElapsedTimer clock;
    clock.start();
    do
        step(lines.at(next++));
    while (isRunning() && clock.elapsed() < budget.count());
    emit sliceDone();
    if (!isRunning()) {
        finish(0);
        return;
    }
    emit progressed(next, lines.size());
    nextSlice.start();
}

void ScriptRunner::finish(qsizetype notReached)
{
    nextSlice.stop();
    lines.clear();
    next = 0;
    emit finished(notReached);
}
