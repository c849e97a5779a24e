#pragma once

#include "Evaluator.h"

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>

/// The window's side of the lines entered for evaluation, typed or pasted:
/// hands them to the evaluator after those still waiting, passes on each
/// batch of results as it arrives, says how far a run has got once it
/// outlasts the blocking time, and stops a run on request. A run lasts from
/// the first line entered while none was waiting until every line entered
/// since has come back or been dropped.
class ScriptRunner : public QObject {
    Q_OBJECT

public:
    /// How long a run goes without showing its progress: a line that takes
    /// longer is worth a word on how to stop it.
    static constexpr std::chrono::milliseconds blockingTime { 300 };

    explicit ScriptRunner(Evaluator* evaluator, QObject* parent = nullptr);

    /// Runs the lines, after those of a run still going.
    void run(const QStringList& lines);
    /// Stops the line being evaluated at its next step and drops the lines
    /// not yet reached; the run ends once the lines reached have come back.
    void stop();
    bool isRunning() const { return done + notReached < total; }

signals:
    /// Some lines came back, in order, with the context as the last left it.
    void sliceDone(const QList<EvaluatedLine>& lines, const ContextSnapshot& context);
    /// The run goes on past the blocking time: `done` of `total` lines so far.
    void progressed(qsizetype done, qsizetype total);
    /// The run ended, stopped with `notReached` lines dropped or (0) run to its end.
    void finished(qsizetype notReached);

private slots:
    void onLinesEvaluated(const QList<EvaluatedLine>& lines, const ContextSnapshot& context);
    void showProgress();

private:
    bool isPastBlockingTime() const;
    void finish();

    Evaluator* evaluator;
    qsizetype total = 0;
    qsizetype done = 0;
    qsizetype notReached = 0;
    QElapsedTimer runTime;
    QTimer progressDue;
};
