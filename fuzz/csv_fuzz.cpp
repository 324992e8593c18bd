// Fuzzes the CSV reader: any text parses without fault, every record has a field, and writing the records
// back with every field quoted reads back the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "framework/configuration/csv_parser.h"

namespace {

struct Dialect {
  char delimiter, qualifier;
};
constexpr Dialect kDialects[] = {{',', '"'}, {';', '\''}, {'\t', '"'}, {'|', '`'}};

std::string Quoted(const std::string& field, char qualifier) {
  std::string out(1, qualifier);
  for (char c : field) {
    out += c;
    if (c == qualifier) out += qualifier;
  }
  return out + qualifier;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Dialect d = kDialects[data[0] % (sizeof(kDialects) / sizeof(kDialects[0]))];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::istringstream in(text);
  auto records = Vorlo::CsvParser::Parse(in, d.delimiter, d.qualifier).ReadAll();

  std::string written;
  for (const auto& record : records) {
    if (record.empty()) std::abort();
    for (size_t i = 0; i < record.size(); ++i) written += (i ? std::string(1, d.delimiter) : "") + Quoted(record[i], d.qualifier);
    written += "\n";
  }
  std::istringstream again(written);
  if (Vorlo::CsvParser::Parse(again, d.delimiter, d.qualifier).ReadAll() != records) std::abort();
  return 0;
}
