// The analytics and attribution services of this build: events appended as JSON lines to files in the
// data folder ("analytics/events.jsonl" and "analytics/attribution.jsonl"), each file rotated to
// "<name>.1.jsonl" once it would pass 1 MB. Writing happens on a background thread, so a frame never waits
// on the disk; every failure (no folder, a read-only folder, a full disk) drops the line and nothing else.
// Without a folder (an in-memory save: tests, tools) nothing is written.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::AnalyticsService {

constexpr size_t kRotateBytes = 1024 * 1024;

// A parameter's value is text, or a number when isNumber is set.
struct Parameter {
  std::string name;
  std::string text;
  double number = 0;
  bool isNumber = false;
};

// The folder the files go to; by default "analytics" inside the engine's data folder.
void SetFolder(std::filesystem::path folder);
std::filesystem::path folder();

void RecordEvent(std::string_view name, const std::vector<Parameter>& parameters);
// The attribution service's ad-revenue record.
void RecordAdRevenue(std::string_view source, double revenue, std::string_view currency,
                     std::string_view network, std::string_view unit, std::string_view placement);

// Waits until everything recorded so far has been written (or dropped).
void Flush();
// Lines that could not be written since the process state was reset.
int droppedLines();

}  // namespace engine::AnalyticsService
