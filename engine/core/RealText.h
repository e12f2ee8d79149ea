// Reals as text, the same on every device, toolchain and locale: the writer gives the shortest
// text that reads back to the very same double, and the reader takes that text back exactly.
// Saves, property lists and JSON written on one device must read the same on another, so neither
// side may depend on the C locale's decimal separator, and neither may rely on the standard
// library's floating-point from_chars/to_chars, which some toolchains (the web's among them) lack.
//
//   std::string text = engine::RealText::write(0.1);          // "0.1"
//   engine::RealText::Reading<double> r = engine::RealText::readDouble("2.5e-3");
//   if (r.status == engine::RealText::Status::Ok) { use(r.value); }
//
// Grammar read (the whole text, nothing around it): an optional '-', then digits with at most
// one '.' and at least one digit, then optionally 'e' or 'E', an optional sign and digits; or
// "inf", "infinity", "nan", "nan(letters, digits, _)" in any case. No '+' in front, no spaces,
// no hexadecimal: callers that allow those strip them first.
#pragma once

#include <string>       // Required for: std::string
#include <string_view>  // Required for: std::string_view

namespace engine {

class RealText {
public:
    enum class Status {
        Ok,         // value is the nearest real (subnormals included)
        Underflow,  // nonzero text too small for any real: value is a zero with the text's sign
        Overflow,   // finite text too large for any real: value is an infinity with its sign
        Invalid     // not a number in the grammar above: value is 0
    };

    template <typename Real>
    struct Reading {
        Real value = 0;
        Status status = Status::Invalid;
    };

    // Reads the whole text as the nearest double (round to nearest, ties to even).
    static Reading<double> readDouble(std::string_view text);
    // Reads the whole text as the nearest float, rounded once from the decimal text (not via a
    // double, which could round twice).
    static Reading<float> readFloat(std::string_view text);

    // The shortest text that reads back to exactly this value, in fixed notation or scientific,
    // whichever is shorter (fixed on a tie): "0.1", "100", "1e+20", "1e-04", "-0", "5e-324",
    // "1.7976931348623157e+308"; whole numbers in fixed notation are written exactly
    // ("1152921504606846976"). Infinities are "inf" / "-inf", NaN is "nan" or "-nan".
    static std::string write(double value);
};

}  // namespace engine
