// Scripted runs through the real driver with each trap's scenario (the trap on map001 in the path of a full
// push): the run completes, and the sharp traps add prop damage that the same run without them lacks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>

#include "app/script_driver.h"

namespace {

nlohmann::json Scenario(const std::string& id, bool withProp) {
  std::ifstream in(std::string(WF_DEFAULT_CONTENT_DIR) + "/../scenarios/prop_" + id + ".json");
  nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
  EXPECT_TRUE(s.is_object()) << "scenario prop_" << id;
  if (!s.is_object()) return nlohmann::json::object();
  nlohmann::json steps = nlohmann::json::array();
  for (auto& st : s["steps"]) {
    if (st["action"] == "screenshot") continue;  // pictures are taken by hand, not by tests
    if (st["action"] == "place_prop" && !withProp) continue;
    steps.push_back(st);
  }
  s["steps"] = steps;
  return s;
}

nlohmann::json RunSession(const nlohmann::json& script) {
  wreckfall::app::ScriptOptions o;
  o.inMemoryStore = true;
  std::ostringstream out, err;
  int rc = wreckfall::app::RunScriptText(script.dump(), o, out, err);
  EXPECT_EQ(rc, 0) << err.str();
  nlohmann::json r = nlohmann::json::parse(out.str(), nullptr, false);
  EXPECT_TRUE(r.is_object() && r["runs"].size() == 1) << out.str();
  return r.is_object() && r["runs"].size() == 1 ? r["runs"][0] : nlohmann::json::object();
}

struct RunCase {
  const char* id;
  bool sharp;  // tagged to score as a sharp obstacle on contact
};

class TrapRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(TrapRunTest, RunCompletesAndSharpTrapsScoreAsProps) {
  const RunCase& c = GetParam();
  nlohmann::json with = RunSession(Scenario(c.id, true));
  ASSERT_TRUE(with.contains("dameFromProps"));
  nlohmann::json without = RunSession(Scenario(c.id, false));
  EXPECT_EQ(without["dameFromProps"].get<double>(), 0.0) << "map001 alone has no props";
  if (c.sharp) {
    // Each sharp contact scores 17 for the part that touches it.
    EXPECT_GE(with["dameFromProps"].get<double>(), 17.0) << c.id;
    EXPECT_EQ(static_cast<int>(with["dameFromProps"].get<double>()) % 17, 0) << c.id;
    EXPECT_GT(with["totalScore"].get<int>(), without["totalScore"].get<int>() - 1) << c.id;
  } else {
    // Blunt obstacles hurt through plain contact speed; none of them is scored as a prop.
    EXPECT_EQ(with["dameFromProps"].get<double>(), 0.0) << c.id;
  }
}

INSTANTIATE_TEST_SUITE_P(Traps, TrapRunTest,
                         ::testing::Values(RunCase{"SpikeTrap", true}, RunCase{"TireSpikes", true},
                                           RunCase{"Saw", true},
                                           RunCase{"Fist", false}, RunCase{"RotatingObstacle", false},
                                           RunCase{"SwingingObstacle", false}, RunCase{"SlidingBlock", false}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
