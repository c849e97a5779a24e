#pragma once

#include "InputBox.h"
#include "Parser.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

class QColor;

/// The calculator window: the history of evaluations above the input line,
/// the variables and functions panels, and the menus. It owns the engine.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

signals:
    /// Emitted after each successful evaluation, while the line still shows it.
    void expressionCalculated();

private slots:
    void onExpressionEntered();
    void onVariableClicked(QListWidgetItem* item);
    void onFunctionClicked(QListWidgetItem* item);
    void onHelpAbout();
    void onDeleteAllVariables();
    void onUnitConversion(const QString& conversion);

private:
    void initUi();
    void initMenu();
    void initUnitConversionMenu(QMenu* menu);
    void refreshVariablesList();
    QStringList variableEntries() const;
    void fillFunctionsList();
    void appendToHistory(const QString& text, const QColor& colour);
    void showFailure(const OrvaneEngine::Evaluation& failure);

    QWidget centralWidget;
    QVBoxLayout mainLayout;
    QHBoxLayout inputLayout;
    InputBox inputBox;
    QTextEdit historyBox;
    QPushButton calculateButton;
    QListWidget* variablesList = nullptr;
    QDockWidget variablesDock;
    QListWidget* functionsList = nullptr;
    QDockWidget functionsDock;
    QMenuBar mainMenu;
    OrvaneEngine::Parser parser;
};
