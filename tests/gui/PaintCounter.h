#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

/// Counts the paints of a widget: a window whose thread is free repaints
/// what changed as soon as the event loop runs.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }

    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};
