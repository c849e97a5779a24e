/*
 * Relays a trigger of the menu entry as executed() with the stored text, which the receiver's
 * onUnitConversion() slot takes.
 */
#include "MyAction.h"

MyAction::MyAction(const QString& text, const QString& action, QObject* parent, QObject* receiver)
    : QAction(text, parent)
    , action(action)
{
    connect(this, &QAction::triggered, this, &MyAction::execute);
    connect(this, SIGNAL(executed(QString)), receiver, SLOT(onUnitConversion(QString)));
}

void MyAction::execute()
{
    emit executed(action);
}
