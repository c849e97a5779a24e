// The menu bar of the main window, with the generated unit-conversion menu.

#include "MainWindow.h"
#include "MyAction.h"
#include "UnitConversion.h"

#include <QAction>
#include <QMenu>

namespace {

QString categoryTitle(int32_t category)
{
    switch (category) {
    case OrvaneEngine::Length:
        return MainWindow::tr("&Length");
    case OrvaneEngine::Weight:
        return MainWindow::tr("&Weight");
    case OrvaneEngine::Time:
        return MainWindow::tr("&Time");
    case OrvaneEngine::Speed:
        return MainWindow::tr("&Speed");
    case OrvaneEngine::Temperature:
        return MainWindow::tr("T&emperature");
    default:
        return MainWindow::tr("&Unknown units");
    }
}

/// A checked View entry that shows and hides a panel.
void addPanelToggle(QMenu* menu, const QString& text, QDockWidget* dock)
{
    QAction* toggle = new QAction(text, menu);
    toggle->setCheckable(true);
    toggle->setChecked(true);
    QObject::connect(toggle, &QAction::toggled, dock, &QWidget::setVisible);
    menu->addAction(toggle);
}

} // namespace

void MainWindow::initMenu()
{
    setMenuBar(&mainMenu);

    QMenu* file = mainMenu.addMenu(tr("&File"));
    connect(file->addAction(tr("&Exit")), &QAction::triggered, this, &QWidget::close);

    QMenu* commands = mainMenu.addMenu(tr("&Commands"));
    connect(commands->addAction(tr("&Clear history")), &QAction::triggered, &historyBox,
        &QTextEdit::clear);
    connect(commands->addAction(tr("&Delete all variables")), &QAction::triggered, this,
        &MainWindow::onDeleteAllVariables);

    QMenu* view = mainMenu.addMenu(tr("&View"));
    addPanelToggle(view, tr("&Variables"), &variablesDock);
    addPanelToggle(view, tr("&Functions"), &functionsDock);

    initUnitConversionMenu(mainMenu.addMenu(tr("&Unit conversion")));

    QMenu* help = mainMenu.addMenu(tr("&Help"));
    connect(help->addAction(tr("&About")), &QAction::triggered, this, &MainWindow::onHelpAbout);
}

/// One sub-menu per category of consecutive units, in it one sub-menu per
/// unit, and in that one entry per other unit of the category, inserting "[from->to]".
void MainWindow::initUnitConversionMenu(QMenu* menu)
{
    const auto units = OrvaneEngine::UnitConversion::units();
    int32_t currentCategory = 0;
    std::size_t firstOfCategory = 0;
    QMenu* categoryMenu = nullptr;
    for (std::size_t r = 0; units[r].id != 0; ++r) {
        if (units[r].category != currentCategory) {
            currentCategory = units[r].category;
            firstOfCategory = r;
            categoryMenu = menu->addMenu(categoryTitle(currentCategory));
        }
        const QString from = QString::fromStdWString(units[r].name);
        QMenu* unitMenu = categoryMenu->addMenu(from);
        for (std::size_t s = firstOfCategory;
             s < units.size() && units[s].category == currentCategory; ++s) {
            if (s == r)
                continue;
            const QString to = QString::fromStdWString(units[s].name);
            unitMenu->addAction(new MyAction(to, "[" + from + "->" + to + "]", unitMenu, this));
        }
    }
}
