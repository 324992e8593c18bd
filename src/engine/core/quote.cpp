/*
 * Turns arbitrary bytes into text for one line of output, keeping printable ASCII and accepted
 * UTF-8 sequences and writing other bytes as escapes. Escaped and Quoted share Escape and add
 * CutNote when the input was longer than the cap.
 */
#include "engine/core/quote.h"

#include <cstdio>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence at s[i] that is printable (not a C1 control), or 0.
size_t PrintableSequence(std::string_view s, size_t i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((b(i + k) & 0xc0) != 0x80) return 0;
  if (n == 2 && c == 0xc2 && b(i + 1) < 0xa0) return 0;                      // U+0080..U+009F
  if (n == 3 && ((c == 0xe0 && b(i + 1) < 0xa0) || (c == 0xed && b(i + 1) >= 0xa0))) return 0;  // overlong, surrogates
  // Refuses overlong forms and values above U+10FFFF.
  if (n == 4 && ((c == 0xf0 && b(i + 1) < 0x90) || (c == 0xf4 && b(i + 1) >= 0x90))) return 0;
  return n;
}

// The cap counts input bytes; escapes can make the result longer, as one control byte becomes four
// characters.
std::string Escape(std::string_view text, size_t cap, bool quoting) {
  std::string out;
  const size_t keep = text.size() > cap ? cap : text.size();
  out.reserve(keep + 16);
  size_t i = 0;
  while (i < keep) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f) {
      if (quoting && (c == '"' || c == '\\')) out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    // A sequence that would cross the cap is not kept whole; its bytes before the cap come out as
    // hex.
    if (size_t n = c >= 0x80 ? PrintableSequence(text, i) : 0; n && i + n <= keep) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: {
        // Room for the four characters of an escape such as \x1b and the final zero.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        out += hex;
      }
    }
    ++i;
  }
  return out;
}

// Gives the full size: 5000 bytes with a cap of 4096 ends in "… (5000 bytes)".
std::string CutNote(std::string_view text, size_t cap) {
  return text.size() > cap ? "\xe2\x80\xa6 (" + std::to_string(text.size()) + " bytes)" : "";
}

}  // namespace

std::string Escaped(std::string_view text, size_t cap) { return Escape(text, cap, false) + CutNote(text, cap); }
std::string Quoted(std::string_view text, size_t cap) {
  return "\"" + Escape(text, cap, true) + "\"" + CutNote(text, cap);
}

}  // namespace engine
