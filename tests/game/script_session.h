// Scripted sessions through the real driver, for tests: a session's exit code, result and messages, on an
// in-memory save or a data folder of the test's own; and the shared scenes of scenarios/, without their
// screenshot steps (tests take no pictures).
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/script_driver.h"

namespace wftest {

struct ScriptOutcome {
  int rc;
  nlohmann::json result;  // null when the session printed nothing
  std::string err;
};

inline ScriptOutcome RunScriptSession(const std::string& script, const std::filesystem::path& dataDir = {}) {
  wreckfall::app::ScriptOptions o;
  o.inMemoryStore = dataDir.empty();
  o.dataDir = dataDir;
  std::ostringstream out, err;
  int rc = wreckfall::app::RunScriptText(script, o, out, err);
  ScriptOutcome r{rc, nlohmann::json(), err.str()};
  if (!out.str().empty()) r.result = nlohmann::json::parse(out.str(), nullptr, false);
  return r;
}

// scenarios/<name>.json; its place_prop steps too unless told otherwise.
inline nlohmann::json LoadScenario(const std::string& name, bool withProps = true) {
  std::ifstream in(std::filesystem::path(WF_DEFAULT_CONTENT_DIR) / ".." / "scenarios" / (name + ".json"));
  nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
  EXPECT_TRUE(s.is_object()) << "scenario " << name;
  if (!s.is_object()) return nlohmann::json::object();
  nlohmann::json steps = nlohmann::json::array();
  for (auto& st : s["steps"]) {
    if (st["action"] == "screenshot") continue;
    if (st["action"] == "place_prop" && !withProps) continue;
    steps.push_back(st);
  }
  s["steps"] = steps;
  return s;
}

// Runs a session that must succeed with exactly one completed run, and gives that run (or an empty object).
inline nlohmann::json OnlyRun(const nlohmann::json& script) {
  ScriptOutcome o = RunScriptSession(script.dump());
  EXPECT_EQ(o.rc, 0) << o.err;
  const bool one = o.result.is_object() && o.result["runs"].size() == 1;
  EXPECT_TRUE(one) << o.result.dump().substr(0, 500);
  return one ? o.result["runs"][0] : nlohmann::json::object();
}

}  // namespace wftest
