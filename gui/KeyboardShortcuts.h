#pragma once

#include <QDialog>

class QTableWidget;

/// The keys of the calculator's window and of its language guide, each with
/// what it does, in a table that cannot be edited.
class KeyboardShortcuts : public QDialog {
    Q_OBJECT

public:
    explicit KeyboardShortcuts(QWidget* parent);

private:
    void fillTable();

    QTableWidget* table;
};
