/*
 * Fixes the exact texts floats are written as and which texts are read back as numbers. The
 * portable functions are called directly, and some checks repeat through the plain engine ones, so
 * the two cannot drift apart unnoticed. Where the standard library can write floats itself, it
 * serves as the reference for the shortest form over a wide spread of values.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/text/FloatChars.h"

namespace {

using engine::kFloatCharsBuffer;

// Copies the bits instead of casting a pointer, which would break the aliasing rules. Some
// patterns give NaN, so callers must filter those out.
float FromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Shortest(float value) {
    char text[kFloatCharsBuffer];
    // The string's length comes from what the writer returns, so the buffer needs no terminator.
    return {text, engine::portable::ToCharsShortest(text, text + sizeof text, value)};
}

TEST(FloatChars, WritesTheTextsTheGameShows) {
    struct Case {
        float value;
        const char* shortest;
        const char* general7;
        const char* scientific6;
    };
    // The shortest form turns to an exponent at a million even when plain digits would be shorter,
    // as 1234567 shows; seven-digit general form still writes it plainly. 1999999.875 needs eight
    // digits to read back as the same float, and at seven it rounds up to 2000000.
    for (const Case c : {Case{0.0f, "0", "0", "0.000000e+00"}, Case{1.0f, "1", "1", "1.000000e+00"},
                         Case{2.5f, "2.5", "2.5", "2.500000e+00"}, Case{0.1f, "0.1", "0.1", "1.000000e-01"},
                         Case{-5.0f, "-5", "-5", "-5.000000e+00"}, Case{1234.0f, "1234", "1234", "1.234000e+03"},
                         Case{1e6f, "1e+06", "1000000", "1.000000e+06"},
                         Case{1999999.875f, "1.9999999e+06", "2000000", "2.000000e+06"},
                         Case{0.0001f, "0.0001", "0.0001", "1.000000e-04"}, Case{100000.0f, "100000", "100000", "1.000000e+05"},
                         Case{1234567.0f, "1.234567e+06", "1234567", "1.234567e+06"},
                         Case{std::numeric_limits<float>::max(), "3.4028235e+38", "3.402823e+38", "3.402823e+38"},
                         Case{std::numeric_limits<float>::infinity(), "inf", "inf", "inf"},
                         Case{-std::numeric_limits<float>::infinity(), "-inf", "-inf", "-inf"}}) {
        char text[kFloatCharsBuffer];
        EXPECT_EQ(Shortest(c.value), c.shortest);
        EXPECT_EQ(std::string(text, engine::portable::ToCharsGeneral(text, text + sizeof text, c.value, 7)), c.general7);
        EXPECT_EQ(std::string(text, engine::portable::ToCharsScientific(text, text + sizeof text, c.value, 6)),
                  c.scientific6);
        EXPECT_EQ(std::string(text, engine::ToCharsShortest(text, text + sizeof text, c.value)), c.shortest);
    }
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has both, the portable path must agree with it everywhere:
// every power of two (where the gap below a float is half the gap above) and a spread of
// bit patterns over the whole range.
TEST(FloatChars, ShortestMatchesTheStandardLibrary) {
    auto expectSame = [](float value) {
        char text[kFloatCharsBuffer];
        // The format is named because the overload without one picks whichever notation is
        // shorter: it would write 100000 as 1e+05.
        const std::string standard(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general).ptr);
        // A failed ASSERT leaves only this lambda, so the loops below carry on with the next
        // value.
        ASSERT_EQ(Shortest(value), standard) << "bits " << std::hex << std::bit_cast<std::uint32_t>(value);
    };
    // From the smallest subnormal, 2^-149, to the largest power of two a float holds.
    for (int exponent = -149; exponent <= 127; ++exponent) expectSame(std::ldexp(1.0f, exponent));
    // A fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 bits(20240601);
    for (int i = 0; i < 20000; ++i) {
        const float value = FromBits(static_cast<std::uint32_t>(bits()));
        if (!std::isnan(value)) expectSame(value);
    }
}
#endif

TEST(FloatChars, ReadsOnlyWhatFromCharsReads) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // The whole text must be a number: "1.2.3" and "1 " are refused despite a good prefix, and so
    // are values too large or too small for a double.
    for (const Case c : {Case{"0", true, 0.0}, Case{"2.5", true, 2.5}, Case{"-0.25", true, -0.25},
                         Case{"1e3", true, 1000.0}, Case{".5", true, 0.5}, Case{"7.", true, 7.0},
                         Case{"", false, 0}, Case{"-", false, 0}, Case{"+1", false, 0}, Case{" 1", false, 0},
                         Case{"1 ", false, 0}, Case{"1.2.3", false, 0}, Case{"0x10", false, 0},
                         Case{"--1", false, 0}, Case{"abc", false, 0}, Case{"1e999", false, 0},
                         Case{"1e-999", false, 0}}) {
        // 42 is no value in the table, so a write on refusal would show.
        double parsedDouble = 42.0;
        float parsedFloat = 42.0f;
        EXPECT_EQ(engine::portable::FromChars(c.text, parsedDouble), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(engine::portable::FromChars(c.text, parsedFloat), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(engine::FromChars(c.text, parsedDouble), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(parsedDouble, c.value) << '"' << c.text << '"';
            EXPECT_EQ(parsedFloat, static_cast<float>(c.value)) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(parsedFloat, 42.0f) << "a refused text leaves the value alone: \"" << c.text << '"';
        }
    }
    float huge = 0.0f;
    EXPECT_FALSE(engine::portable::FromChars("1e39", huge)) << "beyond a float's range";
    // 1e-40 is below the smallest normal float, about 1.2e-38, but well above the smallest
    // subnormal, about 1.4e-45.
    EXPECT_TRUE(engine::portable::FromChars("1e-40", huge)) << "a subnormal float is a value";
}

}  // namespace
