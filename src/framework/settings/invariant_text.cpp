/*
 * Converts numbers to text and back without consulting the locale, and keeps no state. Format
 * builds float and double text from the shortest digits that identify the value, choosing plain or
 * exponent layout by size. The parsers trim, take off one sign and check the remaining characters
 * themselves before converting, and report failure as an empty optional.
 */
#include "framework/settings/invariant_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "engine/platform/float_text.h"

namespace Vorlo::InvariantText {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsNumberWhiteSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsNumberWhiteSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Shortest round-trip digits laid out in fixed notation for moderate exponents and as d.dddE+XX otherwise.
template <class F>
std::string Format(F value) {
  // This text does not parse back: ToFloat returns empty for it.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  std::string_view sci(buf, static_cast<size_t>(engine::ShortestScientific(value, buf)));  // "-1.2345e+20"
  bool negative = !sci.empty() && sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) if (IsDigit(c)) digits += c;
  // For "-1.2345e+20" the digits are "12345" and the exponent is 20, the power of ten of the first
  // digit.
  int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Exponents -5 to 14 are written out: 0.00001 keeps that form, while 0.000001 becomes "1E-06"
  // and 1e15 becomes "1E+15".
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
      // Pads whole numbers: 1500 has digits "15" and exponent 3, so 4 - 2 = 2 zeros follow.
      out += digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
      out += digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(static_cast<size_t>(exponent) + 1);
    }
    if (out == "-0" && value == 0) return "-0";
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  std::string exp = std::to_string(std::abs(exponent));
  if (exp.size() < 2) exp = "0" + exp;
  out += (exponent < 0 ? "E-" : "E+") + exp;
  return out;
}

}  // namespace

std::string FromInt(int64_t value) { return std::to_string(value); }
std::string FromFloat(float value) { return Format(value); }
std::string FromDouble(double value) { return Format(value); }

std::optional<int32_t> ToInt32(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  for (char c : s) if (!IsDigit(c)) return std::nullopt;
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  // Once leading zeros are gone no 32-bit value has more than ten digits, and ten digits fit
  // easily in 64 bits, so the conversion below cannot overflow.
  if (s.size() > 10) return std::nullopt;
  int64_t magnitude = 0;
  std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // The sign is applied in 64 bits before the range test, so "-2147483648" is accepted and
  // "2147483648" is not.
  int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<float> ToFloat(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s == "Infinity") return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  // Grammar check first: from_chars alone would accept "inf", "nan" and hexadecimal forms.
  size_t i = 0, intDigits = 0, fracDigits = 0;
  while (i < s.size() && IsDigit(s[i])) { ++i; ++intDigits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++fracDigits; }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
  if (intDigits + fracDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) { ++i; ++expDigits; }
    if (expDigits == 0) return std::nullopt;
  }
  // Anything left over refuses the whole text, so "1.5f" and "1,000" are not read in part.
  if (i != s.size()) return std::nullopt;
  double value = 0;
  // Out of a double's range counts as not parsing.
  if (!engine::ParseDouble(s, value)) return std::nullopt;
  // Negating after the parse keeps the sign of zero, so "-0" gives negative zero.
  if (negative) value = -value;
  if (std::fabs(value) > std::numeric_limits<float>::max())  // beyond a float: infinity, as the text says
    return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

}  // namespace Vorlo::InvariantText
