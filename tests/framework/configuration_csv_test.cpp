// The delimited-text reader behind the product table.
#include <gtest/gtest.h>

#include <sstream>

#include "framework/configuration/csv_parser.h"

namespace {

using Vorlo::CsvParser;
using Vorlo::CsvRecord;
using Records = std::vector<CsvRecord>;

// Feeds text held in memory through CsvParser and compares whole records, so both the splitting
// into fields and the splitting into records are checked. The helper drains the reader in one
// call, while the last test pulls records one at a time after splitting off the header.
Records ParseAll(const std::string& text, char delimiter = ',', char qualifier = '"') {
  std::istringstream in(text);
  return CsvParser::Parse(in, delimiter, qualifier).ReadAll();
}

TEST(CsvParser, RecordsFromTrickilyFormattedText) {
  struct Case {
    const char* name;
    std::string text;
    Records expected;
  };
  // A line holding only "," is a record of two empty fields, yet a line holding only "" in quotes
  // is skipped like a blank one.
  const Case cases[] = {
      {"quoted delimiter and doubled qualifier", "a,\"b,c\",\"d\"\"e\"\n", {{"a", "b,c", "d\"e"}}},
      {"a quoted field spans lines as read", "x,\"one\ntwo\r\nthree\",y\nnext", {{"x", "one\ntwo\r\nthree", "y"}, {"next"}}},
      {"blank lines and lines of blanks are skipped", "a\n\n   \n\t\r\nb\r\n\r\n", {{"a"}, {"b"}}},
      {"leading white space dropped, trailing kept", "  a  ,\t b\n", {{"a  ", "b"}}},
      {"quoted fields keep everything", "\"  a  \",\" \"\n", {{"  a  ", " "}}},
      {"empty fields, also at the end", "a,,b,\n,\n", {{"a", "", "b", ""}, {"", ""}}},
      {"a lone carriage return is a character", "a\rb,c\n", {{"a\rb", "c"}}},
      {"a qualifier inside an unquoted field is kept", "ab\"c,d\n", {{"ab\"c", "d"}}},
      {"text after a closing qualifier joins the field", "\"ab\"cd,e\n", {{"abcd", "e"}}},
      {"the last record needs no line break", "a,b", {{"a", "b"}}},
      {"an unclosed quote runs to the end", "a,\"b,c\nd", {{"a", "b,c\nd"}}},
      {"an empty quoted field on its own line adds nothing", "\"\"\na\n", {{"a"}}},
      {"nothing at all", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseAll(c.text), c.expected) << c.name;
}

TEST(CsvParser, OtherDelimitersAndQualifiers) {
  // The doubled qualifier rule follows the chosen character: 'it''s' gives it's.
  EXPECT_EQ(ParseAll("a;'b;c';'it''s'\n", ';', '\''), (Records{{"a", "b;c", "it's"}}));
  EXPECT_EQ(ParseAll("a\t\tb\n", '\t', '"'), (Records{{"a", "", "b"}})) << "a tab delimiter is not dropped as white space";
}

TEST(CsvParser, HeadAndTailReadsLazily) {
  std::istringstream in("h1,h2\n1,2\n3,4\n");
  auto [head, tail] = CsvParser::ParseHeadAndTail(in, ',', '"');
  ASSERT_TRUE(head);
  EXPECT_EQ(*head, (CsvRecord{"h1", "h2"}));
  // The tail starts at the second record, since the header has already been taken from the stream.
  EXPECT_EQ(*tail.Next(), (CsvRecord{"1", "2"}));
  EXPECT_EQ(*tail.Next(), (CsvRecord{"3", "4"}));
  EXPECT_FALSE(tail.Next());
  // Asking again past the end must keep giving nothing.
  EXPECT_FALSE(tail.Next());

  std::istringstream empty("\n\n");
  // Blank lines form no record, so there is no head to return.
  EXPECT_FALSE(CsvParser::ParseHeadAndTail(empty, ',', '"').first);
}

}  // namespace
