#include "VariablesPanel.h"

#include "ParserContext.h"
#include "ReservedNames.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace {

struct Variable {
    QString name;
    QString value;
};

/// The value at 50 digits, or "Error" for one that cannot be written so (one
/// that rounds beyond the largest exponent).
QString shownValue(const OrvaneEngine::BigComplex& value)
{
    try {
        return QString::fromStdWString(value.toWideString(OrvaneEngine::BigComplexFormat()));
    } catch (const std::exception&) {
        return VariablesPanel::tr("Error");
    }
}

/// The constants, the last result if there is one, then every variable in key order.
QList<Variable> variablesOf(const OrvaneEngine::ParserContext& context)
{
    QList<Variable> variables;
    // Each constant once, under its first name: pi, not π as well.
    QList<const OrvaneEngine::BigDecimal*> listed;
    for (const OrvaneEngine::ReservedName& name : OrvaneEngine::reservedNames()) {
        if (name.kind != OrvaneEngine::ReservedKind::Constant || listed.contains(&name.value()))
            continue;
        listed.append(&name.value());
        variables.append({ QString::fromWCharArray(name.name), shownValue(name.value()) });
    }
    if (context.hasResult())
        variables.append({ "res", shownValue(context.getResult()) });
    for (const auto& [key, variable] : context.variables())
        variables.append({ QString::fromStdWString(variable.name), shownValue(variable.value) });
    return variables;
}

} // namespace

VariablesPanel::VariablesPanel(QWidget* parent)
    : QListWidget(parent)
{
    // A value too long for the panel is cut with a visible ellipsis, never
    // silently by the edge; its tooltip holds it whole.
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QListWidget::itemActivated, this,
        [this](const QListWidgetItem* item) { emit nameChosen(item->data(nameRole).toString()); });
    connect(this, &QWidget::customContextMenuRequested, this, &VariablesPanel::onMenuRequested);
}

void VariablesPanel::refresh(const OrvaneEngine::ParserContext& context)
{
    const QList<Variable> variables = variablesOf(context);
    for (int row = 0; row < variables.size(); ++row) {
        if (row == count())
            addItem(QString());
        QListWidgetItem* item = this->item(row);
        const QString text = variables[row].name + " = " + variables[row].value;
        if (item->text() != text) {
            item->setText(text);
            item->setToolTip(text);
            item->setData(nameRole, variables[row].name);
            item->setData(valueRole, variables[row].value);
        }
    }
    while (count() > variables.size())
        delete takeItem(count() - 1);
    // Rows move under the selection as variables come and go.
    clearSelection();
    setCurrentItem(nullptr);
}

QList<Completion> VariablesPanel::completions() const
{
    QList<Completion> offered;
    for (int row = 0; row < count(); ++row) {
        const QString name = item(row)->data(nameRole).toString();
        offered.append({ name, name, item(row)->text(), false });
    }
    return offered;
}

void VariablesPanel::onMenuRequested(const QPoint& position)
{
    const QListWidgetItem* item = itemAt(position);
    if (item == nullptr)
        return;
    QMenu menu;
    const QString value = item->data(valueRole).toString();
    const QString name = item->data(nameRole).toString();
    connect(menu.addAction(tr("Copy &value")), &QAction::triggered, this,
        [value] { QApplication::clipboard()->setText(value); });
    connect(menu.addAction(tr("Copy &name")), &QAction::triggered, this,
        [name] { QApplication::clipboard()->setText(name); });
    menu.exec(viewport()->mapToGlobal(position));
}
