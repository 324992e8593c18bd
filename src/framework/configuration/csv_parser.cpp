/*
 * Splits delimited text into records one character at a time, treating each according to whether
 * it lies inside quotes. Next pulls just enough from the stream for one record, and ReadAll and
 * HeadAndTail are built on it.
 */
#include "framework/configuration/csv_parser.h"

namespace Vorlo {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

std::optional<CsvRecord> CsvRecords::Next() {
  if (finished_) return std::nullopt;
  std::istream& in = *in_;
  std::string field;
  CsvRecord record;
  bool inQuotes = false;

  auto endField = [&] {
    record.push_back(std::move(field));
    field.clear();
  };

  for (int ci = in.get(); ci != std::char_traits<char>::eof(); ci = in.get()) {
    char c = static_cast<char>(ci);
    // "\r\n" counts as one line break; a lone "\r" is an ordinary character.
    bool crlf = c == '\r' && in.peek() == '\n';
    if (c == '\n' || crlf) {
      if (crlf) in.get();
      if (inQuotes) {
        field += crlf ? "\r\n" : "\n";
        continue;
      }
      // A line "a," yields two fields, the second empty, because the record already holds one; a
      // line of spaces alone yields no record.
      if (!field.empty() || !record.empty()) endField();
      if (!record.empty()) return record;
      continue;  // blank line
    }
    // Without the inQuotes test, leading spaces of a quoted field would be dropped and a leading
    // delimiter would end it.
    if (field.empty() && !inQuotes) {
      // The start of a field.
      if (c == qualifier_) inQuotes = true;
      else if (c == delimiter_) endField();
      else if (!IsWhiteSpace(c)) field += c;
      continue;
    }
    if (c == delimiter_ && !inQuotes) {
      endField();
    } else if (c == qualifier_ && inQuotes) {
      // peek returns a byte as 0 to 255, hence the cast. The text "a""b" becomes a"b: the first
      // inner quote finds its twin and consumes it.
      if (in.peek() == static_cast<unsigned char>(qualifier_)) {
        in.get();
        field += qualifier_;
      } else {
        inQuotes = false;
      }
    } else {
      field += c;
    }
  }
  finished_ = true;
  if (!field.empty() || !record.empty()) endField();
  if (!record.empty()) return record;
  return std::nullopt;
}

std::vector<CsvRecord> CsvRecords::ReadAll() {
  std::vector<CsvRecord> all;
  while (auto r = Next()) all.push_back(std::move(*r));
  return all;
}

CsvRecords CsvParser::Parse(std::istream& text, char delimiter, char qualifier) {
  return CsvRecords(text, delimiter, qualifier);
}

std::pair<std::optional<CsvRecord>, CsvRecords> CsvParser::ParseHeadAndTail(std::istream& text, char delimiter,
                                                                            char qualifier) {
  return HeadAndTail(Parse(text, delimiter, qualifier));
}

std::pair<std::optional<CsvRecord>, CsvRecords> CsvParser::HeadAndTail(CsvRecords records) {
  // The read position lives in the stream, so taking the head first makes the returned sequence
  // begin at the second record.
  auto head = records.Next();
  return {std::move(head), std::move(records)};
}

}  // namespace Vorlo
