#include "Evaluator.h"

#include "Constants.h"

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
    , latestContext(snapshot())
{
    latestContextAge.start();
    heldLines.setInterval(heldLinesCheck);
    connect(&heldLines, &QTimer::timeout, this, &Evaluator::deliverHeldLines);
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
    // The line the stop ended is handed back still, to whoever listens yet.
    deliver();
}

void Evaluator::evaluate(const QStringList& lines)
{
    for (const QString& line : lines)
        enqueue({ Command::Evaluate, line });
    if (!lines.isEmpty() && !heldLines.isActive())
        heldLines.start();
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
        if (quitting) {
            OrvaneEngine::releaseThreadConstants();
            return;
        }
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
/// least one, and hands them back together; the lines of a batch not yet
/// handed back wait in openBatch, where the owner's thread may take them
/// while a long line runs. Called and returns with the lock held.
void Evaluator::runLines(QMutexLocker<QMutex>& lock)
{
    for (;;) {
        const QString line = std::move(jobs.front().line);
        jobs.pop_front();
        lineStop.lower();
        evaluatingLine = true;
        lock.unlock();
        EvaluatedLine evaluated = evaluateLine(line);
        lock.relock();
        evaluatingLine = false;
        if (openBatch.isEmpty())
            openBatchAge.start();
        openBatch.append(std::move(evaluated));
        if (quitting || !nextIsLine() || openBatchAge.elapsed() >= batchTime.count())
            break;
        // The next line may be long: the lines before it will be handed back
        // meanwhile, with a copy of the context as recent as costs allow.
        if (latestContextAge.nsecsElapsed() >= snapshotSpacing * snapshotCost)
            keepSnapshot(lock);
    }
    closeBatch(lock);
}

/// Copies the context as the worker has left it. Called and returns with the lock held.
void Evaluator::keepSnapshot(QMutexLocker<QMutex>& lock)
{
    lock.unlock();
    QElapsedTimer clock;
    clock.start();
    ContextSnapshot copy = snapshot();
    const qint64 cost = clock.nsecsElapsed();
    lock.relock();
    latestContext = std::move(copy);
    latestContextAge.start();
    snapshotCost = cost;
}

/// Hands back the open batch with the context as its last line left it; the
/// owner's thread may have taken its lines already, and the batch then only
/// brings the context up to date. Called and returns with the lock held.
void Evaluator::closeBatch(QMutexLocker<QMutex>& lock)
{
    keepSnapshot(lock);
    post({ .kind = Delivery::Kind::Lines,
        .lines = std::exchange(openBatch, {}),
        .context = latestContext });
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
    lock.relock();
    keepSnapshot(lock);
    post({ .kind = Delivery::Kind::Context, .context = latestContext });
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
    EvaluatedLine answer = evaluatedLine(request.line, evaluation);
    lock.relock();
    post({ .kind = Delivery::Kind::Preview,
        .request = request.number,
        .answer = std::move(answer) });
}

/// Queues the delivery for the owner's thread, and wakes that thread for
/// the first one waiting. Called with the lock held.
void Evaluator::post(Delivery delivery)
{
    deliveries.push_back(std::move(delivery));
    if (deliveries.size() == 1)
        QMetaObject::invokeMethod(this, &Evaluator::deliver, Qt::QueuedConnection);
}

/// Called with the lock held.
bool Evaluator::linesInFlight() const
{
    return evaluatingLine || !openBatch.isEmpty() || std::ranges::any_of(jobs, [](const Job& job) {
        return job.command == Command::Evaluate;
    });
}

void Evaluator::deliver()
{
    std::deque<Delivery> ready;
    {
        const QMutexLocker lock(&mutex);
        ready.swap(deliveries);
    }
    for (const Delivery& delivery : ready) {
        switch (delivery.kind) {
        case Delivery::Kind::Lines:
            emit linesEvaluated(delivery.lines, delivery.context);
            break;
        case Delivery::Kind::Context:
            emit contextChanged(delivery.context);
            break;
        case Delivery::Kind::Preview:
            emit previewed(delivery.request, delivery.answer);
            break;
        }
    }
}

/// The lines that have waited a batch's time behind a long line go now, with
/// the latest copy of the context; the batch that ends after the long line
/// brings the context up to date.
void Evaluator::deliverHeldLines()
{
    {
        const QMutexLocker lock(&mutex);
        if (!openBatch.isEmpty() && openBatchAge.elapsed() >= batchTime.count())
            deliveries.push_back({ .kind = Delivery::Kind::Lines,
                .lines = std::exchange(openBatch, {}),
                .context = latestContext });
        if (!linesInFlight())
            heldLines.stop();
    }
    deliver();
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
