#pragma once

namespace OrvaneEngine {

/// How numbers are written as text: how many significant digits, and the
/// notation.
/// - General writes plain digits where the exponent of the first digit lies
///   in -5 to 5 (100000, 0.00001) and an exponent otherwise (1E+6, 1E-6).
/// - Scientific writes an exponent where the digits end above the units
///   place (1E+5) or the number is below 1E-5 (1E-6), plain digits otherwise;
///   Engineering the same with the exponent a multiple of 3 (150E+18).
/// - StandardForm always writes one digit before the point and the exponent
///   (6.02214076E+23, 1.5E-3), EngineeringForm one to three digits and an
///   exponent that is a multiple of 3 (602.214076E+21, 1.5E-3); an exponent of
///   0 is left out (5, 12.5).
/// - Fixed writes the value rounded half-up to `decimals` places, every
///   place shown (0.33, 1.50, 1000000.00), ignoring the precision; where
///   that text would pass longestFixed characters, StandardForm instead.
struct BigDecimalFormat {
    enum Notation : int {
        General = 0,
        Scientific = 1,
        Engineering = 2,
        StandardForm = 3,
        EngineeringForm = 4,
        Fixed = 5,
    };

    /// The digits every result is shown with unless asked otherwise.
    static constexpr int defaultPrecision = 50;
    /// The decimals of Fixed unless asked otherwise, and the most it takes:
    /// as many as a number holds digits.
    static constexpr int defaultDecimals = 2;
    static constexpr int largestDecimals = 136;
    /// The longest text Fixed writes.
    static constexpr int longestFixed = 1000;

    int precision = defaultPrecision;
    int notation = General;
    int decimals = defaultDecimals;
};

} // namespace OrvaneEngine
