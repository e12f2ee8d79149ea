#include "engine/core/RealText.h"

#include <clocale>  // Required for: std::localeconv
#include <cmath>    // Required for: std::isnan, std::isinf, std::signbit, std::fabs, std::nan
#include <cstdio>   // Required for: std::snprintf
#include <cstdlib>  // Required for: std::strtod, std::strtof

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

char lowered(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (lowered(text[i]) != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

enum class Word { None, Infinity, NotANumber };

Word specialWord(std::string_view body) {
    if (equalsIgnoringCase(body, "inf") || equalsIgnoringCase(body, "infinity")) {
        return Word::Infinity;
    }
    if (equalsIgnoringCase(body, "nan")) {
        return Word::NotANumber;
    }
    if (body.size() >= 5 && equalsIgnoringCase(body.substr(0, 4), "nan(") && body.back() == ')') {
        for (char c : body.substr(4, body.size() - 5)) {
            char l = lowered(c);
            if (!isDigit(c) && !(l >= 'a' && l <= 'z') && c != '_') {
                return Word::None;
            }
        }
        return Word::NotANumber;
    }
    return Word::None;
}

// digits [ '.' digits ] with at least one digit, then [ ('e'|'E') [sign] digits ].
// Tells whether any mantissa digit is nonzero, to tell an underflow from a written zero.
bool isDecimal(std::string_view body, bool& nonzero) {
    size_t i = 0;
    size_t digits = 0;
    nonzero = false;
    auto mantissaDigits = [&] {
        while (i < body.size() && isDigit(body[i])) {
            nonzero = nonzero || body[i] != '0';
            ++i;
            ++digits;
        }
    };
    mantissaDigits();
    if (i < body.size() && body[i] == '.') {
        ++i;
        mantissaDigits();
    }
    if (digits == 0) {
        return false;
    }
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            ++i;
        }
        size_t exponentStart = i;
        while (i < body.size() && isDigit(body[i])) {
            ++i;
        }
        if (i == exponentStart) {
            return false;
        }
    }
    return i == body.size();
}

double convert(const char* text, char** end, double*) {
    return std::strtod(text, end);
}
float convert(const char* text, char** end, float*) {
    return std::strtof(text, end);
}

template <typename Real>
RealText::Reading<Real> read(std::string_view text) {
    RealText::Reading<Real> reading;
    bool negative = !text.empty() && text.front() == '-';
    std::string_view body = negative ? text.substr(1) : text;
    Real sign = negative ? Real(-1) : Real(1);

    Word word = specialWord(body);
    if (word != Word::None) {
        Real magnitude = word == Word::Infinity ? Real(HUGE_VAL) : static_cast<Real>(std::nan(""));
        reading.value = std::copysign(magnitude, sign);
        reading.status = RealText::Status::Ok;
        return reading;
    }
    bool nonzero = false;
    if (!isDecimal(body, nonzero)) {
        return reading;
    }

    // strtod is exact but reads the decimal separator of the current C locale (LC_NUMERIC): a
    // game that set a comma locale would read "1.5" as 1. The text is already checked above, so
    // its one '.' is swapped for the locale's separator, whatever it is, right before the call.
    // (The game never changes the locale while it runs, so the two cannot disagree.)
    const char* separator = std::localeconv()->decimal_point;
    std::string localText;
    localText.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '.') {
            localText += separator;
        } else {
            localText += c;
        }
    }
    char* end = nullptr;
    Real value = convert(localText.c_str(), &end, static_cast<Real*>(nullptr));
    if (end != localText.c_str() + localText.size()) {
        return reading;
    }
    // The outcome is judged by the value, not by errno: C libraries disagree on whether a
    // subnormal result is a range error, and a subnormal is a real like any other.
    if (std::isinf(value)) {
        reading.value = std::copysign(Real(HUGE_VAL), sign);
        reading.status = RealText::Status::Overflow;
    } else if (value == 0 && nonzero) {
        reading.value = std::copysign(Real(0), sign);
        reading.status = RealText::Status::Underflow;
    } else {
        reading.value = value;
        reading.status = RealText::Status::Ok;
    }
    return reading;
}

// A positive real rounded to some significant digits: digits[0].digits[1..] x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal roundedTo(double magnitude, int significantDigits) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*e", significantDigits - 1, magnitude);
    Decimal decimal;
    const char* c = buffer;
    // Whatever separator the locale prints between the digits is skipped.
    for (; *c != '\0' && *c != 'e'; ++c) {
        if (isDigit(*c)) {
            decimal.digits += *c;
        }
    }
    if (*c == 'e') {
        ++c;
    }
    bool negativeExponent = *c == '-';
    if (*c == '-' || *c == '+') {
        ++c;
    }
    for (; isDigit(*c); ++c) {
        decimal.exponent = decimal.exponent * 10 + (*c - '0');
    }
    if (negativeExponent) {
        decimal.exponent = -decimal.exponent;
    }
    return decimal;
}

// The next decimal up with as many digits: 1.29 -> 1.30, 9.99 -> 1.00 x 10 more.
Decimal nextUp(Decimal decimal) {
    size_t i = decimal.digits.size();
    while (i > 0 && decimal.digits[i - 1] == '9') {
        decimal.digits[--i] = '0';
    }
    if (i > 0) {
        ++decimal.digits[i - 1];
    } else {
        decimal.digits.front() = '1';
        ++decimal.exponent;
    }
    return decimal;
}

std::string scientific(const Decimal& decimal) {
    std::string text(1, decimal.digits.front());
    if (decimal.digits.size() > 1) {
        text += '.';
        text.append(decimal.digits, 1, std::string::npos);
    }
    int exponent = decimal.exponent;
    text += exponent < 0 ? "e-" : "e+";
    exponent = exponent < 0 ? -exponent : exponent;
    if (exponent < 10) {
        text += '0';
    }
    text += std::to_string(exponent);
    return text;
}

// The decimal of this many significant digits that reads back to the value, if there is one;
// when there are two, the nearest.
bool readBackDecimal(double magnitude, int significantDigits, Decimal& found) {
    Decimal nearest = roundedTo(magnitude, significantDigits);
    double back = RealText::readDouble(scientific(nearest)).value;
    if (back == magnitude) {
        found = nearest;
        return true;
    }
    // Just above a power of two the reals below lie twice as close as those above, so the
    // nearest decimal of this length can miss below while the next one up still reads back.
    if (back < magnitude) {
        Decimal above = nextUp(nearest);
        if (RealText::readDouble(scientific(above)).value == magnitude) {
            found = above;
            return true;
        }
    }
    return false;
}

// The fewest significant digits that read back to the value. Every decimal of n digits is one
// of n + 1 digits too, so once a length reads back every longer one does: a binary search finds
// the shortest in four or five tries instead of up to seventeen.
Decimal shortest(double magnitude) {
    // Seventeen significant digits always read back to the same double.
    Decimal best = roundedTo(magnitude, 17);
    int low = 1;
    int high = 17;
    while (low < high) {
        int middle = (low + high) / 2;
        Decimal found;
        if (readBackDecimal(magnitude, middle, found)) {
            best = found;
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return best;
}

}  // namespace

RealText::Reading<double> RealText::readDouble(std::string_view text) {
    return read<double>(text);
}

RealText::Reading<float> RealText::readFloat(std::string_view text) {
    return read<float>(text);
}

std::string RealText::write(double value) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    std::string text = std::signbit(value) ? "-" : "";
    double magnitude = std::fabs(value);
    Decimal decimal = shortest(magnitude);
    int digitCount = static_cast<int>(decimal.digits.size());
    int exponent = decimal.exponent;

    int exponentDigits = (exponent >= 100 || exponent <= -100) ? 3 : 2;
    int scientificLength = digitCount + (digitCount > 1 ? 1 : 0) + 2 + exponentDigits;
    int fixedLength = exponent >= digitCount - 1 ? exponent + 1
                      : exponent >= 0            ? digitCount + 1
                                                 : digitCount + 1 - exponent;
    if (fixedLength > scientificLength) {
        return text + scientific(decimal);
    }
    if (exponent >= digitCount - 1) {
        // A whole number: written exactly, every digit, as printf's fixed notation would.
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        return text + buffer;
    }
    if (exponent >= 0) {
        text.append(decimal.digits, 0, static_cast<size_t>(exponent) + 1);
        text += '.';
        text.append(decimal.digits, static_cast<size_t>(exponent) + 1, std::string::npos);
        return text;
    }
    text += "0.";
    text.append(static_cast<size_t>(-exponent - 1), '0');
    return text + decimal.digits;
}

}  // namespace engine
