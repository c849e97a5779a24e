#include "GuideTopics.h"

namespace OrvaneEngine {

namespace {

// The worked examples are checked against the parser, so the wording may
// change but no example may stop being true.
const GuideTopic topics[] = {
    { "Operators", "(1+2)^3/4",
        "+ - * / ^ and brackets, e.g. (1+2)^3/4; postfix 5!, 30\u00b0 and 5%; prefix \u221a2" },
    { "Precedence", "2^3^2",
        "brackets first, then ^, then * and /, then + and -, each from left to right: "
        "2^3^2 is 64, 2*3^2 is 18, 1-2-3 is -4" },
    { "Signs", "-2^2",
        "a sign binds tighter than ^, so -2^2 is 4, -(2^2) is -4 and 2^-1 is 0.5; the root "
        "sign \u221a binds like a sign: \u221a4^2 is 4, \u221a4+5 is 7" },
    { "Postfix", "200*5%",
        "x! is the factorial, x% is x hundredths and x\u00b0 is x degrees; they bind tighter than "
        "a sign or ^: -3! is -6, 2^3! is 64, 200*5% is 10, 200+5% is 200.05" },
    { "Numbers", "0xFF + 1010\u2082",
        "12.5  6.02e23  2i (imaginary)  0xFF 0o17 0b1010 0x.8 (hexadecimal, octal, binary)  "
        "FF\u2081\u2086 10.1\u2082 Z\u2083\u2086 (any base from 2 to 36, in subscript digits "
        "after the number)" },
    { "Variables", "x = 2",
        "x=2, then x+=1  x-=1  x*=3  x/=2  x^=2; assignments chain, as in a=b=2" },
    { "Constants", "pi",
        "e  pi (\u03c0)  euler (\u03b3)  catalan  i (the imaginary unit)  res or ans (the last "
        "result)" },
    { "Your functions", "f(x; y) = x^2 + y",
        "f(x; y) = x^2 + y defines f; then f(3; 1). A function that calls itself, directly or "
        "through others, is refused" },
    { "Arguments", "max(1; 5; 3)",
        "a function's arguments are separated by ';', as in log(2; 8) and max(1; 5; 3)" },
    { "Units", "5[km->mi]",
        "5[km->mi]  100[f->c]  1[h->s] convert a real value between units of length, weight, "
        "time, speed or temperature; a conversion binds looser than a sign: -5[c->f] is 23" },
    { "Special functions", "zeta(3)",
        "gamma lngamma digamma beta gammainc erf erfc erfi zeta polylog besselj bessely besseli "
        "besselk airyai airybi lambertw agm ellipk ellipe ei e1 li si ci shi chi, of complex "
        "arguments, every digit correct: zeta(3), besselj(0; 2.5), lambertw(1; -1), ellipk(0.5). "
        "Beyond its range an argument is refused as too large: zeta takes |Im s| up to 1E6, "
        "zeta(s; a) |Im s| up to 1E4, |Re s| up to 100 and |a| up to 1E6, polylog s within "
        "+-100 in each part, the Bessel functions orders within +-1E6" },
    { "Cuts", "e1(-1)",
        "a cut lies where DLMF puts it; on it a value is the limit from above on the negative "
        "reals, so e1(-1) = -1.895... - pi i, and from below on a cut from 1 to infinity (polylog, "
        "ellipk, ellipe); ei of a negative real is real" },
    { "Comments", "1+1 # two", "1+1 # from # to the end of the line" },
    { "Angles", "sin(30\u00b0)",
        "radians, or degrees in degree mode; x\u00b0 is x degrees in either, so sin(30\u00b0) is "
        "0.5; deg(x) and rad(x) convert" },
};

} // namespace

// The view owns nothing, but the table and its strings have static storage, so a caller may keep
// the span or the pointers in it until the program ends and must not free them.
std::span<const GuideTopic> guideTopics()
{
    // The span takes its length from the array type, 14 rows at present, so a row added or removed
    // needs no count changed here. Returning the array this way copies no rows.
    return topics;
}

} // namespace OrvaneEngine
