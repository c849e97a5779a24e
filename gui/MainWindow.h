#pragma once

#include "Evaluator.h"
#include "HistoryView.h"

#include <QList>
#include <QMainWindow>

#include <optional>

class ElidedLabel;
class FunctionsPanel;
class InputBox;
class LanguageGuide;
class LivePreview;
class QAction;
class QDockWidget;
class QLabel;
class QPushButton;
class QShortcut;
class ScriptRunner;
class VariablesPanel;

/// The calculator window: the history of evaluations above the input line
/// and its live result, the variables and functions panels, and the menus.
/// The engine lives on its evaluator's thread: the window only sends it what
/// was entered and shows what comes back, so it stays live while lines run.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    /// The size the window opens at where the screen has room for it.
    static constexpr QSize startSize { 750, 550 };
    static constexpr QSize smallestSize { 500, 350 };
    /// How long the status bar says how to undo a destructive command, in milliseconds.
    static constexpr int undoHintTime = 15000;

    MainWindow();

    /// Writes the history as plain text to the file, whole or not at all;
    /// on failure gives false and sets the reason.
    bool saveHistory(const QString& path, QString& reason) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onLinesEntered(const QStringList& lines);
    void onLinesEvaluated(const QList<EvaluatedLine>& lines, const ContextSnapshot& context);
    void onInputChanged();
    void onExpressionChosen(const QString& expression);
    void typeIntoInput(const QString& text);
    void onFunctionChosen(const QString& name);
    void onHelpKeyboardShortcuts();
    void onHelpAbout();
    void onDeleteAllVariables();
    void onDeleteAllFunctions();
    void onAnglesInDegrees(bool inDegrees);
    void onClearHistory();
    void onSaveHistory();
    void undo();
    void onScriptProgressed(qsizetype done, qsizetype total);
    void onScriptFinished(qsizetype notReached);

private:
    void initUi();
    void initPanels();
    void initGuide();
    void initMenu();
    void initAccessibility();
    void fitToScreen();
    void sizePanels();
    void initEvaluation();
    void showFailure(const EvaluatedLine& failure);
    void refreshPanels(const OrvaneEngine::ParserContext& context);
    void refreshVariablesList(const OrvaneEngine::ParserContext& context);
    void refreshFunctionsList(const OrvaneEngine::ParserContext& context);
    void selectFailure(const EvaluatedLine& failure);
    void showReason(const QString& reason);
    void askPreview();
    void subdueLiveResult();
    /// What the last destructive command took, which undo() gives back.
    enum class Undoable { Nothing, ClearedHistory, DeletedVariables, DeletedFunctions };
    void offerUndo(Undoable what, const QString& undoText, const QString& done);

    HistoryView* historyBox;
    InputBox* inputBox;
    QPushButton* calculateButton;
    ElidedLabel* liveResult;
    ElidedLabel* reasonLabel;
    QLabel* angleUnitLabel;
    QDockWidget* variablesDock;
    VariablesPanel* variablesList;
    QDockWidget* functionsDock;
    FunctionsPanel* functionsList;
    LanguageGuide* guide;
    Evaluator* evaluator;
    ScriptRunner* script;
    LivePreview* preview;
    QShortcut* stopScript;

    /// The last line of the run so far, when it failed: shown when the run
    /// ends. Each line that comes back sets or clears it, so no run sees another's.
    std::optional<EvaluatedLine> lastScriptFailure;
    bool panelsSized = false;
    Undoable pendingUndo = Undoable::Nothing;
    QList<HistoryEntry> clearedHistory;
    QAction* undoAction;
};
