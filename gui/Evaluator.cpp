#include "Evaluator.h"

#include <QElapsedTimer>

#include <algorithm>
#include <utility>

namespace {

/// The stored value with all its digits, for copying.
QString fullText(const OrvaneEngine::BigComplex& value)
{
    OrvaneEngine::BigComplexFormat format;
    format.precision = OrvaneEngine::BigDecimal::workingPrecision;
    return QString::fromStdWString(value.toWideString(format));
}

/// What the evaluation of the line gave, all but its full result.
EvaluatedLine evaluatedLine(const QString& line, const OrvaneEngine::Evaluation& evaluation)
{
    EvaluatedLine evaluated;
    evaluated.line = line;
    if (!evaluation.succeeded()) {
        evaluated.failure = QString::fromStdWString(evaluation.failureText());
        evaluated.column = static_cast<qsizetype>(evaluation.column);
        evaluated.length = static_cast<qsizetype>(evaluation.length);
        return evaluated;
    }
    evaluated.succeeded = true;
    evaluated.defined = evaluation.defined;
    evaluated.radix = evaluation.radix;
    evaluated.result = QString::fromStdWString(evaluation.result);
    return evaluated;
}

} // namespace

Evaluator::Evaluator(QObject* parent)
    : QThread(parent)
{
    setStackSize(stackSize);
    start();
}

Evaluator::~Evaluator()
{
    {
        const QMutexLocker lock(&mutex);
        quitting = true;
        lineStop.raise();
        previewStop.raise();
        workArrived.wakeOne();
    }
    wait();
}

void Evaluator::evaluate(const QStringList& lines)
{
    for (const QString& line : lines)
        enqueue({ Command::Evaluate, line });
}

void Evaluator::deleteAllVariables()
{
    enqueue({ Command::DeleteVariables, QString() });
}

void Evaluator::deleteAllFunctions()
{
    enqueue({ Command::DeleteFunctions, QString() });
}

void Evaluator::restoreDeletedVariables()
{
    enqueue({ Command::RestoreVariables, QString() });
}

void Evaluator::restoreDeletedFunctions()
{
    enqueue({ Command::RestoreFunctions, QString() });
}

void Evaluator::setAnglesInDegrees(bool inDegrees)
{
    enqueue({ inDegrees ? Command::UseDegrees : Command::UseRadians, QString() });
}

/// Queues the job; a preview running would only hold it up, so it stops.
void Evaluator::enqueue(Job job)
{
    const QMutexLocker lock(&mutex);
    jobs.push_back(std::move(job));
    previewStop.raise();
    workArrived.wakeOne();
}

qsizetype Evaluator::stop()
{
    const QMutexLocker lock(&mutex);
    lineStop.raise();
    return static_cast<qsizetype>(
        std::erase_if(jobs, [](const Job& job) { return job.command == Command::Evaluate; }));
}

quint64 Evaluator::preview(const QString& line)
{
    const QMutexLocker lock(&mutex);
    previewStop.raise();
    waitingPreview = PreviewRequest { ++lastPreview, line };
    workArrived.wakeOne();
    return lastPreview;
}

void Evaluator::cancelPreview()
{
    const QMutexLocker lock(&mutex);
    previewStop.raise();
    waitingPreview.reset();
}

/// Jobs in the order they came; a preview only when no job waits, so that it
/// sees the context as every line entered before it leaves it.
void Evaluator::run()
{
    QMutexLocker lock(&mutex);
    for (;;) {
        while (!quitting && !hasWork())
            workArrived.wait(&mutex);
        if (quitting)
            return;
        if (nextIsLine())
            runLines(lock);
        else if (!jobs.empty())
            runCommand(lock);
        else
            runPreview(lock);
    }
}

bool Evaluator::hasWork() const
{
    return !jobs.empty() || waitingPreview.has_value();
}

bool Evaluator::nextIsLine() const
{
    return !jobs.empty() && jobs.front().command == Command::Evaluate;
}

/// Evaluates the lines at the head of the queue for up to a batch's time, at
/// least one, and hands them back together. Called and returns with the lock held.
void Evaluator::runLines(QMutexLocker<QMutex>& lock)
{
    QList<EvaluatedLine> batch;
    QElapsedTimer clock;
    clock.start();
    do {
        const QString line = std::move(jobs.front().line);
        jobs.pop_front();
        lineStop.lower();
        lock.unlock();
        batch.append(evaluateLine(line));
        lock.relock();
    } while (!quitting && nextIsLine() && clock.elapsed() < batchTime.count());
    lock.unlock();
    emit linesEvaluated(batch, snapshot());
    lock.relock();
}

/// Called and returns with the lock held.
void Evaluator::runCommand(QMutexLocker<QMutex>& lock)
{
    const Command command = jobs.front().command;
    jobs.pop_front();
    lock.unlock();
    OrvaneEngine::ParserContext& context = parser.context();
    switch (command) {
    case Command::DeleteVariables:
        deletedVariables = context.takeAllVariables();
        break;
    case Command::DeleteFunctions:
        deletedFunctions = context.takeAllFunctions();
        break;
    case Command::RestoreVariables:
        context.restoreVariables(deletedVariables);
        break;
    case Command::RestoreFunctions:
        context.restoreFunctions(deletedFunctions);
        break;
    case Command::UseDegrees:
    case Command::UseRadians:
        context.setAnglesInDegrees(command == Command::UseDegrees);
        break;
    case Command::Evaluate:
        break;
    }
    emit contextChanged(snapshot());
    lock.relock();
}

/// Called and returns with the lock held.
void Evaluator::runPreview(QMutexLocker<QMutex>& lock)
{
    const PreviewRequest request = std::move(*waitingPreview);
    waitingPreview.reset();
    previewStop.lower();
    lock.unlock();
    const OrvaneEngine::Evaluation evaluation
        = parser.preview(request.line.toStdWString(), &previewStop);
    emit previewed(request.number, evaluatedLine(request.line, evaluation));
    lock.relock();
}

EvaluatedLine Evaluator::evaluateLine(const QString& line)
{
    const OrvaneEngine::Evaluation evaluation = parser.evaluate(line.toStdWString(), &lineStop);
    EvaluatedLine evaluated = evaluatedLine(line, evaluation);
    if (evaluated.succeeded)
        evaluated.fullResult
            = evaluation.defined ? evaluated.result : fullText(parser.context().getResult());
    return evaluated;
}

ContextSnapshot Evaluator::snapshot() const
{
    return std::make_shared<const OrvaneEngine::ParserContext>(parser.context());
}
