#pragma once

#include "HistoryView.h"
#include "InputBox.h"
#include "Parser.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

/// The calculator window: the history of evaluations above the input line
/// and its live result, the variables and functions panels, and the menus.
/// It owns the engine.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    /// Lines longer than this get no live result, so that typing never waits.
    static constexpr int longestPreviewedLine = 1000;

    MainWindow();

signals:
    /// Emitted after each successful evaluation, while the line still shows it.
    void expressionCalculated();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onExpressionEntered();
    void onLinesEntered(const QStringList& lines);
    void onInputChanged(const QString& text);
    void onExpressionChosen(const QString& expression);
    void onVariableClicked(QListWidgetItem* item);
    void onFunctionClicked(QListWidgetItem* item);
    void onVariablesMenuRequested(const QPoint& position);
    void onHelpAbout();
    void onDeleteAllVariables();
    void onDeleteAllFunctions();
    void onUnitConversion(const QString& conversion);

private:
    void initUi();
    void initPanels();
    void initMenu();
    void initAccessibility();
    void initUnitConversionMenu(QMenu* menu);
    void refreshVariablesList();
    void refreshFunctionsList();
    void showFailure(const OrvaneEngine::Evaluation& failure);
    void showReason(const QString& reason);

    // Parents before children: members are destroyed in reverse order, so a
    // widget goes before the dock or layout that holds it.
    QWidget centralWidget;
    QVBoxLayout mainLayout;
    QHBoxLayout inputLayout;
    HistoryView historyBox;
    InputBox inputBox;
    QPushButton calculateButton;
    QLabel liveResult;
    QLabel reasonLabel;
    QDockWidget variablesDock;
    QListWidget variablesList;
    QDockWidget functionsDock;
    QListWidget functionsList;
    QMenuBar mainMenu;
    OrvaneEngine::Parser parser;
    bool panelsSized = false;
};
