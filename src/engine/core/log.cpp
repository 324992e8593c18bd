#include "engine/core/log.h"

#include <cstdio>
#include <string>

#include "engine/core/quote.h"

namespace engine::Log {
namespace {
constexpr size_t kMaxLine = 4096;

std::function<void(LogLevel, std::string_view)>& Sink() {
  static std::function<void(LogLevel, std::string_view)> sink;
  return sink;
}
}  // namespace

void Write(LogLevel level, std::string_view raw) {
  // Messages carry outside text: no line may reach the terminal with raw control characters, or run
  // on for megabytes.
  const std::string message = Escaped(raw, kMaxLine);
  if (auto& s = Sink()) { s(level, message); return; }
  const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}
void Info(std::string_view m) { Write(LogLevel::Info, m); }
void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Error(std::string_view m) { Write(LogLevel::Error, m); }
void SetSink(std::function<void(LogLevel, std::string_view)> sink) { Sink() = std::move(sink); }
}  // namespace engine::Log
