#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

class Evaluator;
struct EvaluatedLine;

/// The live result of the line being typed: asks the evaluator what the line
/// would give and shows the answer when it comes. Showing a value for a line
/// that has changed since would mislead, so a new line drops the question
/// before; a line whose answer takes longer than the patience would not keep
/// up with typing, so its question is dropped too, and nothing shows.
class LivePreview : public QObject {
    Q_OBJECT

public:
    /// How long an answer may take before it is given up.
    static constexpr std::chrono::milliseconds patience { 200 };
    /// Longer lines get no live result: they are pasted, not typed.
    static constexpr int longestLine = 1000;

    explicit LivePreview(Evaluator* evaluator, QObject* parent = nullptr);

    /// Shows nothing until the line's answer comes; a blank or overlong line gets none.
    void ask(const QString& line);
    /// Shows nothing, and drops the question open.
    void clear();

signals:
    /// What the live result reads now: "= value", with the base the value is
    /// written in; "= definition" or nothing, with no base.
    void shown(const QString& text, std::optional<int> valueRadix);

private slots:
    void onPreviewed(quint64 request, const EvaluatedLine& answer);

private:
    Evaluator* evaluator;
    /// The request whose answer would show; 0 while none is open.
    quint64 awaited = 0;
    QTimer giveUp;
};
