// Outside text (ids, names, paths and values from scripts and content) made safe to echo in a message:
// control characters, C1 controls and bytes that are not UTF-8 are written as escapes (\n, \t, \x1b, ...)
// so nothing reaches the terminal raw, and long text is cut with its full length noted, so a 1 MB id
// makes a short line. Every message that echoes outside text goes through these.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

constexpr size_t kQuotedCap = 80;  // bytes of the original text kept in a message

// The text escaped and cut to `cap` bytes ("…" and the full size follow a cut).
std::string Escaped(std::string_view text, size_t cap = kQuotedCap);
// The same in double quotes (a quote or backslash inside is escaped too; the note of a cut follows them).
std::string Quoted(std::string_view text, size_t cap = kQuotedCap);

}  // namespace engine
