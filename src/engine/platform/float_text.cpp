#include "engine/platform/float_text.h"

#include "engine/platform/web_switch.h"

#if WF_WEB
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#else
#include <charconv>
#include <system_error>
#endif

namespace engine {

#if WF_WEB
namespace {
// Fewest significant digits that read back exactly; printf and strtod are exact in this libc.
template <class F>
int Shortest(F value, char* buf, int maxDigits) {
  int n = 0;
  for (int precision = 0; precision < maxDigits; ++precision) {
    n = std::snprintf(buf, 32, "%.*e", precision, static_cast<double>(value));
    F back = sizeof(F) == sizeof(float) ? static_cast<F>(std::strtof(buf, nullptr)) : static_cast<F>(std::strtod(buf, nullptr));
    if (back == value) return n;
  }
  return n;
}
}  // namespace

int ShortestScientific(float value, char* buf) { return Shortest(value, buf, 9); }
int ShortestScientific(double value, char* buf) { return Shortest(value, buf, 17); }

bool ParseDouble(std::string_view s, double& out) {
  std::string text(s);
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return false;
  // strtod also flags results that merely lose precision near zero; only overflow is out of range.
  if (errno == ERANGE && std::isinf(v)) return false;
  out = v;
  return true;
}
#else
int ShortestScientific(float value, char* buf) {
  return static_cast<int>(std::to_chars(buf, buf + 32, value, std::chars_format::scientific).ptr - buf);
}
int ShortestScientific(double value, char* buf) {
  return static_cast<int>(std::to_chars(buf, buf + 32, value, std::chars_format::scientific).ptr - buf);
}

bool ParseDouble(std::string_view s, double& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
#endif

}  // namespace engine
