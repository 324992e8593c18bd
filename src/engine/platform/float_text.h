// Float text conversions that do not depend on the standard library having floating-point
// to_chars/from_chars (the browser toolchain's does not).
#pragma once

#include <string_view>

namespace engine {

// Writes the shortest scientific text that reads back to the same value ("-1.2345e+20") into
// buf (at least 32 chars) and returns its length.
int ShortestScientific(float value, char* buf);
int ShortestScientific(double value, char* buf);

// Reads the whole of s (digits, optional point and exponent; the caller checks the grammar) as a
// double. False when the value is outside a double's range.
bool ParseDouble(std::string_view s, double& out);

}  // namespace engine
