// The framework's logger. Warnings and errors (W, E, and Log with those types) are written in every build:
// a broken save or configuration must never fail silently. Info lines (I, Log) follow the build switch
// VORLO_DEBUG and Verbose follows VORLO_VERBOSE; SetVerbose(true) turns both on at run time (--verbose).
// A build with a switch off writes one notice line for it at first use instead.
#pragma once
#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/settings/data_types.h"

namespace Vorlo {

enum class LogTypes { WARNING = 0, ERROR = 1, INFO = 2 };

// One argument of a log line: its text, and whether it was a sequence (written "[a, b] ").
struct LogArg {
  std::string text;
  bool sequence = false;

  LogArg(const char* s) : text(s ? s : "") {}  // NOLINT: implicit by design
  LogArg(std::string_view s) : text(s) {}      // NOLINT
  LogArg(const std::string& s) : text(s) {}    // NOLINT
  LogArg(DataTypes::ReturnCode code);          // NOLINT
  template <std::integral I>
  LogArg(I v) {  // NOLINT
    if constexpr (std::is_same_v<I, bool>) text = v ? "True" : "False";
    else if constexpr (std::is_same_v<I, char>) text = std::string(1, v);
    else text = std::to_string(v);
  }
  LogArg(double v);  // NOLINT
  LogArg(float v) : LogArg(static_cast<double>(v)) {}  // NOLINT
  template <class T>
  LogArg(const std::vector<T>& items) : sequence(true) {  // NOLINT
    for (size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + LogArg(items[i]).text;
  }
};

class Contemplator {
 public:
#if defined(VORLO_DEBUG) && VORLO_DEBUG
  static constexpr bool kDebugEnabled = true;
#else
  static constexpr bool kDebugEnabled = false;
#endif
#if defined(VORLO_VERBOSE) && VORLO_VERBOSE
  static constexpr bool kVerboseEnabled = true;
#else
  static constexpr bool kVerboseEnabled = false;
#endif

  // Run-time switch over both build switches (off by default).
  static void SetVerbose(bool on);
  static bool DebugEnabled();
  static bool VerboseEnabled();

  static void Log(const LogArg& object, LogTypes type);
  static void Log(std::initializer_list<LogArg> objects);
  template <class... A>
  static void I(const A&... objects) { Write(DebugEnabled(), LogTypes::INFO, {LogArg(objects)...}); }
  template <class... A>
  static void W(const A&... objects) { Write(true, LogTypes::WARNING, {LogArg(objects)...}); }
  template <class... A>
  static void E(const A&... objects) { Write(true, LogTypes::ERROR, {LogArg(objects)...}); }
  static void Verbose(const LogArg& object, LogTypes type);
  static void Verbose(std::initializer_list<LogArg> objects);

  // Logs the code with its caller (as a verbose line when asked) and returns it unchanged.
  static DataTypes::ReturnCode ReportReturnCode(DataTypes::ReturnCode code, std::string_view caller, bool isVerbose);
  static bool IsInProductionMode() { return true; }

  // The text of an argument list: each argument followed by one blank; a sequence as "[a, b] ".
  static std::string Join(std::initializer_list<LogArg> objects);

 private:
  static void Write(bool enabled, LogTypes type, std::initializer_list<LogArg> objects);
};

}  // namespace Vorlo
