// The platform log. Tests can capture lines instead of printing them.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(LogLevel level, std::string_view message);
// Replaces where lines go (stderr by default); pass nothing to restore.
void SetSink(std::function<void(LogLevel, std::string_view)> sink);
}  // namespace Log

}  // namespace engine
