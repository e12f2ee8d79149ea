#include <gtest/gtest.h>

#include <charconv>  // Required for: std::to_chars, where the library has it for reals
#include <clocale>   // Required for: std::setlocale, std::localeconv
#include <cmath>     // Required for: std::ldexp, std::signbit, std::isnan
#include <cstdio>    // Required for: std::snprintf
#include <cstdlib>   // Required for: std::system, setenv, unsetenv, getenv
#include <cstring>   // Required for: std::memcpy
#include <limits>    // Required for: std::numeric_limits
#include <random>    // Required for: std::mt19937_64
#include <string>    // Required for: std::string

#include "engine/core/RealText.h"
#include "engine/core/Value.h"
#include "tests/support/TempDir.h"

namespace {

using engine::RealText;
using Status = RealText::Status;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinSubnormal = std::numeric_limits<double>::denorm_min();
constexpr double kMaxSubnormal =
    std::numeric_limits<double>::min() - std::numeric_limits<double>::denorm_min();
constexpr double kMax = std::numeric_limits<double>::max();

uint64_t bitsOf(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint32_t bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

const char* statusName(Status status) {
    switch (status) {
        case Status::Ok:
            return "Ok";
        case Status::Underflow:
            return "Underflow";
        case Status::Overflow:
            return "Overflow";
        case Status::Invalid:
            return "Invalid";
    }
    return "?";
}

// The text the writer gives is the text saves and property lists already hold, so it is pinned
// here character for character.
TEST(RealTextTest, WritesTheShortestTextInTheStoredForm) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {100.0, "100"},
        {10000.0, "10000"},   // fixed and scientific equally long: fixed
        {100000.0, "1e+05"},  // scientific shorter
        {123456.0, "123456"},
        {0.001, "0.001"},
        {0.0001, "1e-04"},
        {1.5e-7, "1.5e-07"},
        {1e20, "1e+20"},
        {1e300, "1e+300"},
        {std::ldexp(1.0, 60), "1152921504606846976"},  // whole numbers in fixed form: exact
        {1.2345678901234567e21, "1234567890123456774144"},
        {9007199254740993.0, "9007199254740992"},
        {kMinSubnormal, "5e-324"},
        {kMaxSubnormal, "2.225073858507201e-308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014e-308"},
        {kMax, "1.7976931348623157e+308"},
        {-kMax, "-1.7976931348623157e+308"},
        // Powers of two, where the nearest decimal of the shortest length does not read back
        // and the one above it does.
        {std::ldexp(1.0, -1017), "7.120236347223045e-307"},
        {std::ldexp(1.0, -791), "7.678447687145631e-239"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RealText::write(c.value), c.text);
    }
}

TEST(RealTextTest, ReadsEdgeCasesWithTheirStatus) {
    struct Case {
        const char* text;
        double value;
        Status status;
    };
    std::string tinyWithoutExponent = "0." + std::string(400, '0') + "1";
    std::string longWholeNumber = "1" + std::string(400, '0');
    const Case cases[] = {
        {"0", 0.0, Status::Ok},
        {"-0", -0.0, Status::Ok},
        {"0e-999", 0.0, Status::Ok},  // a written zero is no underflow
        {"1.5", 1.5, Status::Ok},
        {".5", 0.5, Status::Ok},
        {"5.", 5.0, Status::Ok},
        {"1.e5", 1e5, Status::Ok},
        {"2.5E+3", 2500.0, Status::Ok},
        {"0.30000000000000004", 0.1 + 0.2, Status::Ok},
        // Subnormals are reals, whatever errno a C library sets for them.
        {"5e-324", kMinSubnormal, Status::Ok},
        {"4.9406564584124654e-324", kMinSubnormal, Status::Ok},
        {"2.5e-324", kMinSubnormal, Status::Ok},
        {"2.225073858507201e-308", kMaxSubnormal, Status::Ok},
        {"-5e-324", -kMinSubnormal, Status::Ok},
        {"2.4e-324", 0.0, Status::Underflow},
        {"1e-400", 0.0, Status::Underflow},
        {"-1e-400", -0.0, Status::Underflow},
        {tinyWithoutExponent.c_str(), 0.0, Status::Underflow},
        {"1.7976931348623157e308", kMax, Status::Ok},
        {"1.7976931348623158e308", kMax, Status::Ok},  // rounds down to the largest
        {"1.8e308", kInf, Status::Overflow},
        {"-1e400", -kInf, Status::Overflow},
        {longWholeNumber.c_str(), kInf, Status::Overflow},
        {"1e99999999999999999999", kInf, Status::Overflow},
        {"inf", kInf, Status::Ok},
        {"-Infinity", -kInf, Status::Ok},
        {"INF", kInf, Status::Ok},
        {"", 0.0, Status::Invalid},
        {"-", 0.0, Status::Invalid},
        {".", 0.0, Status::Invalid},
        {"-.e1", 0.0, Status::Invalid},
        {"+1", 0.0, Status::Invalid},
        {" 1", 0.0, Status::Invalid},
        {"1 ", 0.0, Status::Invalid},
        {"1e", 0.0, Status::Invalid},
        {"1e+", 0.0, Status::Invalid},
        {"e5", 0.0, Status::Invalid},
        {"1.2.3", 0.0, Status::Invalid},
        {"1,5", 0.0, Status::Invalid},
        {"--1", 0.0, Status::Invalid},
        {"0x10", 0.0, Status::Invalid},
        {"1e5x", 0.0, Status::Invalid},
        {"infinit", 0.0, Status::Invalid},
        {"nan(", 0.0, Status::Invalid},
        {"nan(a b)", 0.0, Status::Invalid},
    };
    for (const Case& c : cases) {
        RealText::Reading<double> reading = RealText::readDouble(c.text);
        EXPECT_EQ(bitsOf(reading.value), bitsOf(c.value))
            << '"' << c.text << "\" read as " << reading.value;
        EXPECT_STREQ(statusName(reading.status), statusName(c.status)) << '"' << c.text << '"';
    }
}

TEST(RealTextTest, ReadsNotANumberWords) {
    for (const char* text : {"nan", "NaN", "-nan", "nan(0x7ff_1)", "nan()"}) {
        RealText::Reading<double> reading = RealText::readDouble(text);
        EXPECT_TRUE(std::isnan(reading.value)) << text;
        EXPECT_EQ(reading.status, Status::Ok) << text;
        EXPECT_EQ(std::signbit(reading.value), text[0] == '-') << text;
    }
}

TEST(RealTextTest, ReadsFloatsRoundedOnceFromTheText) {
    struct Case {
        const char* text;
        float value;
        Status status;
    };
    const Case cases[] = {
        {"0.1", 0.1f, Status::Ok},
        {"1.4e-45", std::numeric_limits<float>::denorm_min(), Status::Ok},
        {"1e-46", 0.0f, Status::Underflow},
        {"3.4028235e38", std::numeric_limits<float>::max(), Status::Ok},
        {"3.5e38", std::numeric_limits<float>::infinity(), Status::Overflow},
        // Just above the midpoint between 1 and the next float: read through a double it would
        // land on the midpoint and round to 1.
        {"1.0000000596046448", std::nextafter(1.0f, 2.0f), Status::Ok},
        {"1,5", 0.0f, Status::Invalid},
    };
    for (const Case& c : cases) {
        RealText::Reading<float> reading = RealText::readFloat(c.text);
        EXPECT_EQ(bitsOf(reading.value), bitsOf(c.value)) << c.text << " read as " << reading.value;
        EXPECT_STREQ(statusName(reading.status), statusName(c.status)) << c.text;
    }
}

// Random bit patterns cover every exponent, subnormals and the values next to powers of two.
TEST(RealTextTest, EveryFiniteRealReadsBackBitForBit) {
    std::mt19937_64 generator(20261224);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = generator();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isnan(value) || std::isinf(value)) {
            continue;
        }
        std::string text = RealText::write(value);
        RealText::Reading<double> back = RealText::readDouble(text);
        ASSERT_EQ(back.status, Status::Ok) << text;
        ASSERT_EQ(bitsOf(back.value), bits) << text;
    }
}

// Older builds wrote reals with the standard library's shortest to_chars; where the library
// still has it, the two must agree on every value, so their saves read and rewrite the same.
TEST(RealTextTest, WritesWhatTheStandardShortestFormWrites) {
#if defined(__cpp_lib_to_chars)
    std::mt19937_64 generator(7);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = generator();
        double values[] = {0, std::ldexp(1.0, static_cast<int>(bits % 2098) - 1074),
                           static_cast<double>(bits >> (bits % 64)),
                           static_cast<double>(bits % 100000) / 1000.0};
        std::memcpy(&values[0], &bits, sizeof bits);
        for (double value : values) {
            if (std::isnan(value)) {
                continue;
            }
            char buffer[64];
            std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
            ASSERT_EQ(RealText::write(value), std::string(buffer, result.ptr));
            ++compared;
        }
    }
    EXPECT_GT(compared, 70000);
#else
    GTEST_SKIP() << "this standard library has no floating-point to_chars to compare with";
#endif
}

// Sets a locale whose decimal separator is a comma for the C functions underneath, and puts the
// "C" locale back afterwards. Uses an installed locale when there is one, else compiles a tiny
// one with localedef into a temporary folder.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8",
                                 "ru_RU.UTF-8", "es_ES.UTF-8"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr && hasComma()) {
                return;
            }
        }
        std::string source = folder_.write("comma.src",
                                           "LC_NUMERIC\n"
                                           "decimal_point \"<U002C>\"\n"
                                           "thousands_sep \"<U002E>\"\n"
                                           "grouping 3;3\n"
                                           "END LC_NUMERIC\n");
        std::string command = "localedef -c -i '" + source + "' -f ANSI_X3.4-1968 '" +
                              folder_.path() + "/comma' >/dev/null 2>&1";
        if (std::system(command.c_str()) == -1) {
            return;
        }
        const char* old = std::getenv("LOCPATH");
        std::string oldPath = old ? old : "";
        setenv("LOCPATH", folder_.path().c_str(), 1);
        std::setlocale(LC_NUMERIC, "comma");
        if (old) {
            setenv("LOCPATH", oldPath.c_str(), 1);
        } else {
            unsetenv("LOCPATH");
        }
    }
    ~CommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    static bool hasComma() { return std::string(std::localeconv()->decimal_point) == ","; }

private:
    test::TempDir folder_;
};

TEST(RealTextTest, ACommaLocaleChangesNeitherReadingNorWriting) {
    CommaLocale locale;
    if (!CommaLocale::hasComma()) {
        GTEST_SKIP() << "no locale with a comma decimal separator can be set here";
    }
    // The locale is in force for the C library: it prints a comma.
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    ASSERT_STREQ(printed, "1,5");

    EXPECT_EQ(RealText::write(1.5), "1.5");
    EXPECT_EQ(RealText::write(1234.5678), "1234.5678");
    EXPECT_EQ(RealText::write(1.5e-7), "1.5e-07");
    EXPECT_EQ(RealText::write(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(RealText::readDouble("1.5").value, 1.5);
    EXPECT_EQ(RealText::readDouble("5e-324").value, kMinSubnormal);
    EXPECT_EQ(RealText::readFloat("0.25").value, 0.25f);
    EXPECT_EQ(RealText::readDouble("1,5").status, Status::Invalid);
    // And through the value type that saves go through.
    EXPECT_EQ(engine::Value(2.75).asString(), "2.75");
    EXPECT_EQ(engine::Value("2.75").asDouble(), 2.75);
}

}  // namespace
