#include "VariablesPanel.h"

#include "ParserContext.h"
#include "ReservedNames.h"

#include "NumberElision.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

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

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// The run of digits from `at` on, without its leading zeros.
QStringView digitRun(QStringView text, qsizetype& at)
{
    const qsizetype start = at;
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    qsizetype first = start;
    while (first + 1 < at && text[first] == u'0')
        ++first;
    return text.sliced(first, at - first);
}

/// Whether a comes before b when runs of digits compare as the numbers they
/// write: v2 before v10, as people count.
bool naturallyBefore(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j])) {
            const QStringView left = digitRun(a, i);
            const QStringView right = digitRun(b, j);
            if (left.size() != right.size())
                return left.size() < right.size();
            if (const int order = left.compare(right); order != 0)
                return order < 0;
        } else if (a[i] != b[j]) {
            return a[i] < b[j];
        } else {
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

/// The user's variables in natural order of the names as the language reads them.
QList<Variable> userVariablesOf(const OrvaneEngine::ParserContext& context)
{
    QList<std::pair<QString, Variable>> keyed;
    for (const auto& [key, variable] : context.variables())
        keyed.append({ QString::fromStdWString(key),
            { QString::fromStdWString(variable.name), shownValue(variable.value) } });
    std::stable_sort(keyed.begin(), keyed.end(),
        [](const auto& a, const auto& b) { return naturallyBefore(a.first, b.first); });
    QList<Variable> variables;
    for (const auto& [key, variable] : keyed)
        variables.append(variable);
    return variables;
}

/// Paints each row with its value cut to the row's width by elidedNumber.
class ValueElidingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// "name = value", the value cut to fit a text area of the given width.
    static QString fitted(const QModelIndex& index, const QFontMetrics& metrics, int width)
    {
        const QString name = index.data(VariablesPanel::nameRole).toString() + " = ";
        const QString value = index.data(VariablesPanel::valueRole).toString();
        return name + elidedNumber(value, metrics, width - metrics.horizontalAdvance(name));
    }

    /// The width of the row's text, inside the margins the style keeps: a
    /// list's row may reach past its viewport, which would hide the cut.
    static int textWidth(const QStyleOptionViewItem& option)
    {
        const QStyle* style
            = option.widget != nullptr ? option.widget->style() : QApplication::style();
        const int margin
            = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
        int right = option.rect.right();
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            right = std::min(right, view->viewport()->width() - 1);
        return right - option.rect.left() + 1 - 2 * margin;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        QStyleOptionViewItem shown(option);
        initStyleOption(&shown, index);
        shown.text = fitted(index, shown.fontMetrics, textWidth(shown));
        const QStyle* style
            = shown.widget != nullptr ? shown.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &shown, painter, shown.widget);
    }
};

/// Each constant once, under its first name: pi, not π as well.
QList<Variable> constantsOf()
{
    QList<Variable> constants;
    QList<const OrvaneEngine::BigDecimal*> listed;
    for (const OrvaneEngine::ReservedName& name : OrvaneEngine::reservedNames()) {
        if (name.kind != OrvaneEngine::ReservedKind::Constant || listed.contains(&name.value()))
            continue;
        listed.append(&name.value());
        constants.append({ QString::fromWCharArray(name.name), shownValue(name.value()) });
    }
    return constants;
}

/// The constants, the last result if there is one, then every variable.
QList<Variable> variablesOf(const OrvaneEngine::ParserContext& context)
{
    QList<Variable> variables = constantsOf();
    if (context.hasResult()) {
        const std::wstring_view res = OrvaneEngine::lastResultName();
        variables.append({ QString::fromWCharArray(res.data(), static_cast<qsizetype>(res.size())),
            shownValue(context.getResult()) });
    }
    variables.append(userVariablesOf(context));
    return variables;
}

/// "name = value", as a row reads in full.
QString rowText(const Variable& variable)
{
    return variable.name + " = " + variable.value;
}

} // namespace

VariablesPanel::VariablesPanel(QWidget* parent)
    : QListWidget(parent)
{
    // A value too long for the panel is cut with a visible ellipsis, never
    // silently by the edge; its tooltip holds it whole.
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(new ValueElidingDelegate(this));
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
        const Variable& variable = variables[row];
        if (item->data(nameRole) != variable.name || item->data(valueRole) != variable.value) {
            item->setText(rowText(variable));
            item->setToolTip(rowText(variable));
            item->setData(nameRole, variable.name);
            item->setData(valueRole, variable.value);
        }
    }
    while (count() > variables.size())
        delete takeItem(count() - 1);
    // Rows move under the selection as variables come and go.
    clearSelection();
    setCurrentItem(nullptr);
}

QList<Completion> VariablesPanel::completions(const OrvaneEngine::ParserContext& context)
{
    QList<Completion> offered;
    for (const Variable& variable : variablesOf(context))
        offered.append({ variable.name, variable.name, rowText(variable), false });
    return offered;
}

int VariablesPanel::widestConstantWidth() const
{
    int widest = 0;
    for (const Variable& constant : constantsOf())
        widest = std::max(widest, fontMetrics().horizontalAdvance(rowText(constant)));
    return widest;
}

QString VariablesPanel::shownText(int row) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualItemRect(item(row));
    return ValueElidingDelegate::fitted(
        indexFromItem(item(row)), option.fontMetrics, ValueElidingDelegate::textWidth(option));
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
