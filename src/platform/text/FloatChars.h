#pragma once
#include <string_view>

namespace engine {

// Floating-point text with exactly the results of std::to_chars and std::from_chars, also on
// standard libraries that ship only their integer overloads (the web target's libc++). The
// writers fill [first, last) and return the end of what they wrote; kFloatCharsBuffer
// characters always suffice. The readers take the whole text or nothing.
inline constexpr int kFloatCharsBuffer = 32;

// to_chars(first, last, value, chars_format::general, precision): printf's "%.*g".
char* ToCharsGeneral(char* first, char* last, double value, int precision);
// to_chars(first, last, value, chars_format::scientific, precision): printf's "%.*e".
char* ToCharsScientific(char* first, char* last, double value, int precision);
// to_chars(first, last, value, chars_format::general): the fewest digits that read back as value.
char* ToCharsShortest(char* first, char* last, float value);

// from_chars over all of text, chars_format::general; false when it does not parse to its
// end or the value is out of range.
bool FromChars(std::string_view text, double& value);
bool FromChars(std::string_view text, float& value);

// The implementation above uses where the standard library lacks one; public so that tests
// can hold it to the standard one where both exist.
namespace portable {
char* ToCharsGeneral(char* first, char* last, double value, int precision);
char* ToCharsScientific(char* first, char* last, double value, int precision);
char* ToCharsShortest(char* first, char* last, float value);
bool FromChars(std::string_view text, double& value);
bool FromChars(std::string_view text, float& value);
}  // namespace portable

}  // namespace engine
