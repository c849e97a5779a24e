/*
 * Fills a list widget from the built-in table and a parser context, and builds completions from
 * the same two sources. The list starts empty and is rebuilt only by a refresh, so definitions
 * made later stay unseen until the next one. Completions read the context directly and don't
 * depend on the rows. Both copy the text they need into Qt strings and keep no reference to the
 * context.
 */
#include "FunctionsPanel.h"

#include "BuiltinFunctions.h"
#include "ParserContext.h"

namespace {

/// "pow(x; y): x raised to the power y.", with a reminder of the separator
/// where there is more than one argument.
QString functionToolTip(const OrvaneEngine::BuiltinFunction& function)
{
    QString tip = QString::fromStdWString(function.signature()) + ": "
        + QString::fromUtf8(function.meaning) + ".";
    if (function.arity.most > 1)
        tip += " " + FunctionsPanel::tr("Arguments are separated by \";\".");
    return tip;
}

QString fromView(std::wstring_view text)
{
    // The length is passed because a view need not end in a null character.
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

/// "f(x; y)", how a call of the user's function is written.
QString userSignature(const OrvaneEngine::UserFunction& function)
{
    QStringList parameters;
    for (const std::wstring& parameter : function.parameters)
        parameters.append(QString::fromStdWString(parameter));
    // With no parameters the join is empty, which gives "f()".
    return QString::fromStdWString(function.name) + "(" + parameters.join("; ") + ")";
}

} // namespace

FunctionsPanel::FunctionsPanel(QWidget* parent)
    : QListWidget(parent)
{
    // The name comes from the item's data, so the signal doesn't depend on the text shown.
    connect(this, &QListWidget::itemActivated, this, [this](const QListWidgetItem* item) {
        emit functionChosen(item->data(nameRole).toString());
    });
}

void FunctionsPanel::refresh(const OrvaneEngine::ParserContext& context)
{
    // This deletes the old items, so pointers to rows don't survive a refresh.
    clear();
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions())
        addFunction(fromView(function.name()), functionToolTip(function));
    for (const auto& [key, function] : context.functions())
        addFunction(
            QString::fromStdWString(function.name), QString::fromStdWString(function.definition()));
}

void FunctionsPanel::addFunction(const QString& name, const QString& toolTip)
{
    // Constructing the item with the list as parent appends it and gives the list ownership.
    auto* item = new QListWidgetItem(name, this);
    item->setData(nameRole, name);
    item->setToolTip(toolTip);
}

QList<Completion> FunctionsPanel::completions(const OrvaneEngine::ParserContext& context) const
{
    QList<Completion> offered;
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions()) {
        // Built once per function, as its spellings share it; only the signature is made anew for
        // each spelling.
        const QString meaning = functionToolTip(function);
        for (std::wstring_view spelling : function.spellings())
            offered.append({ fromView(spelling),
                QString::fromStdWString(function.signature(spelling)), meaning, true });
    }
    for (const auto& [key, function] : context.functions())
        offered.append({ QString::fromStdWString(function.name), userSignature(function),
            QString::fromStdWString(function.definition()), true });
    return offered;
}
