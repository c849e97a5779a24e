#include "MainWindow.h"

#include "AboutBox.h"
#include "BuiltinFunctions.h"
#include "ReservedNames.h"

#include <QColor>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace {

const QString indent = QStringLiteral("    ");

/// A value as the user sees it: 50 significant digits, letter i.
QString displayText(const OrvaneEngine::BigComplex& value)
{
    return QString::fromStdWString(value.toWideString(OrvaneEngine::BigComplexFormat()));
}

/// A panel entry "name = value", or "name = Error" for a value that cannot be
/// written at 50 digits (one that rounds beyond the largest exponent).
QString variableEntry(const QString& name, const OrvaneEngine::BigComplex& value)
{
    try {
        return name + " = " + displayText(value);
    } catch (const std::exception&) {
        return name + " = " + MainWindow::tr("Error");
    }
}

/// Where the given number of characters (code points) ends in a QString's UTF-16 units.
int utf16Index(const QString& text, std::size_t characters)
{
    int index = 0;
    for (std::size_t counted = 0; counted < characters && index < text.size(); ++counted)
        index += text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    return index;
}

QFont withPixelSize(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

MainWindow::MainWindow()
    : variablesDock(tr("Variables"), this)
    , functionsDock(tr("Functions"), this)
{
    initUi();
    initMenu();
    refreshVariablesList();
    fillFunctionsList();
}

MainWindow::~MainWindow()
{
    delete variablesList;
    delete functionsList;
}

void MainWindow::initUi()
{
    variablesList = new QListWidget;
    functionsList = new QListWidget;
    // Names let tests and accessibility tools find the parts of the window.
    inputBox.setObjectName("inputBox");
    historyBox.setObjectName("historyBox");
    calculateButton.setObjectName("calculateButton");
    variablesList->setObjectName("variablesList");
    functionsList->setObjectName("functionsList");
    variablesDock.setObjectName("variablesDock");
    functionsDock.setObjectName("functionsDock");
    // The reason for a failed evaluation is shown here.
    statusBar()->setObjectName("statusBar");

    setWindowTitle(tr("Orvane"));
    setMinimumSize(500, 350);
    resize(750, 550);
    setCentralWidget(&centralWidget);
    historyBox.setFont(withPixelSize(historyBox.font(), 12));
    historyBox.setReadOnly(true);
    inputBox.setFont(withPixelSize(inputBox.font(), 16));
    calculateButton.setFont(withPixelSize(calculateButton.font(), 14));
    calculateButton.setText(tr("OK"));
    calculateButton.setFixedWidth(30);
    inputLayout.addWidget(&inputBox);
    inputLayout.addWidget(&calculateButton);
    variablesDock.setWidget(variablesList);
    functionsDock.setWidget(functionsList);
    mainLayout.addWidget(&historyBox);
    mainLayout.addLayout(&inputLayout);
    addDockWidget(Qt::RightDockWidgetArea, &variablesDock);
    tabifyDockWidget(&variablesDock, &functionsDock);
    variablesDock.raise();
    centralWidget.setLayout(&mainLayout);

    connect(this, &MainWindow::expressionCalculated, &inputBox, &InputBox::addTextToHistory);
    connect(&calculateButton, &QPushButton::clicked, this, &MainWindow::onExpressionEntered);
    connect(&inputBox, &QLineEdit::returnPressed, this, &MainWindow::onExpressionEntered);
    connect(variablesList, &QListWidget::itemActivated, this, &MainWindow::onVariableClicked);
    connect(functionsList, &QListWidget::itemActivated, this, &MainWindow::onFunctionClicked);
    inputBox.setFocus();
}

/// Evaluates the input line and writes it and its outcome into the history.
void MainWindow::onExpressionEntered()
{
    if (inputBox.text().trimmed().isEmpty())
        return;
    const OrvaneEngine::Evaluation evaluation = parser.evaluate(inputBox.text().toStdWString());
    if (!evaluation.succeeded()) {
        showFailure(evaluation);
        return;
    }
    emit expressionCalculated();
    appendToHistory(inputBox.text(), Qt::blue);
    appendToHistory(indent + QString::fromStdWString(evaluation.result), Qt::darkGreen);
    statusBar()->clearMessage();
    inputBox.clear();
    inputBox.setFocus();
    refreshVariablesList();
}

/// Shows the reason on the failing line and selects the text where it
/// failed, with the cursor at its start, ready to be corrected.
void MainWindow::showFailure(const OrvaneEngine::Evaluation& failure)
{
    const QString reason = QString::fromStdWString(failure.failureText());
    appendToHistory(inputBox.text(), Qt::blue);
    appendToHistory(indent + tr("Error") + ": " + reason, Qt::red);
    statusBar()->showMessage(reason);
    const QString text = inputBox.text();
    const int start = utf16Index(text, failure.column - 1);
    const int end = utf16Index(text, failure.column - 1 + failure.length);
    inputBox.setSelection(end, start - end);
    inputBox.setFocus();
}

/// Appends one paragraph as plain text, so that input that looks like markup
/// is shown as typed, and keeps the view at the bottom if it was there.
void MainWindow::appendToHistory(const QString& text, const QColor& colour)
{
    QScrollBar* scrollBar = historyBox.verticalScrollBar();
    const bool atBottom = scrollBar->value() == scrollBar->maximum();
    QTextCharFormat format;
    format.setForeground(colour);
    QTextCursor cursor(historyBox.document());
    cursor.movePosition(QTextCursor::End);
    if (!historyBox.document()->isEmpty())
        cursor.insertBlock(QTextBlockFormat(), format);
    cursor.insertText(text, format);
    if (atBottom)
        scrollBar->setValue(scrollBar->maximum());
}

/// Rewrites the panel in place: rows whose text is unchanged cost nothing,
/// so a list of a thousand variables still refreshes within a frame.
void MainWindow::refreshVariablesList()
{
    const QStringList entries = variableEntries();
    variablesList->clearSelection();
    for (int row = 0; row < entries.size(); ++row) {
        if (row == variablesList->count())
            variablesList->addItem(entries[row]);
        else if (variablesList->item(row)->text() != entries[row])
            variablesList->item(row)->setText(entries[row]);
    }
    while (variablesList->count() > entries.size())
        delete variablesList->takeItem(variablesList->count() - 1);
}

/// The panel's lines: the constants, the last result if there is one, then
/// every variable in key order.
QStringList MainWindow::variableEntries() const
{
    QStringList entries;
    for (const OrvaneEngine::ReservedName& name : OrvaneEngine::reservedNames())
        if (name.kind == OrvaneEngine::ReservedKind::Constant)
            entries.append(variableEntry(QString::fromWCharArray(name.name), *name.value));
    const OrvaneEngine::ParserContext& context = parser.context();
    if (context.hasResult())
        entries.append(variableEntry("res", context.getResult()));
    for (const auto& [key, variable] : context.variables())
        entries.append(variableEntry(QString::fromStdWString(variable.name), variable.value));
    return entries;
}

void MainWindow::fillFunctionsList()
{
    for (const std::wstring& name : OrvaneEngine::builtinFunctionNames())
        functionsList->addItem(QString::fromStdWString(name));
}

void MainWindow::onVariableClicked(QListWidgetItem* item)
{
    const QString text = item->text();
    inputBox.insert(text.left(text.indexOf(" = ")));
    inputBox.setFocus();
}

void MainWindow::onFunctionClicked(QListWidgetItem* item)
{
    inputBox.insert(item->text());
    inputBox.insert("()");
    inputBox.setCursorPosition(qMax(0, inputBox.cursorPosition() - 1));
    inputBox.setFocus();
}

void MainWindow::onHelpAbout()
{
    AboutBox aboutBox(this);
    aboutBox.exec();
}

void MainWindow::onDeleteAllVariables()
{
    parser.context().deleteAllVariables();
    refreshVariablesList();
}

void MainWindow::onUnitConversion(const QString& conversion)
{
    inputBox.insert(conversion);
}
