// The framework's reader of delimited text (the product table). Records are produced lazily, one per call.
//
// Outside quotes a line break ("\n" or "\r\n") ends the record; blank lines produce no record. A field
// may be wrapped in the qualifier, which then keeps delimiters, line breaks and white space, and a doubled
// qualifier inside it stands for one. Leading white space of an unquoted field is dropped, trailing white
// space kept. A lone "\r" is an ordinary character.
#pragma once
#include <istream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vorlo {

using CsvRecord = std::vector<std::string>;

// A lazy sequence of records over a text reader, which must outlive it.
class CsvRecords {
 public:
  CsvRecords(std::istream& text, char delimiter, char qualifier)
      : in_(&text), delimiter_(delimiter), qualifier_(qualifier) {}
  // The next non-empty record, or nothing at the end of the text.
  std::optional<CsvRecord> Next();
  // Every remaining record.
  std::vector<CsvRecord> ReadAll();

 private:
  std::istream* in_;
  char delimiter_, qualifier_;
  bool finished_ = false;
};

class CsvParser {
 public:
  static CsvRecords Parse(std::istream& text, char delimiter, char qualifier);
  // The first record (nothing for a text without records) and the sequence of the rest.
  static std::pair<std::optional<CsvRecord>, CsvRecords> ParseHeadAndTail(std::istream& text, char delimiter,
                                                                         char qualifier);
  static std::pair<std::optional<CsvRecord>, CsvRecords> HeadAndTail(CsvRecords records);
};

}  // namespace Vorlo
