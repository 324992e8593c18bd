// Boots the engine headless with an in-memory store and a virtual clock; every test starts from a fresh
// process state.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace wftest {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::EngineOptions o;
    o.seed = 1;
    Configure(o);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
      logs.push_back(std::string(m));
      if (level != engine::LogLevel::Info) warnings.push_back(std::string(m));
    });
    engine::Engine::Get().Init(o);
    AfterInit();
  }
  void TearDown() override {
    engine::Engine::Get().Shutdown();
    engine::Log::SetSink(nullptr);
  }
  // Hooks for derived fixtures (extra systems, content roots, clock).
  virtual void Configure(engine::EngineOptions&) {}
  virtual void AfterInit() {}

  void RunFrames(int n) { engine::Engine::Get().RunFrames(n); }
  void RunSeconds(double s) { engine::Engine::Get().RunSeconds(s); }
  bool Logged(const std::string& needle) const {
    for (auto& l : logs) if (l.find(needle) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> logs, warnings;
};

}  // namespace wftest
