#include "platform/text/FloatChars.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine {

namespace portable {

namespace {

char* Copy(char* first, char* last, const char* text, int length) {
    const std::ptrdiff_t n = std::min<std::ptrdiff_t>(length, last - first);
    return std::copy_n(text, n, first);
}

// to_chars spells the values printf may spell its own way.
bool NonFinite(double value, char*& first, char* last) {
    if (std::isfinite(value)) return false;
    const char* text = std::isinf(value) ? (value < 0 ? "-inf" : "inf") : (std::signbit(value) ? "-nan" : "nan");
    first = Copy(first, last, text, static_cast<int>(std::char_traits<char>::length(text)));
    return true;
}

// The game never changes the C locale, so printf's decimal point is '.'.
char* Printf(char* first, char* last, const char* format, int precision, double value) {
    if (NonFinite(value, first, last)) return first;
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, precision, value);
    return Copy(first, last, text, std::clamp(length, 0, static_cast<int>(sizeof text) - 1));
}

// strtod takes what from_chars refuses: leading blanks, a '+' and hexadecimal.
bool Acceptable(std::string_view text) {
    if (text.empty()) return false;
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') return false;
    if (digits.front() == ' ' || digits.front() == '\t' || digits.front() == '\n' || digits.front() == '\r' ||
        digits.front() == '\f' || digits.front() == '\v') {
        return false;
    }
    return !(digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
}

template <class T, class Parse>
bool Read(std::string_view text, T& value, Parse parse) {
    if (!Acceptable(text)) return false;
    const std::string copy(text);  // strtod wants a terminated string
    char* end = nullptr;
    errno = 0;
    const T parsed = parse(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // Like from_chars: overflow and underflow to zero are out of range, a subnormal result is
    // a value.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return false;
    value = parsed;
    return true;
}

// The "%.*e" text with this many digits after the point that reads back as value, if there
// is one. Printf's rounding gives the nearest such text; where the gap to the next float
// below is half the gap above (at a power of two), that one can fall outside the floats'
// halfway point while its neighbour on the far side still reads back.
bool ShortestScientific(float value, int precision, char (&text)[32]) {
    std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) return true;
    const double nearest = std::strtod(text, nullptr);
    const double step = std::pow(10.0, std::atoi(std::strchr(text, 'e') + 1) - precision);
    char other[32];
    std::snprintf(other, sizeof other, "%.*e", precision, nearest < value ? nearest + step : nearest - step);
    if (std::strtof(other, nullptr) != value) return false;
    std::memcpy(text, other, sizeof other);
    return true;
}

}  // namespace

char* ToCharsGeneral(char* first, char* last, double value, int precision) {
    return Printf(first, last, "%.*g", precision, value);
}

char* ToCharsScientific(char* first, char* last, double value, int precision) {
    return Printf(first, last, "%.*e", precision, value);
}

char* ToCharsShortest(char* first, char* last, float value) {
    if (NonFinite(value, first, last)) return first;
    // The fewest significant digits that read back as the same float (nine always do), taken
    // from "%.*e" so that the digits and the exponent are plain to see.
    char scientific[32];
    for (int precision = 0; precision <= 8 && !ShortestScientific(value, precision, scientific); ++precision) {
    }
    const char* mantissa = scientific + (scientific[0] == '-' ? 1 : 0);
    const char* e = std::strchr(mantissa, 'e');
    const int exponent = std::atoi(e + 1);
    char digits[16];
    int count = 0;
    for (const char* c = mantissa; c < e; ++c) {
        if (*c != '.') digits[count++] = *c;
    }
    while (count > 1 && digits[count - 1] == '0') --count;

    // Then written as to_chars does: plain for exponents from -4 to 5 (printf's "%g" rule at
    // its default precision of six), otherwise scientific with at least two exponent digits.
    char text[48];
    int length = 0;
    auto put = [&](char c) { text[length++] = c; };
    if (std::signbit(value)) put('-');
    if (exponent >= -4 && exponent < 6) {
        if (exponent < 0) {
            put('0');
            put('.');
            for (int i = -1; i > exponent; --i) put('0');
            for (int i = 0; i < count; ++i) put(digits[i]);
        } else {
            for (int i = 0; i <= exponent; ++i) put(i < count ? digits[i] : '0');
            if (count > exponent + 1) {
                put('.');
                for (int i = exponent + 1; i < count; ++i) put(digits[i]);
            }
        }
    } else {
        put(digits[0]);
        if (count > 1) {
            put('.');
            for (int i = 1; i < count; ++i) put(digits[i]);
        }
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), "e%c%02d",
                                exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    return Copy(first, last, text, length);
}

bool FromChars(std::string_view text, double& value) { return Read(text, value, std::strtod); }

bool FromChars(std::string_view text, float& value) { return Read(text, value, std::strtof); }

}  // namespace portable

#if defined(__cpp_lib_to_chars)

char* ToCharsGeneral(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision).ptr;
}

char* ToCharsScientific(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision).ptr;
}

char* ToCharsShortest(char* first, char* last, float value) {
    return std::to_chars(first, last, value, std::chars_format::general).ptr;
}

namespace {
template <class T>
bool Read(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end;
}
}  // namespace

bool FromChars(std::string_view text, double& value) { return Read(text, value); }

bool FromChars(std::string_view text, float& value) { return Read(text, value); }

#else

char* ToCharsGeneral(char* first, char* last, double value, int precision) {
    return portable::ToCharsGeneral(first, last, value, precision);
}

char* ToCharsScientific(char* first, char* last, double value, int precision) {
    return portable::ToCharsScientific(first, last, value, precision);
}

char* ToCharsShortest(char* first, char* last, float value) { return portable::ToCharsShortest(first, last, value); }

bool FromChars(std::string_view text, double& value) { return portable::FromChars(text, value); }

bool FromChars(std::string_view text, float& value) { return portable::FromChars(text, value); }

#endif

}  // namespace engine
