/*
 * Carries one question at a time to the evaluator and passes its answer on as a signal. ask()
 * keeps the number preview() returns, and onPreviewed() drops an answer bearing any other. Running
 * out of patience ends in clear().
 */
#include "LivePreview.h"

#include "Evaluator.h"

LivePreview::LivePreview(Evaluator* evaluator, QObject* parent)
    : QObject(parent)
    , evaluator(evaluator)
{
    giveUp.setSingleShot(true);
    giveUp.setInterval(patience);
    connect(&giveUp, &QTimer::timeout, this, &LivePreview::clear);
    // Queued, so an answer is handled from the event loop, after ask() has stored the number it is
    // compared with.
    connect(
        evaluator, &Evaluator::previewed, this, &LivePreview::onPreviewed, Qt::QueuedConnection);
}

void LivePreview::ask(const QString& line)
{
    if (line.trimmed().isEmpty() || line.size() > longestLine) {
        clear();
        return;
    }
    emit shown(QString(), std::nullopt);
    awaited = evaluator->preview(line);
    giveUp.start();
}

void LivePreview::clear()
{
    giveUp.stop();
    if (awaited != 0)
        evaluator->cancelPreview();
    awaited = 0;
    emit shown(QString(), std::nullopt);
}

void LivePreview::onPreviewed(quint64 request, const EvaluatedLine& answer)
{
    if (request != awaited)
        return;
    giveUp.stop();
    awaited = 0;
    if (!answer.succeeded)
        emit shown(QString(), std::nullopt);
    else
        emit shown(
            "= " + answer.result, answer.defined ? std::nullopt : std::optional<int>(answer.radix));
}
