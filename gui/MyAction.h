#pragma once

#include <QAction>
#include <QString>

/// A menu entry that hands its text, such as a unit conversion, to a receiver
/// when it is triggered.
class MyAction : public QAction {
    Q_OBJECT

public:
    /// Connects executed() to the receiver's onUnitConversion(const QString&).
    MyAction(const QString& text, const QString& action, QObject* parent, QObject* receiver);

signals:
    void executed(const QString& action);

private slots:
    void execute();

private:
    QString action;
};
