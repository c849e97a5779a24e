#pragma once

namespace OrvaneEngine {

/// How numbers are written as text: how many significant digits, and the
/// notation. Scientific writes an exponent where the digits end above the
/// units place (1E+5) or the number is below 1E-5 (1E-6), and plain digits
/// otherwise; General writes plain digits also where the exponent of the
/// first digit lies in -5 to 5 (100000).
struct BigDecimalFormat {
    enum Notation : int { General = 0, Scientific = 1 };

    /// The digits every result is shown with unless asked otherwise.
    static constexpr int defaultPrecision = 50;

    int precision = defaultPrecision;
    int notation = General;
};

} // namespace OrvaneEngine
