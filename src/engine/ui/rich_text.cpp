/*
 * Turns label text into runs of equal style. ParseRichText decodes the UTF-8 first, so the parser
 * works on whole characters. Run gathers characters in pending and hands each bracketed piece to
 * Apply, which changes the current style or refuses the piece. Text gathered so far is flushed as
 * a run before a style change, and a stack of earlier styles lets an end tag restore what its
 * start tag replaced.
 */
#include "engine/ui/rich_text.h"

#include <cstdlib>

namespace engine {

// Malformed input never stops decoding: a bad lead byte, a sequence cut off by the end or a wrong
// continuation byte gives one U+FFFD and skips a single byte. The bytes E2 82 41 thus give two
// U+FFFD and then 'A'.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 110 means two bytes, 1110 three, 11110 four. A
    // stray continuation byte falls through to 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb >> 6) != 2) { ok = false; break; }
      // Each continuation byte adds six bits: C3 A9 gives 3 shifted left by six, plus 0x29, which
      // is 0xE9.
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return out;
}

// Accepts a value in matching quotes. Names and the leading '#' must match exactly, though hex
// digits may be of either case. out is written only on success.
bool ParseTagColor(std::string_view v, Color& out) {
  if (!v.empty() && (v.front() == '"' || v.front() == '\'') && v.size() >= 2 && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  struct Named { const char* name; Color c; };
  static const Named kNames[] = {{"white", Color::White()}, {"black", Color::Black()}, {"red", Color::Red()},
                                 {"green", {0, 0.5f, 0}},    {"blue", {0, 0, 1}},       {"yellow", {1, 0.92f, 0.016f}},
                                 {"orange", {1, 0.65f, 0}},  {"grey", {0.5f, 0.5f, 0.5f}}};
  for (auto& n : kNames)
    if (v == n.name) { out = n.c; return true; }
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  // Alpha stays 255 when just six digits are given: "#ff8000" becomes 255, 128, 0, 255.
  int ch[4] = {0, 0, 0, 255};
  for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
    int val = 0;
    for (size_t j = 1 + k * 2; j < 3 + k * 2; ++j) {
      char c = v[j];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      val = val * 16 + d;
    }
    ch[k] = val;
  }
  out = Color::From8(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

namespace {

enum class Tag { Color, Bold, Italic, Size };

struct Style {
  bool hasColor = false;
  Color color;
  bool bold = false, italic = false;
  float size = 0;
};

struct Parser {
  std::u32string src;
  std::vector<TextRun> runs;
  // End tags must match the top entry, so in "<b><i>x</b>" the end tag is shown as text and both
  // styles stay on.
  std::vector<std::pair<Tag, Style>> stack;  // tag and the style before it
  Style cur;
  std::u32string pending;

  void Flush() {
    // No empty runs are made, so "<b></b>" leaves nothing behind.
    if (pending.empty()) return;
    TextRun r;
    r.text = std::move(pending);
    r.hasColor = cur.hasColor;
    r.color = cur.color;
    r.bold = cur.bold;
    r.italic = cur.italic;
    r.size = cur.size;
    runs.push_back(std::move(r));
    pending.clear();
  }

  static std::string Narrow(const std::u32string& s) {
    std::string o;
    // Characters outside ASCII become '?', which matches no tag name, colour or number, so such a
    // tag is refused.
    for (char32_t c : s) o.push_back(c < 128 ? static_cast<char>(c) : '?');
    return o;
  }

  // Applies the tag at src[i..end]; false when it is not one we know well formed.
  bool Apply(const std::u32string& body) {
    std::string t = Narrow(body);
    bool closing = !t.empty() && t[0] == '/';
    std::string name = closing ? t.substr(1) : t;
    std::string value;
    if (auto eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    Tag tag;
    if (name == "color") tag = Tag::Color;
    else if (name == "b") tag = Tag::Bold;
    else if (name == "i") tag = Tag::Italic;
    else if (name == "size") tag = Tag::Size;
    else return false;
    if (closing) {
      if (!value.empty() || stack.empty() || stack.back().first != tag) return false;
      // The text before the end tag still belongs to the style being closed, so it is flushed
      // before cur is restored.
      Flush();
      cur = stack.back().second;
      stack.pop_back();
      return true;
    }
    // Changes go to a copy: a refused value leaves the current style and the stack untouched.
    Style next = cur;
    switch (tag) {
      case Tag::Color:
        if (!ParseTagColor(value, next.color)) return false;
        next.hasColor = true;
        break;
      case Tag::Size: {
        if (value.empty()) return false;
        char* end = nullptr;
        float v = std::strtof(value.c_str(), &end);
        // The number must use up the whole value, so "12px" is refused, and the negated test turns
        // away NaN along with zero and negatives.
        if (end == value.c_str() || *end != '\0' || !(v > 0)) return false;
        next.size = v;
        break;
      }
      case Tag::Bold:
        if (!value.empty()) return false;
        next.bold = true;
        break;
      case Tag::Italic:
        if (!value.empty()) return false;
        next.italic = true;
        break;
    }
    Flush();
    stack.push_back({tag, cur});
    cur = next;
    return true;
  }

  void Run() {
    for (size_t i = 0; i < src.size(); ++i) {
      if (src[i] == U'<') {
        // The nearest '>' ends the candidate. If Apply refuses it, only the '<' is taken as text
        // and scanning goes on right after it, so in "a < b <b>c</b>" the real tag is still found.
        size_t end = src.find(U'>', i + 1);
        if (end != std::u32string::npos && Apply(src.substr(i + 1, end - i - 1))) {
          i = end;
          continue;
        }
      }
      pending.push_back(src[i]);
    }
    Flush();
  }
};

}  // namespace

// Empty text gives an empty list in both modes.
std::vector<TextRun> ParseRichText(std::string_view text, bool rich) {
  if (!rich) {
    std::vector<TextRun> out(1);
    out[0].text = DecodeUtf8(text);
    if (out[0].text.empty()) out.clear();
    return out;
  }
  Parser p;
  p.src = DecodeUtf8(text);
  p.Run();
  return std::move(p.runs);
}

}  // namespace engine
