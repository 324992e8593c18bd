// Outside text echoed in messages: escaped and capped, so nothing raw reaches the terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/quote.h"

using engine::Quoted;

TEST(Quote, ControlCharactersAreEscapedAndLongTextIsCut) {
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases = {
      {"map001", "\"map001\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"line\nnext\r\tend", "\"line\\nnext\\r\\tend\""},
      {"\x1b[31mred\x1b[0m", "\"\\x1b[31mred\\x1b[0m\""},
      {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
      {"caf\xc3\xa9 \xe2\x9c\x93", "\"caf\xc3\xa9 \xe2\x9c\x93\""},  // UTF-8 stays readable
      {"\xc2\x9b" "2J", "\"\\xc2\\x9b2J\""},                      // a C1 control (CSI) does not
      {"\xff\xfe", "\"\\xff\\xfe\""},                              // nor bytes that are not UTF-8
      {"\x7f", "\"\\x7f\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Quoted(c.in), c.out) << c.out;

  std::string huge(1 << 20, 'x');
  std::string q = Quoted(huge);
  EXPECT_EQ(q, "\"" + std::string(engine::kQuotedCap, 'x') + "\"\xe2\x80\xa6 (1048576 bytes)");
  // A cut never splits a character.
  std::string accents;
  for (int i = 0; i < 100; ++i) accents += "\xc3\xa9";
  EXPECT_EQ(Quoted(accents).find("\\x"), std::string::npos);
}

TEST(Quote, EveryLogLineIsEscapedAndCapped) {
  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
  engine::Log::Warning("id \x1b]0;pwned\x07 " + std::string(1 << 20, 'y') + "\n");
  engine::Log::SetSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
  EXPECT_EQ(lines[0].find('\n'), std::string::npos);
  EXPECT_LT(lines[0].size(), 5000u);
  EXPECT_EQ(lines[0].rfind("id \\x1b]0;pwned\\x07 ", 0), 0u);
}
