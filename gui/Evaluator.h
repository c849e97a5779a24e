#pragma once

#include "Parser.h"
#include "StopFlag.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

/// One entered line and what evaluating it gave, in the window's terms.
struct EvaluatedLine {
    QString line;
    /// The result at the shown digits, or the definition; empty after a failure.
    QString result;
    /// The last result with all its digits, for copying; the definition after
    /// a definition, empty after a failure and for a live result.
    QString fullResult;
    /// "reason at column N"; empty after a success.
    QString failure;
    /// The character (from 1) where the failure lies, and how many it concerns.
    qsizetype column = 0;
    qsizetype length = 0;
    bool succeeded = false;
    /// The line defined a function.
    bool defined = false;
    /// The base the result is written in, as the evaluation said.
    int radix = 10;
};

/// The variables, the user's functions and the last result as some work left
/// them: a copy the window's panels may read while the engine goes on.
using ContextSnapshot = std::shared_ptr<const OrvaneEngine::ParserContext>;

/// The thread that owns the engine and does all its work for the window:
/// entered lines, in the order entered, the commands that change the context
/// between them, and the live result of the line being typed whenever nothing
/// else waits. The worker hands every result to the thread this object lives
/// in, the window's, which emits the signals in the order the work was done
/// and never touches the parser. Lines and previews each have their own stop
/// flag, so that dropping a preview never stops a line.
class Evaluator final : public QThread {
    Q_OBJECT

public:
    /// Room for the parser's deepest nesting, whose every level takes a few
    /// kilobytes: 1000 calls take some 1.7 MiB in an optimised build, 2.4 MiB
    /// unoptimised and 5.7 MiB with the sanitizers, where a thread's default
    /// may be 512 KiB and a main thread's 8 MiB. Untouched pages cost nothing.
    static constexpr uint stackSize = 64 * 1024 * 1024;
    /// Lines are handed back in batches of about this much work, so that the
    /// window updates its history and panels once per batch, however long a
    /// script is, and still sees a slow script progress. A line finished
    /// while a long one runs is handed back once it has waited that long,
    /// within a check's interval more.
    static constexpr std::chrono::milliseconds batchTime { 50 };
    static constexpr std::chrono::milliseconds heldLinesCheck { 25 };
    /// While lines run, the context is copied for the panels before each
    /// line, so that lines handed back during a long one come with the
    /// context they left; but only once as much time as this many copies
    /// take has passed since the last, so that copying a large context
    /// costs at most about a tenth of the lines' time.
    static constexpr int snapshotSpacing = 10;

    explicit Evaluator(QObject* parent = nullptr);
    /// Stops whatever runs at its next step, waits for the thread to end and
    /// emits what it handed back meanwhile.
    ~Evaluator() override;

    /// Evaluates the lines after all the work entered before them.
    void evaluate(const QStringList& lines);
    /// Deletes the variables, after all the work entered before.
    void deleteAllVariables();
    /// Deletes the user's functions, after all the work entered before.
    void deleteAllFunctions();
    /// Puts back the variables, or the functions, that the last deletion of
    /// them took, except those of a name defined since.
    void restoreDeletedVariables();
    void restoreDeletedFunctions();
    /// Takes and gives angles in degrees, or in radians, from the work entered next on.
    void setAnglesInDegrees(bool inDegrees);
    /// Stops the line being evaluated at its next step and drops the lines
    /// waiting; the commands waiting still run. Gives how many lines it dropped.
    qsizetype stop();
    /// Asks what the line would give, on a copy of the context as the work
    /// entered before leaves it. Replaces a request not yet started and stops
    /// the one running; gives the number that previewed() will carry.
    quint64 preview(const QString& line);
    /// Drops the request not yet started and stops the one running.
    void cancelPreview();

signals:
    /// Some lines were evaluated, in order; the context is as the last left it.
    void linesEvaluated(const QList<EvaluatedLine>& lines, const ContextSnapshot& context);
    /// A command changed the context.
    void contextChanged(const ContextSnapshot& context);
    /// The live result asked for by the numbered request: what the line
    /// gives, a failure when it fails or was stopped.
    void previewed(quint64 request, const EvaluatedLine& answer);

protected:
    void run() override;

private:
    enum class Command {
        Evaluate,
        DeleteVariables,
        DeleteFunctions,
        RestoreVariables,
        RestoreFunctions,
        UseDegrees,
        UseRadians,
    };
    struct Job {
        Command command;
        QString line;
    };
    struct PreviewRequest {
        quint64 number;
        QString line;
    };
    /// One signal's worth of work done, waiting to be emitted in the owner's thread.
    struct Delivery {
        enum class Kind { Lines, Context, Preview } kind;
        QList<EvaluatedLine> lines {};
        ContextSnapshot context {};
        quint64 request = 0;
        EvaluatedLine answer {};
    };

    void enqueue(Job job);
    bool hasWork() const;
    bool nextIsLine() const;
    void runLines(QMutexLocker<QMutex>& lock);
    void runCommand(QMutexLocker<QMutex>& lock);
    void runPreview(QMutexLocker<QMutex>& lock);
    EvaluatedLine evaluateLine(const QString& line);
    ContextSnapshot snapshot() const;
    /// Called with the lock held.
    void keepSnapshot(QMutexLocker<QMutex>& lock);
    void closeBatch(QMutexLocker<QMutex>& lock);
    void post(Delivery delivery);
    bool linesInFlight() const;
    /// In the owner's thread: emits what the worker handed over, and the
    /// lines that have waited a batch's time behind a long line.
    void deliver();
    void deliverHeldLines();

    /// Touched by the worker thread alone once it has started.
    OrvaneEngine::Parser parser;
    /// What the last deletions took, for restoring.
    OrvaneEngine::ParserContext::Variables deletedVariables;
    OrvaneEngine::ParserContext::Functions deletedFunctions;

    /// The rest is shared with the window's thread, under the mutex; the
    /// flags are raised from that thread and lowered, under the mutex, by the
    /// worker as it starts the next job of their kind, so that a stop never
    /// goes astray between two jobs.
    QMutex mutex;
    QWaitCondition workArrived;
    std::deque<Job> jobs;
    std::optional<PreviewRequest> waitingPreview;
    quint64 lastPreview = 0;
    bool quitting = false;
    OrvaneEngine::StopFlag lineStop;
    OrvaneEngine::StopFlag previewStop;
    /// What is done and not yet emitted, in order.
    std::deque<Delivery> deliveries;
    /// The batch of lines being filled, since when its first line waits, and
    /// the latest copy of the context, with when it was made.
    QList<EvaluatedLine> openBatch;
    QElapsedTimer openBatchAge;
    ContextSnapshot latestContext;
    QElapsedTimer latestContextAge;
    qint64 snapshotCost = 0;
    bool evaluatingLine = false;

    /// In the owner's thread: hands back lines held behind a long one.
    QTimer heldLines;
};
