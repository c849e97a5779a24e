// The variables and functions panels of the main window, and the names the
// input line offers to complete.

#include "BuiltinFunctions.h"
#include "MainWindow.h"
#include "ReservedNames.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <utility>

namespace {

/// A panel's name and value, or "Error" for a value that cannot be written at
/// 50 digits (one that rounds beyond the largest exponent).
struct VariableEntry {
    QString name;
    QString value;

    QString text() const { return name + " = " + value; }
};

VariableEntry variableEntry(const QString& name, const OrvaneEngine::BigComplex& value)
{
    try {
        return { name,
            QString::fromStdWString(value.toWideString(OrvaneEngine::BigComplexFormat())) };
    } catch (const std::exception&) {
        return { name, MainWindow::tr("Error") };
    }
}

/// The panel's lines: the constants, the last result if there is one, then
/// every variable in key order.
QList<VariableEntry> variableEntries(const OrvaneEngine::ParserContext& context)
{
    QList<VariableEntry> entries;
    // Each constant once, under its first name: pi, not π as well.
    QList<const OrvaneEngine::BigDecimal*> listed;
    for (const OrvaneEngine::ReservedName& name : OrvaneEngine::reservedNames()) {
        if (name.kind != OrvaneEngine::ReservedKind::Constant || listed.contains(name.value))
            continue;
        listed.append(name.value);
        entries.append(variableEntry(QString::fromWCharArray(name.name), *name.value));
    }
    if (context.hasResult())
        entries.append(variableEntry("res", context.getResult()));
    for (const auto& [key, variable] : context.variables())
        entries.append(variableEntry(QString::fromStdWString(variable.name), variable.value));
    return entries;
}

/// "pow(x; y): x raised to the power y.", with a reminder of the separator
/// where there is more than one argument.
QString functionToolTip(const OrvaneEngine::BuiltinFunction& function)
{
    QString tip = QString::fromStdWString(function.signature()) + ": "
        + QString::fromUtf8(function.meaning) + ".";
    if (function.arity.most > 1)
        tip += " " + MainWindow::tr("Arguments are separated by \";\".");
    return tip;
}

QString fromView(std::wstring_view text)
{
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

/// "f(x; y)", how a call of the user's function is written.
QString userSignature(const OrvaneEngine::UserFunction& function)
{
    QStringList parameters;
    for (const std::wstring& parameter : function.parameters)
        parameters.append(QString::fromStdWString(parameter));
    return QString::fromStdWString(function.name) + "(" + parameters.join("; ") + ")";
}

/// Every function spelling with its signature, the user's functions, and
/// every variable, for the input line to complete a name with.
void offerCompletions(InputBox& box, const OrvaneEngine::ParserContext& context,
    const QList<VariableEntry>& variables)
{
    QList<Completion> completions;
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions()) {
        const QString meaning = functionToolTip(function);
        for (std::wstring_view spelling : function.spellings())
            completions.append({ fromView(spelling),
                QString::fromStdWString(function.signature(spelling)), meaning, true });
    }
    for (const auto& [key, function] : context.functions())
        completions.append({ QString::fromStdWString(function.name), userSignature(function),
            QString::fromStdWString(function.definition()), true });
    for (const VariableEntry& entry : variables)
        completions.append({ entry.name, entry.name, entry.text(), false });
    box.setCompletions(completions);
}

/// The name of a panel entry "name = value".
QString entryName(const QListWidgetItem* item)
{
    return item->text().left(item->text().indexOf(" = "));
}

QString entryValue(const QListWidgetItem* item)
{
    return item->text().mid(item->text().indexOf(" = ") + 3);
}

} // namespace

void MainWindow::initPanels()
{
    variablesList.setObjectName("variablesList");
    functionsList.setObjectName("functionsList");
    variablesDock.setObjectName("variablesDock");
    functionsDock.setObjectName("functionsDock");
    // A value too long for the panel is cut with a visible ellipsis, never
    // silently by the edge; its tooltip holds it whole.
    variablesList.setTextElideMode(Qt::ElideRight);
    variablesList.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    variablesList.setUniformItemSizes(true);
    variablesList.setContextMenuPolicy(Qt::CustomContextMenu);
    variablesDock.setWidget(&variablesList);
    functionsDock.setWidget(&functionsList);
    // A panel behind the other's tab keeps its widgets "visible" to Qt's
    // focus chain; only the panel in front may take the focus.
    for (auto [dock, list] : { std::pair { &variablesDock, &variablesList },
             std::pair { &functionsDock, &functionsList } })
        connect(dock, &QDockWidget::visibilityChanged, list, [list = list](bool visible) {
            list->setFocusPolicy(visible ? Qt::StrongFocus : Qt::NoFocus);
        });
    addDockWidget(Qt::RightDockWidgetArea, &variablesDock);
    tabifyDockWidget(&variablesDock, &functionsDock);
    variablesDock.raise();
    setTabOrder(&inputBox, &calculateButton);
    setTabOrder(&calculateButton, &historyBox);
    setTabOrder(&historyBox, &variablesList);
    setTabOrder(&variablesList, &functionsList);

    connect(&variablesList, &QListWidget::itemActivated, this, &MainWindow::onVariableClicked);
    connect(&functionsList, &QListWidget::itemActivated, this, &MainWindow::onFunctionClicked);
    connect(&variablesList, &QWidget::customContextMenuRequested, this,
        &MainWindow::onVariablesMenuRequested);
}

/// Widens the panels, on the window's first showing, enough for a 50-digit
/// value such as pi's; before that the dock layout has no sizes to share.
void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (panelsSized)
        return;
    panelsSized = true;
    const int valueWidth = variablesList.fontMetrics().horizontalAdvance(
        "pi = 3.1415926535897932384626433832795028841971693993751");
    const int margins = 2 * variablesList.frameWidth() + variablesList.contentsMargins().left()
        + variablesList.contentsMargins().right() + 2 * variablesList.spacing() + 12;
    resizeDocks({ &variablesDock }, { valueWidth + margins }, Qt::Horizontal);
}

/// Rewrites the panel in place: rows whose text is unchanged cost nothing,
/// so a list of a thousand variables still refreshes within a frame.
void MainWindow::refreshVariablesList()
{
    const QList<VariableEntry> entries = variableEntries(parser.context());
    for (int row = 0; row < entries.size(); ++row) {
        if (row == variablesList.count())
            variablesList.addItem(QString());
        QListWidgetItem* item = variablesList.item(row);
        const QString text = entries[row].text();
        if (item->text() != text) {
            item->setText(text);
            item->setToolTip(text);
        }
    }
    while (variablesList.count() > entries.size())
        delete variablesList.takeItem(variablesList.count() - 1);
    // Rows move under the selection as variables come and go.
    variablesList.clearSelection();
    variablesList.setCurrentItem(nullptr);
    offerCompletions(inputBox, parser.context(), entries);
}

/// The built-in functions by their first names, then the user's functions
/// with their definitions as tooltips.
void MainWindow::refreshFunctionsList()
{
    functionsList.clear();
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions()) {
        auto* item = new QListWidgetItem(fromView(function.name()), &functionsList);
        item->setToolTip(functionToolTip(function));
    }
    for (const auto& [key, function] : parser.context().functions()) {
        auto* item = new QListWidgetItem(QString::fromStdWString(function.name), &functionsList);
        item->setToolTip(QString::fromStdWString(function.definition()));
    }
}

void MainWindow::onVariableClicked(QListWidgetItem* item)
{
    inputBox.insert(entryName(item));
    inputBox.setFocus();
}

void MainWindow::onFunctionClicked(QListWidgetItem* item)
{
    inputBox.insert(item->text());
    inputBox.insert("()");
    inputBox.setCursorPosition(qMax(0, inputBox.cursorPosition() - 1));
    inputBox.setFocus();
}

void MainWindow::onVariablesMenuRequested(const QPoint& position)
{
    const QListWidgetItem* item = variablesList.itemAt(position);
    if (item == nullptr)
        return;
    QMenu menu;
    const QString value = entryValue(item);
    const QString name = entryName(item);
    connect(menu.addAction(tr("Copy &value")), &QAction::triggered, this,
        [value] { QApplication::clipboard()->setText(value); });
    connect(menu.addAction(tr("Copy &name")), &QAction::triggered, this,
        [name] { QApplication::clipboard()->setText(name); });
    menu.exec(variablesList.viewport()->mapToGlobal(position));
}

void MainWindow::onDeleteAllVariables()
{
    parser.context().deleteAllVariables();
    refreshVariablesList();
}

void MainWindow::onDeleteAllFunctions()
{
    parser.context().deleteAllFunctions();
    refreshFunctionsList();
    refreshVariablesList();
}
