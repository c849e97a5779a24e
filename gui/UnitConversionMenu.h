#pragma once

#include <QMenu>

/// The Unit conversion menu: one sub-menu per category of consecutive units,
/// in it one sub-menu per unit, and in that one entry per other unit of the
/// category.
class UnitConversionMenu : public QMenu {
    Q_OBJECT

public:
    explicit UnitConversionMenu(QWidget* parent = nullptr);

signals:
    /// An entry was chosen: the conversion, such as "[km->mi]", is to be typed.
    void conversionChosen(const QString& conversion);
};
