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

} // namespace

FunctionsPanel::FunctionsPanel(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this,
        [this](const QListWidgetItem* item) { emit functionChosen(item->text()); });
}

void FunctionsPanel::refresh(const OrvaneEngine::ParserContext& context)
{
    clear();
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions()) {
        auto* item = new QListWidgetItem(fromView(function.name()), this);
        item->setToolTip(functionToolTip(function));
    }
    for (const auto& [key, function] : context.functions()) {
        auto* item = new QListWidgetItem(QString::fromStdWString(function.name), this);
        item->setToolTip(QString::fromStdWString(function.definition()));
    }
}

QList<Completion> FunctionsPanel::completions(const OrvaneEngine::ParserContext& context) const
{
    QList<Completion> offered;
    for (const OrvaneEngine::BuiltinFunction& function : OrvaneEngine::builtinFunctions()) {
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
