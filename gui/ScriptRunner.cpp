/*
 * Tracks a run by counting the lines handed to the evaluator against those returned or dropped.
 * run() raises the total, onLinesEvaluated() and stop() raise the other two counts, and whichever
 * finds them level calls finish().
 */
#include "ScriptRunner.h"

ScriptRunner::ScriptRunner(Evaluator* evaluator, QObject* parent)
    : QObject(parent)
    , evaluator(evaluator)
{
    progressDue.setSingleShot(true);
    progressDue.setInterval(blockingTime);
    connect(&progressDue, &QTimer::timeout, this, &ScriptRunner::showProgress);
    connect(evaluator, &Evaluator::linesEvaluated, this, &ScriptRunner::onLinesEvaluated,
        Qt::QueuedConnection);
}

void ScriptRunner::run(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    if (!isRunning()) {
        total = done = notReached = 0;
        runTime.start();
        progressDue.start();
    }
    // Lines added during a run extend it: 3 more after 5 make the total 8, while the clock keeps
    // its start.
    total += lines.size();
    evaluator->evaluate(lines);
    if (isPastBlockingTime())
        showProgress();
}

void ScriptRunner::stop()
{
    if (!isRunning())
        return;
    notReached += evaluator->stop();
    // With no line being evaluated, as behind a command, nothing more comes back.
    if (!isRunning())
        finish();
}

void ScriptRunner::onLinesEvaluated(
    const QList<EvaluatedLine>& lines, const ContextSnapshot& context)
{
    done += lines.size();
    emit sliceDone(lines, context);
    if (!isRunning())
        finish();
    else if (isPastBlockingTime())
        showProgress();
}

void ScriptRunner::showProgress()
{
    if (isRunning())
        emit progressed(done, total);
}

bool ScriptRunner::isPastBlockingTime() const
{
    return runTime.isValid() && runTime.elapsed() >= blockingTime.count();
}

void ScriptRunner::finish()
{
    progressDue.stop();
    runTime.invalidate();
    // Saved and reset before the signal, so that a receiver calling run() from finished() starts a
    // new run whose counts are not wiped.
    const qsizetype dropped = notReached;
    total = done = notReached = 0;
    emit finished(dropped);
}
