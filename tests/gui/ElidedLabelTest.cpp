// The one-line label the window shows the live result in: a number cut in
// its fractions, its digits in groups, and never wider than it is given.

#include "ElidedLabel.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString roots = "= 1.4142135623730950488016887242096980785696718753769"
                      "+1.7320508075688772935274463415058723669428052538104i";
const QString factorial = "= 4.0238726007709377354370243392300398571937486421071E+2567";
const QString hexPower = "= 0x1" + QString(50, '0');

} // namespace

class ElidedLabelTest : public QObject {
    Q_OBJECT

private slots:
    void numbersFitEveryWidth_data();
    void numbersFitEveryWidth();
    void cutNumbersKeepTheirGroups_data();
    void cutNumbersKeepTheirGroups();
    void onlyAValueHasGroups();
};

void ElidedLabelTest::numbersFitEveryWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("radix");
    QTest::addColumn<bool>("groups");

    for (const bool groups : { true, false }) {
        const QString suffix = groups ? " in groups" : " without groups";
        QTest::newRow(qPrintable("complex" + suffix)) << roots << 10 << groups;
        QTest::newRow(qPrintable("exponent" + suffix)) << factorial << 10 << groups;
        QTest::newRow(qPrintable("hexadecimal" + suffix)) << hexPower << 16 << groups;
    }
}

/// From a few characters' width to more than the whole, the label asks for
/// no more room than it has, its gaps included, and its tooltip has it all.
void ElidedLabelTest::numbersFitEveryWidth()
{
    QFETCH(QString, text);
    QFETCH(int, radix);
    QFETCH(bool, groups);

    ElidedLabel label(ElidedLabel::Elision::Number);
    label.setGroupsDigits(groups);
    label.setFullText(text, radix);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    for (int width = 20; width <= 1000; width += 2) {
        label.resize(width, 30);
        QVERIFY2(label.sizeHint().width() <= label.contentsRect().width(),
            qPrintable(QString("%1 wide for %2: \"%3\"")
                           .arg(label.sizeHint().width())
                           .arg(label.contentsRect().width())
                           .arg(label.shownText())));
        QCOMPARE(label.toolTip(), text);
    }
    QCOMPARE(label.shownText(), text);
}

void ElidedLabelTest::cutNumbersKeepTheirGroups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("complex") << roots << "^= 1\\.41\\d*\u2026\\+1\\.73\\d*\u2026i$";
    QTest::newRow("exponent") << factorial << "^= 4\\.0238\\d*\u2026E\\+2567$";
}

/// Cut to fit, a number keeps its sign, exponent and i, and shows its
/// groups: with them it is wider than its characters set close.
void ElidedLabelTest::cutNumbersKeepTheirGroups()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    ElidedLabel label(ElidedLabel::Elision::Number);
    label.setFullText(text, 10);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.resize(250, 30);
    QVERIFY2(QRegularExpression(shown).match(label.shownText()).hasMatch(),
        qPrintable(label.shownText()));
    const qreal close = QFontMetricsF(label.font()).horizontalAdvance(label.shownText());
    QVERIFY(label.sizeHint().width() > close + 5);
    QVERIFY(label.sizeHint().width() <= label.contentsRect().width());
}

/// The digits of a definition, or of a text not said to end in a value,
/// are words: set close, as typed.
void ElidedLabelTest::onlyAValueHasGroups()
{
    const QString definition = "= f(x) = 1234567890*x";
    const QString digits = "= 12345678901234567890";
    ElidedLabel label(ElidedLabel::Elision::Number);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    label.resize(800, 30);
    const QFontMetricsF metrics(label.font());
    for (const QString& text : { definition, digits }) {
        label.setFullText(text);
        QCOMPARE(label.shownText(), text);
        QVERIFY2(label.sizeHint().width() < metrics.horizontalAdvance(text) + 5, qPrintable(text));
    }
    label.setFullText(digits, 10);
    QVERIFY(label.sizeHint().width() > metrics.horizontalAdvance(digits) + 5);
}

QTEST_MAIN(ElidedLabelTest)
#include "ElidedLabelTest.moc"
