// The variables and functions panels hand on the names they hold as data,
// whatever their rows show, and offer the context's names for completion.

#include "FunctionsPanel.h"
#include "VariablesPanel.h"

#include "OrvaneEngine.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// The names on offer as values (not functions), each with its tooltip.
QMap<QString, QString> offeredValues(const QList<Completion>& completions)
{
    QMap<QString, QString> offered;
    for (const Completion& completion : completions)
        if (!completion.isFunction)
            offered.insert(completion.name, completion.toolTip);
    return offered;
}

/// What the panel hands on when the row that shows `shown` is activated
/// after its text has been changed.
template <typename Panel, typename Chosen>
QString chosenFromRelabelledRow(Panel& panel, Chosen chosen, const QString& shown)
{
    QSignalSpy handedOn(&panel, chosen);
    QListWidgetItem* row = panel.findItems(shown, Qt::MatchExactly).value(0);
    if (row == nullptr)
        return "no row " + shown;
    row->setText(shown + ", shown otherwise");
    emit panel.itemActivated(row);
    return handedOn.count() == 1 ? handedOn.front().front().toString() : QString();
}

} // namespace

class PanelsTest : public QObject {
    Q_OBJECT

private slots:
    void activatedRowIsNamedByItsData();
    void variableCompletionsComeFromTheContext();
};

/// A row may show more than the name, as a decorated row would: what is
/// typed is the function's or the variable's name all the same.
void PanelsTest::activatedRowIsNamedByItsData()
{
    OrvaneEngine::Parser parser;
    QVERIFY(parser.evaluate(L"speed = 3").succeeded());
    FunctionsPanel functions;
    functions.refresh(parser.context());
    VariablesPanel variables;
    variables.refresh(parser.context());
    QCOMPARE(chosenFromRelabelledRow(functions, &FunctionsPanel::functionChosen, "sqrt"),
        QString("sqrt"));
    QCOMPARE(chosenFromRelabelledRow(variables, &VariablesPanel::nameChosen, "speed = 3"),
        QString("speed"));
}

/// No panel rows are needed: the constants, the last result (shown as res,
/// as the language guide names it) and the user's variables come from the
/// context; 2^10 is 1024 and sqrt(2) begins 1.41421.
void PanelsTest::variableCompletionsComeFromTheContext()
{
    OrvaneEngine::Parser parser;
    QVERIFY(parser.evaluate(L"speed = 2^10").succeeded());
    QVERIFY(parser.evaluate(L"sqrt(2)").succeeded());
    const QList<Completion> completions = VariablesPanel::completions(parser.context());
    const QMap<QString, QString> offered = offeredValues(completions);
    QCOMPARE(offered.size(), completions.size());
    QCOMPARE(offered.keys(), QStringList({ "catalan", "e", "euler", "pi", "res", "speed" }));
    QCOMPARE(offered.value("speed"), QString("speed = 1024"));
    QVERIFY2(offered.value("res").startsWith("res = 1.41421"), qPrintable(offered.value("res")));
    QVERIFY2(offered.value("pi").startsWith("pi = 3.14159"), qPrintable(offered.value("pi")));
}

QTEST_MAIN(PanelsTest)
#include "PanelsTest.moc"
