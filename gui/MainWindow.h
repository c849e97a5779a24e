#pragma once

#include "HistoryView.h"
#include "Parser.h"

#include <QList>
#include <QMainWindow>

#include <optional>

class ElidedLabel;
class FunctionsPanel;
class InputBox;
class QDockWidget;
class QPushButton;
class QShortcut;
class ScriptRunner;
class VariablesPanel;

/// The calculator window: the history of evaluations above the input line
/// and its live result, the variables and functions panels, and the menus.
/// It owns the engine.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    /// Lines longer than this get no live result, so that typing never waits.
    static constexpr int longestPreviewedLine = 1000;
    /// The size the window opens at where the screen has room for it.
    static constexpr QSize startSize { 750, 550 };
    static constexpr QSize smallestSize { 500, 350 };

    MainWindow();

signals:
    /// Emitted after each successful evaluation of the input line, while the
    /// line still shows it.
    void expressionCalculated();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onExpressionEntered();
    void onLinesEntered(const QStringList& lines);
    void onInputChanged(const QString& text);
    void onExpressionChosen(const QString& expression);
    void onVariableChosen(const QString& name);
    void onFunctionChosen(const QString& name);
    void onHelpAbout();
    void onDeleteAllVariables();
    void onDeleteAllFunctions();
    void onUnitConversion(const QString& conversion);
    void onScriptProgressed(qsizetype done, qsizetype total);
    void onScriptFinished(qsizetype notReached);

private:
    /// A line of a script that failed, kept to be shown when the script ends.
    struct Failure {
        QString line;
        OrvaneEngine::Evaluation evaluation;
    };

    void initUi();
    void initPanels();
    void initMenu();
    void initAccessibility();
    void fitToScreen();
    void sizePanels();
    OrvaneEngine::Evaluation evaluate(const QString& line);
    void evaluateScriptLine(const QString& line);
    void showEvaluated();
    void refreshVariablesList();
    void refreshFunctionsList();
    void selectFailure(const QString& line, const OrvaneEngine::Evaluation& failure);
    void showReason(const QString& reason);
    void setScriptRunning(bool running);

    HistoryView* historyBox;
    InputBox* inputBox;
    QPushButton* calculateButton;
    ElidedLabel* liveResult;
    ElidedLabel* reasonLabel;
    QDockWidget* variablesDock;
    VariablesPanel* variablesList;
    QDockWidget* functionsDock;
    FunctionsPanel* functionsList;
    ScriptRunner* script;
    QShortcut* stopScript;
    OrvaneEngine::Parser parser;

    /// Evaluated lines not yet in the history, and what they changed.
    QList<HistoryEntry> unshown;
    bool variablesChanged = false;
    bool functionsChanged = false;
    std::optional<Failure> lastScriptFailure;
    bool panelsSized = false;
};
