// The menu bar of the main window, with the generated unit-conversion menu.

#include "MainWindow.h"
#include "UnitConversion.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <span>
#include <vector>

using OrvaneEngine::Unit;

namespace {

QString categoryTitle(int32_t category)
{
    // Time already takes T as its mnemonic, so Temperature uses E; a category not listed here
    // still gets a titled sub-menu.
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

QString unitName(const Unit& unit)
{
    // Passing the size means the conversion does not depend on a terminating zero.
    return QString::fromWCharArray(unit.name.data(), static_cast<qsizetype>(unit.name.size()));
}

/// Splits the units into runs of consecutive units of one category, one run per sub-menu.
std::vector<std::span<const Unit>> categoryRuns(std::span<const Unit> units)
{
    // The runs copy no units: they are views into the caller's array, which must outlive them.
    std::vector<std::span<const Unit>> runs;
    while (!units.empty()) {
        // The first unit always matches its own category, so each run holds at least one unit and
        // the loop advances. Categories A A B A give runs of 2, 1 and 1: a category that comes
        // back later starts a new run.
        const auto end = std::find_if(units.begin(), units.end(),
            [&](const Unit& unit) { return unit.category != units.front().category; });
        const auto length = static_cast<std::size_t>(end - units.begin());
        runs.push_back(units.first(length));
        units = units.subspan(length);
    }
    return runs;
}

/// The dock's own checked entry, which also follows the dock's close button.
void addPanelToggle(QMenu* menu, const QString& text, QDockWidget* dock)
{
    // The action stays the dock's own; the menu only lists it, so both share one checked state.
    QAction* toggle = dock->toggleViewAction();
    toggle->setText(text);
    menu->addAction(toggle);
}

/// "km → mi: kilometres to miles"
QString conversionToolTip(const Unit& from, const Unit& to)
{
    // One arg() call fills all four places in a single pass, so a percent sign and digit inside a
    // unit's name would not be replaced in turn.
    return MainWindow::tr("%1 \u2192 %2: %3 to %4")
        .arg(unitName(from), unitName(to), QString::fromUtf8(from.fullName),
            QString::fromUtf8(to.fullName));
}

} // namespace

void MainWindow::initMenu()
{
    setMenuBar(&mainMenu);

    QMenu* file = mainMenu.addMenu(tr("&File"));
    connect(file->addAction(tr("&Exit")), &QAction::triggered, this, &QWidget::close);

    QMenu* commands = mainMenu.addMenu(tr("&Commands"));
    connect(commands->addAction(tr("&Clear history")), &QAction::triggered, &historyBox,
        &HistoryView::clearHistory);
    connect(commands->addAction(tr("&Delete all variables")), &QAction::triggered, this,
        &MainWindow::onDeleteAllVariables);
    connect(commands->addAction(tr("Delete all &functions")), &QAction::triggered, this,
        &MainWindow::onDeleteAllFunctions);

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
    for (const std::span<const Unit> category :
        categoryRuns(OrvaneEngine::UnitConversion::units())) {
        // front() needs a run that is not empty, which categoryRuns() ensures.
        QMenu* categoryMenu = menu->addMenu(categoryTitle(category.front().category));
        for (const Unit& from : category) {
            QMenu* unitMenu = categoryMenu->addMenu(unitName(from));
            // A QMenu does not show its entries' tooltips unless told to.
            unitMenu->setToolTipsVisible(true);
            for (const Unit& to : category) {
                // Both loops walk the same span, so equal addresses mean the same unit. Three
                // units thus give three sub-menus of two entries each.
                if (&to == &from)
                    continue;
                const QString conversion = "[" + unitName(from) + "->" + unitName(to) + "]";
                QAction* entry = unitMenu->addAction(unitName(to));
                entry->setToolTip(conversionToolTip(from, to));
                // Captured by value, because the local string is gone by the time the entry is
                // chosen.
                connect(entry, &QAction::triggered, this,
                    [this, conversion] { onUnitConversion(conversion); });
            }
        }
    }
}
