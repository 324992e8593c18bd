/*
 * Turns analytics events and ad-revenue records into single JSON lines and appends them to disk
 * from one background thread. The Record functions build the JSON, Queue resolves the folder on
 * the caller's thread, and the writer takes lines in order, opening and closing the file for each.
 * One mutex guards the queue and its two counters, which Flush compares to learn when the backlog
 * is gone.
 */
#include "engine/platform/ads_analytics.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/device.h"

namespace engine::AnalyticsService {
namespace fs = std::filesystem;

namespace {

struct Line {
  // Fixed when the line is queued, so a later SetFolder does not redirect lines already waiting.
  fs::path folder;
  std::string file;  // "events" or "attribution"
  std::string text;
};

// The writer thread and its queue. Only the queue is shared; the thread owns the files.
class Writer {
 public:
  ~Writer() { Stop(); }
  void Push(Line line) {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
      queue_.push_back(std::move(line));
      ++queued_;
    }
    wake_.notify_one();
  }
  void Flush() {
    std::unique_lock lock(mutex_);
    // written_ also counts lines that failed, so a failure cannot hang the wait. Lines pushed
    // meanwhile raise queued_ and prolong it; with nothing recorded, 0 == 0 returns at once.
    idle_.wait(lock, [&] { return written_ == queued_; });
  }
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    stopping_ = false;
    thread_ = std::thread();
  }
  int dropped() const { return dropped_.load(); }
  void ResetDropped() { dropped_ = 0; }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      while (!queue_.empty()) {
        Line line = std::move(queue_.front());
        queue_.pop_front();
        // The lock is released during disk work, so Push waits only for queue operations.
        lock.unlock();
        if (!Write(line)) ++dropped_;
        lock.lock();
        ++written_;
      }
      idle_.notify_all();
      // Checked only once the queue is drained, so lines queued before Stop are still handled.
      if (stopping_) return;
    }
  }

  static bool Write(const Line& line) {
    try {
      std::error_code ec;
      fs::create_directories(line.folder, ec);
      fs::path file = line.folder / (line.file + ".jsonl");
      auto size = fs::file_size(file, ec);
      // The extra 1 is the newline. With 1048000 bytes on disk, a 575-byte text lands exactly on
      // 1048576 and is appended; 576 bytes rotates first. A missing file sets ec and skips this.
      if (!ec && size + line.text.size() + 1 > kRotateBytes) {
        // Replaces an earlier .1 file, so one old generation is kept.
        fs::rename(file, line.folder / (line.file + ".1.jsonl"), ec);
        if (ec) return false;
      }
      std::FILE* f = std::fopen(file.string().c_str(), "ab");
      if (!f) return false;
      bool ok = std::fwrite(line.text.data(), 1, line.text.size(), f) == line.text.size() && std::fputc('\n', f) != EOF;
      ok = (std::fclose(f) == 0) && ok;
      return ok;
    } catch (...) {
      return false;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Line> queue_;
  std::thread thread_;
  bool stopping_ = false;
  uint64_t queued_ = 0, written_ = 0;
  std::atomic<int> dropped_{0};
};

Writer& TheWriter() {
  static Writer w;
  return w;
}
std::optional<fs::path>& FolderOverride() {
  static std::optional<fs::path> f;
  return f;
}
[[maybe_unused]] const bool kResetRegistered = (ProcessState::RegisterReset([] {
  // Flushed before the count is cleared, or a line failing late would be counted after the reset.
  TheWriter().Flush();
  TheWriter().ResetDropped();
  FolderOverride().reset();
}), true);

void Queue(std::string file, const nlohmann::json& record) {
  fs::path dir = folder();
  if (dir.empty()) return;
  try {
    // Indent -1 keeps the record on one line, as the format needs; replace substitutes invalid
    // UTF-8 instead of throwing.
    TheWriter().Push({dir, std::move(file), record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
  } catch (...) {
  }
}

}  // namespace

void SetFolder(fs::path f) { FolderOverride() = std::move(f); }

fs::path folder() {
  // An override set to an empty path still wins, and Queue then writes nothing.
  if (FolderOverride()) return *FolderOverride();
  const EngineOptions& o = Engine::Get().options();
  if (o.inMemoryStore || o.dataDir.empty()) return {};
  return o.dataDir / "analytics";
}

void RecordEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  try {
    nlohmann::json params = nlohmann::json::object();
    for (const Parameter& p : parameters) params[p.name] = p.isNumber ? nlohmann::json(p.number) : nlohmann::json(p.text);
    Queue("events", {{"utc_ms", Device::UtcNowMillis()}, {"event", std::string(name)}, {"params", params}});
  } catch (...) {
  }
}

void RecordAdRevenue(std::string_view source, double revenue, std::string_view currency, std::string_view network,
                     std::string_view unit, std::string_view placement) {
  try {
    Queue("attribution", {{"utc_ms", Device::UtcNowMillis()}, {"source", std::string(source)}, {"revenue", revenue},
                          {"currency", std::string(currency)}, {"network", std::string(network)},
                          {"ad_unit", std::string(unit)}, {"placement", std::string(placement)}});
  } catch (...) {
  }
}

void Flush() { TheWriter().Flush(); }
int droppedLines() { return TheWriter().dropped(); }

}  // namespace engine::AnalyticsService
