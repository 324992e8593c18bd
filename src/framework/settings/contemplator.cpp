/*
 * Turns log arguments into one line of text and writes it to the engine log if its switch allows.
 * Lists go through Write and Join, single objects straight to Emit, and Emit picks the engine
 * level. Whichever path is taken, the first call also triggers the notices about switches that are
 * off, even when its own line is dropped.
 */
#include "framework/settings/contemplator.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/settings/invariant_text.h"

namespace Vorlo {
namespace {

bool g_started = false;
bool g_verbose = false;  // a run-time choice of the player, so it survives process-state resets
const bool kResetRegistered = (engine::ProcessState::RegisterReset([] { g_started = false; }), true);

// First use: say which switches are off, once per process.
void EnsureStarted() {
  if (g_started) return;
  g_started = true;
  if (!Contemplator::DebugEnabled())
    engine::Log::Info("Contemplator's VORLO_DEBUG is not enabled. Logs won't be printed.");
  if (!Contemplator::VerboseEnabled())
    engine::Log::Info("Contemplator's VORLO_VERBOSE is not enabled. Verbose logs won't be printed.");
}

engine::LogLevel LevelOf(LogTypes type) {
  switch (type) {
    case LogTypes::WARNING: return engine::LogLevel::Warning;
    case LogTypes::ERROR: return engine::LogLevel::Error;
    case LogTypes::INFO: break;
  }
  // INFO ends up here, as does a value outside the enum.
  return engine::LogLevel::Info;
}

// The text is taken by value so the trailing blank can be cut from a private copy. Only one blank
// is cut.
void Emit(bool enabled, LogTypes type, std::string text) {
  // Must come before the enabled test, or a build that drops its lines would never explain why.
  EnsureStarted();
  if (!enabled) return;
  // The argument list ends with a separator blank; the line itself does not need it.
  if (!text.empty() && text.back() == ' ') text.pop_back();
  engine::Log::Write(LevelOf(type), text);
}

}  // namespace

// If this is turned on before the first log call, neither notice appears, because EnsureStarted
// asks the same two switches.
void Contemplator::SetVerbose(bool on) { g_verbose = on; }
bool Contemplator::DebugEnabled() { return kDebugEnabled || g_verbose; }
bool Contemplator::VerboseEnabled() { return kVerboseEnabled || g_verbose; }

LogArg::LogArg(DataTypes::ReturnCode code) : text(DataTypes::ToString(code)) {}
LogArg::LogArg(double v) : text(InvariantText::FromDouble(v)) {}

// The text "a" and a vector of 1 and 2 give "a [1, 2] ", with the closing blank that Emit removes.
std::string Contemplator::Join(std::initializer_list<LogArg> objects) {
  std::string out;
  for (const LogArg& a : objects) out += a.sequence ? "[" + a.text + "] " : a.text + " ";
  return out;
}

void Contemplator::Write(bool enabled, LogTypes type, std::initializer_list<LogArg> objects) {
  // Leaves before Join, so a dropped line costs no joining.
  if (!enabled) { EnsureStarted(); return; }
  Emit(enabled, type, Join(objects));
}

void Contemplator::Log(const LogArg& object, LogTypes type) {
  // Warnings and errors pass with debugging off; only INFO depends on the switch.
  Emit(type != LogTypes::INFO || DebugEnabled(), type, object.sequence ? "[" + object.text + "]" : object.text);
}
void Contemplator::Log(std::initializer_list<LogArg> objects) { Write(DebugEnabled(), LogTypes::INFO, objects); }

void Contemplator::Verbose(const LogArg& object, LogTypes type) {
  // Here the type sets only the level: even a warning is dropped while verbose is off.
  Emit(VerboseEnabled(), type, object.sequence ? "[" + object.text + "]" : object.text);
}
void Contemplator::Verbose(std::initializer_list<LogArg> objects) { Write(VerboseEnabled(), LogTypes::INFO, objects); }

DataTypes::ReturnCode Contemplator::ReportReturnCode(DataTypes::ReturnCode code, std::string_view caller,
                                                    bool isVerbose) {
  // The error test comes first, so a code matching both tests is logged as an error.
  LogTypes type = DataTypes::IsErrorCode(code)     ? LogTypes::ERROR
                  : DataTypes::IsWarningCode(code) ? LogTypes::WARNING
                                                   : LogTypes::INFO;
  // The code's severity has no say in whether the line is written; isVerbose picks the switch that
  // decides.
  bool enabled = isVerbose ? VerboseEnabled() : DebugEnabled();
  if (enabled) {
    Emit(true, type,
         std::string(caller) + " returned " + DataTypes::ToString(code) + " (" +
             std::to_string(static_cast<int32_t>(code)) + ")");
  } else {
    EnsureStarted();
  }
  return code;
}

}  // namespace Vorlo
