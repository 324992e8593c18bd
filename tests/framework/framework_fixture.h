// The engine fixture with a small content folder of its own (two empty scenes) and a data folder, both
// under a fresh temporary directory; plus a receiver that records what it hears.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/messaging/message_queue.h"
#include "framework/settings/contemplator.h"
#include "support/engine_fixture.h"

namespace wftest {

class FrameworkTest : public EngineTest {
 protected:
  void Configure(engine::EngineOptions& o) override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = std::filesystem::temp_directory_path() /
           ("wf_fw_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "content" / "Scenes");
    for (const char* scene : {"Next", "Other"})
      std::ofstream(root / "content" / "Scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";
    o.contentRoots = {root / "content"};
    o.dataDir = root / "data";
    o.inMemoryStore = true;
    o.virtualFrameSeconds = frameSeconds;
  }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(root);
  }
  size_t CountLogged(const std::string& needle) const {
    size_t n = 0;
    for (auto& l : logs) n += l.find(needle) != std::string::npos;
    return n;
  }

  double frameSeconds = 1.0 / 90.0;
  std::filesystem::path root;
};

// Info lines are written only in debug builds or with the run-time switch on; a test that reads one turns
// the switch on for its own span, so it holds in every build.
struct InfoLinesOn {
  InfoLinesOn() { Vorlo::Contemplator::SetVerbose(true); }
  ~InfoLinesOn() { Vorlo::Contemplator::SetVerbose(false); }
};

// Records "name:message" into a shared list; throws when told to.
struct RecordingReceiver : Vorlo::IMessageReceiver {
  RecordingReceiver(std::string n, std::vector<std::string>* out) : name(std::move(n)), heard(out) {}
  void MessageArrives(const std::string& channel, const std::string& message) override {
    heard->push_back(name + ":" + message);
    if (onMessage) onMessage(channel, message);
    if (fail) throw std::runtime_error(name + " broke");
  }
  std::string name;
  std::vector<std::string>* heard;
  bool fail = false;
  std::function<void(const std::string&, const std::string&)> onMessage;
};

}  // namespace wftest
