// The input line's history walks, driven by key presses as a user makes them.

#include "InputBox.h"

#include <QTest>

namespace {

/// Types a line and stores it as a successful evaluation would, clearing it after.
void evaluate(InputBox& box, const QString& line)
{
    box.clear();
    QTest::keyClicks(&box, line);
    box.addTextToHistory();
    box.clear();
}

} // namespace

class InputBoxTest : public QObject {
    Q_OBJECT

private slots:
    void keysWalkTheHistory_data();
    void keysWalkTheHistory();
    void editingARecalledEntryChangesOnlyTheEditingSlot();
    void reEvaluatingAnEntryAddsItAgain();
    void insertedTextCountsAsAnEdit();
};

void InputBoxTest::keysWalkTheHistory_data()
{
    QTest::addColumn<QStringList>("evaluated");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("shown");

    // keys: U = Up, D = Down, E = Escape; shown: the line after each key.
    QTest::newRow("nothing to walk") << QStringList() << ""
                                     << "UD" << QStringList { "", "" };
    QTest::newRow("up and down to the ends")
        << QStringList { "a", "b" } << ""
        << "UUUDDD" << QStringList { "b", "a", "a", "b", "", "" };
    QTest::newRow("typed text comes back") << QStringList { "a" } << "x"
                                           << "UD" << QStringList { "a", "x" };
    QTest::newRow("escape keeps the position") << QStringList { "a", "b" } << ""
                                               << "UUED" << QStringList { "b", "a", "", "b" };
    QTest::newRow("escape keeps the editing slot") << QStringList { "a" } << "x"
                                                   << "EUD" << QStringList { "", "a", "x" };
    QTest::newRow("blanks and case are kept") << QStringList { " Sin(0) " } << ""
                                              << "U" << QStringList { " Sin(0) " };
}

void InputBoxTest::keysWalkTheHistory()
{
    QFETCH(QStringList, evaluated);
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(QStringList, shown);

    InputBox box;
    for (const QString& line : evaluated)
        evaluate(box, line);
    QTest::keyClicks(&box, typed);
    for (qsizetype k = 0; k < keys.size(); ++k) {
        const Qt::Key key = keys[k] == 'U' ? Qt::Key_Up
            : keys[k] == 'D'               ? Qt::Key_Down
                                           : Qt::Key_Escape;
        QTest::keyClick(&box, key);
        QCOMPARE(box.text(), shown[k]);
        QCOMPARE(box.cursorPosition(), box.text().size());
    }
}

void InputBoxTest::editingARecalledEntryChangesOnlyTheEditingSlot()
{
    InputBox box;
    evaluate(box, "a");
    evaluate(box, "b");
    evaluate(box, "c");
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, "z");
    QCOMPARE(box.text(), QString("z"));
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.text(), QString("a"));
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QString("b"));
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QString("c"));
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QString("z"));
}

void InputBoxTest::reEvaluatingAnEntryAddsItAgain()
{
    InputBox box;
    evaluate(box, "a");
    evaluate(box, "b");
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);
    box.addTextToHistory();
    box.clear();
    const QStringList expected { "a", "b", "a", "a" };
    for (const QString& line : expected) {
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.text(), line);
    }
}

void InputBoxTest::insertedTextCountsAsAnEdit()
{
    InputBox box;
    evaluate(box, "a");
    box.insert("[km->mi]");
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.text(), QString("[km->mi]"));
}

QTEST_MAIN(InputBoxTest)
#include "InputBoxTest.moc"
