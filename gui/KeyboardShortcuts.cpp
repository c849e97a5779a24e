/*
 * Shows a fixed list of keys and their actions as a read-only, two-column table in a dialog with a
 * Close button. The constructor calls fillTable() once, which takes the rows from keyRows() and
 * copies them into table items. The rows are display text and bind no key, so a change to a key's
 * handling needs its row edited by hand. Texts are translated as the dialog is built, so a
 * translator installed later does not change an open one.
 */
#include "KeyboardShortcuts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Both strings are ready to show; keyRows() fills them by position, so the members' order matters.
struct KeyRow {
    QString keys;
    QString action;
};

/// The key as this platform writes it: Ctrl is Command on macOS.
QString written(const QKeySequence& key)
{
    // A standard key such as QKeySequence::Paste becomes the first binding the platform gives it,
    // and an empty text where it has none.
    return key.toString(QKeySequence::NativeText);
}

/// Several keys that do one thing, as "Up, Down".
QString written(std::initializer_list<QKeySequence> keys)
{
    // Keys in braces choose this overload, since an initializer_list is preferred to one
    // QKeySequence of successive presses.
    QStringList texts;
    for (const QKeySequence& key : keys)
        texts.append(written(key));
    return texts.join(", ");
}

/// Every key the window and its parts handle, read off their code: the
/// input line (InputBox), its offers of names (NameCompleter), the history's
/// zoom (HistoryView), the window's own filter and shortcuts (MainWindow),
/// the panels, the menus and the language guide.
QList<KeyRow> keyRows()
{
    using Shortcuts = KeyboardShortcuts;
    // The table keeps this order, and a key may recur: Return has three rows, one for each place
    // where it acts differently. The last row's key is a translated phrase because the letter
    // differs from menu to menu.
    return {
        { written(Qt::Key_Return), Shortcuts::tr("Evaluate the input line, as OK does") },
        { written(Qt::Key_Escape),
            Shortcuts::tr("Stop the lines being evaluated; otherwise close the offered names, "
                          "or clear the input line") },
        { written({ Qt::Key_Up, Qt::Key_Down }),
            Shortcuts::tr("Recall the lines evaluated before, older and newer; in the offered "
                          "names, move among them") },
        { written(Qt::Key_Tab),
            Shortcuts::tr("Complete the name being typed from the offered names; otherwise go "
                          "on from the input line to OK, the history and the panels") },
        { written(Qt::SHIFT | Qt::Key_Tab), Shortcuts::tr("Go back the same way") },
        { written(QKeySequence::Paste),
            Shortcuts::tr("Paste; text of several lines is evaluated line by line") },
        { written(QKeySequence::Undo),
            Shortcuts::tr("Undo typing; on the empty input line, undo the last Clear history, "
                          "Delete all variables or Delete all functions (Commands \u2192 Undo)") },
        { written(QKeySequence::Copy), Shortcuts::tr("Copy the text selected in the history") },
        { written(QKeySequence::Save),
            Shortcuts::tr("Save the history as plain text (File \u2192 Save history as\u2026)") },
        { written(Qt::Key_Menu),
            Shortcuts::tr("In the history, the menu that copies the result or the expression at "
                          "the cursor") },
        { written({ Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal }),
            Shortcuts::tr("Larger history text, as Ctrl with the wheel turned up") },
        { written(Qt::CTRL | Qt::Key_Minus), Shortcuts::tr("Smaller history text") },
        { written(Qt::CTRL | Qt::Key_0), Shortcuts::tr("History text at its first size") },
        { written(Qt::Key_Return),
            Shortcuts::tr("In the Variables or Functions panel, type the name or a call of the "
                          "entry at the cursor") },
        { written(QKeySequence::HelpContents), Shortcuts::tr("Open the language guide") },
        { written(Qt::Key_Return),
            Shortcuts::tr("In the language guide, type the example or call of the entry at the "
                          "cursor, or of the first entry found by the search") },
        { written(Qt::Key_Escape), Shortcuts::tr("Close the language guide or a dialog") },
        { Shortcuts::tr("Alt+underlined letter"), Shortcuts::tr("Open that menu") },
    };
}

} // namespace

KeyboardShortcuts::KeyboardShortcuts(QWidget* parent)
    : QDialog(parent)
    , table(new QTableWidget(this))
{
    setWindowTitle(tr("Keyboard shortcuts"));
    table->setObjectName("shortcutsTable");
    fillTable();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(640, 480);

    table->setAccessibleName(tr("Keyboard shortcuts"));
    table->setAccessibleDescription(tr("Each key of the window, with what it does."));
    // button() returns null for a button the box was not built with, so Close must stay among its
    // standard buttons.
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setAccessibleName(tr("Close"));
    close->setAccessibleDescription(tr("Closes this window."));
    // Close has the reject role, so clicking it emits rejected() and not accepted().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void KeyboardShortcuts::fillTable()
{
    const QList<KeyRow> rows = keyRows();
    table->setColumnCount(2);
    // The rows and columns must exist before setItem(), which places nothing outside them. The
    // table owns the items it is given.
    table->setRowCount(static_cast<int>(rows.size()));
    table->setHorizontalHeaderLabels({ tr("Keys"), tr("What they do") });
    for (int row = 0; row < table->rowCount(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(rows[row].keys));
        table->setItem(row, 1, new QTableWidgetItem(rows[row].action));
    }
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(true);
    table->verticalHeader()->hide();
    // The keys' column fits its longest text and the actions take the remaining width. Both
    // sections must already exist when their modes are set.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Though hidden, this header still sets the row heights, so wrapped actions show whole when
    // the dialog is narrowed.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}
