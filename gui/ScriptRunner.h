#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>

/// Runs pasted lines one after another: at once while the script is short,
/// then in slices with the event loop between them, so that the window keeps
/// repainting and the script can be stopped. The caller refreshes what shows
/// the lines' effects once per slice, which keeps a long script linear.
class ScriptRunner : public QObject {
    Q_OBJECT

public:
    /// How long a script may hold the window before the rest runs in slices.
    static constexpr std::chrono::milliseconds blockingTime { 300 };
    /// How long each later slice runs between two repaints.
    static constexpr std::chrono::milliseconds sliceTime { 50 };

    using Step = std::function<void(const QString& line)>;

    explicit ScriptRunner(Step step, QObject* parent = nullptr);

    /// Runs the lines, after those of a script still running.
    void run(const QStringList& lines);
    /// Stops before the next line; the lines not reached are dropped.
    void stop();
    bool isRunning() const { return next < lines.size(); }

signals:
    /// Some lines were evaluated since the last signal.
    void sliceDone();
    /// The script runs on past the blocking time: `done` of `total` lines so far.
    void progressed(qsizetype done, qsizetype total);
    /// The script ended, stopped with `notReached` lines left or (0) run to its end.
    void finished(qsizetype notReached);

private:
    void runFor(std::chrono::milliseconds budget);
    void finish(qsizetype notReached);

    Step step;
    QStringList lines;
    qsizetype next = 0;
    QTimer nextSlice;
};
