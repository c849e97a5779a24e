#pragma once

namespace OrvaneEngine {

/// Text options for converting numbers to and from text.
struct BigDecimalFormat {
    enum Notation : int { General = 0, Scientific = 1, Engineering = 2 };
    enum ExponentCase : int { Upper = 0, Lower = 1 };
    enum DecimalSeparator : int { Point = 0, Comma = 1 };

    int precision = 50;
    int notation = General;
    int exponentCase = Upper;
    int decimalSeparator = Point;
};

} // namespace OrvaneEngine
