/*
 * Builds a three-level menu from the engine's unit table: category, unit to convert from, unit to
 * convert to. Triggering an entry of the last level emits conversionChosen() with the bracketed
 * conversion text, so the receiver needs no knowledge of the units.
 */
#include "UnitConversionMenu.h"

#include "UnitConversion.h"

#include <QAction>

#include <algorithm>
#include <span>
#include <vector>

using OrvaneEngine::Unit;

namespace {

QString categoryTitle(int32_t category)
{
    switch (category) {
    case OrvaneEngine::Length:
        return UnitConversionMenu::tr("&Length");
    case OrvaneEngine::Weight:
        return UnitConversionMenu::tr("&Weight");
    case OrvaneEngine::Time:
        return UnitConversionMenu::tr("&Time");
    case OrvaneEngine::Speed:
        return UnitConversionMenu::tr("&Speed");
    case OrvaneEngine::Temperature:
        return UnitConversionMenu::tr("T&emperature");
    default:
        return UnitConversionMenu::tr("&Unknown units");
    }
}

QString unitName(const Unit& unit)
{
    return QString::fromWCharArray(unit.name.data(), static_cast<qsizetype>(unit.name.size()));
}

/// Splits the units into runs of consecutive units of one category, one run per sub-menu.
std::vector<std::span<const Unit>> categoryRuns(std::span<const Unit> units)
{
    // The spans view the caller's units without copying them, so the units must outlive the
    // result. Categories A A B A give runs of 2, 1 and 1: a category that comes back later gets a
    // second run.
    std::vector<std::span<const Unit>> runs;
    while (!units.empty()) {
        const auto end = std::find_if(units.begin(), units.end(),
            [&](const Unit& unit) { return unit.category != units.front().category; });
        const auto length = static_cast<std::size_t>(end - units.begin());
        runs.push_back(units.first(length));
        units = units.subspan(length);
    }
    return runs;
}

/// "km → mi: kilometres to miles"
QString conversionToolTip(const Unit& from, const Unit& to)
{
    // One arg() call fills all four places at once, so a percent sign in a unit's name is not
    // taken for a place marker.
    return UnitConversionMenu::tr("%1 \u2192 %2: %3 to %4")
        .arg(unitName(from), unitName(to), QString::fromUtf8(from.fullName),
            QString::fromUtf8(to.fullName));
}

} // namespace

UnitConversionMenu::UnitConversionMenu(QWidget* parent)
    : QMenu(tr("&Unit conversion"), parent)
{
    for (const std::span<const Unit> category :
        categoryRuns(OrvaneEngine::UnitConversion::units())) {
        QMenu* categoryMenu = addMenu(categoryTitle(category.front().category));
        for (const Unit& from : category) {
            QMenu* unitMenu = categoryMenu->addMenu(unitName(from));
            // QMenu does not show the tooltips of its actions unless told to.
            unitMenu->setToolTipsVisible(true);
            for (const Unit& to : category) {
                // Both loops walk the same span, so equal addresses mean the same unit.
                if (&to == &from)
                    continue;
                const QString conversion = "[" + unitName(from) + "->" + unitName(to) + "]";
                QAction* entry = unitMenu->addAction(unitName(to));
                entry->setToolTip(conversionToolTip(from, to));
                // The text is captured by value because the local string is gone by the time the
                // entry is triggered.
                connect(entry, &QAction::triggered, this,
                    [this, conversion] { emit conversionChosen(conversion); });
            }
        }
    }
}
