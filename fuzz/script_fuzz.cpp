// Fuzzes the script reader against the shipped content: any text is either accepted or refused with a
// "bad script" message; nothing else may happen (no crash, no other output, no game started).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/script_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  wreckfall::app::ScriptOptions options;
  options.inMemoryStore = true;
  std::string error = wreckfall::app::CheckScriptText(text, options);
  if (!error.empty() && !error.starts_with("wreckfall: bad script: ")) std::abort();
  // A refusal is one line.
  if (error.find('\n') != std::string::npos) std::abort();
  return 0;
}
