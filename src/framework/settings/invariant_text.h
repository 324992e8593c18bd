// Culture-independent number text: what the settings store writes and accepts.
// Integers are plain decimal with a leading "-" for negatives; floats use "." and the shortest text that
// reads back to the same value ("0.1", "1E+20").
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vorlo::InvariantText {

std::string FromInt(int64_t value);
std::string FromFloat(float value);
std::string FromDouble(double value);

// Leading and trailing white space and one leading sign are allowed, nothing else: no group separators,
// no decimal point, no exponent. Empty when the text does not parse or does not fit in 32 bits.
std::optional<int32_t> ToInt32(std::string_view text);
// Decimal floating point ("-1.5", ".5", "2e3", "Infinity"), white space around it allowed. NaN text,
// group separators and anything else give empty.
std::optional<float> ToFloat(std::string_view text);

// The white space that number parsing skips: tab, line feed, vertical tab, form feed, carriage return, blank.
constexpr bool IsNumberWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace Vorlo::InvariantText
