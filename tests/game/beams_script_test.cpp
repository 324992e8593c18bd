// The bow, sprayer and beam scenes through the scripted driver on test_plain: each prop hurts the figure, the
// beams in whole multiples of their own scores.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/script_driver.h"

namespace {

// Runs scenario text against an in-memory store and returns its first run. A function that returns
// a value cannot use ASSERT, so bad output is only recorded as a failure and an empty object comes
// back; callers check for a key before they read it.
nlohmann::json RunScenario(const std::string& name) {
  std::ifstream in(std::filesystem::path(WF_DEFAULT_CONTENT_DIR) / ".." / "scenarios" / (name + ".json"));
  EXPECT_TRUE(in) << name;
  std::stringstream text;
  text << in.rdbuf();
  wreckfall::app::ScriptOptions o;
  o.inMemoryStore = true;
  std::ostringstream out, err;
  EXPECT_EQ(wreckfall::app::RunScriptText(text.str(), o, out, err), 0) << name << ": " << err.str();
  // With exceptions off, malformed output parses to a discarded value. That is not an object, so
  // the check short-circuits before it indexes "runs".
  nlohmann::json r = nlohmann::json::parse(out.str(), nullptr, false);
  EXPECT_TRUE(r.is_object() && r["runs"].size() == 1u) << name;
  return r.is_object() && r["runs"].size() == 1u ? r["runs"][0] : nlohmann::json::object();
}

struct MultipleCase {
  const char* id;
  double unit;
};

class BeamScene : public ::testing::TestWithParam<MultipleCase> {};

TEST_P(BeamScene, OnlyThatBeamInThePathScoresAWholeMultipleOfItsDamage) {
  const MultipleCase& c = GetParam();
  nlohmann::json run = RunScenario(std::string("prop_") + c.id);
  ASSERT_TRUE(run.contains("dameFromProps"));
  const double dame = run["dameFromProps"].get<double>();
  EXPECT_GT(dame, 0) << c.id;
  // An exact comparison holds because whole numbers this small are exact in a double: with a unit
  // of 29, 87 leaves 0 and 88 leaves 1.
  EXPECT_EQ(std::fmod(dame, c.unit), 0) << c.id << ": " << dame;
  EXPECT_EQ(run["propsPlaced"], nlohmann::json::array({c.id}));
  EXPECT_EQ(run["shotsFired"].get<int>(), 0) << "beams fire no bullets";
}

INSTANTIATE_TEST_SUITE_P(Beams, BeamScene,
                         ::testing::Values(MultipleCase{"LaserWeapon", 10}, MultipleCase{"TeslaCoilWeapon", 29}),
                         [](const auto& info) { return std::string(info.param.id); });

TEST(BowsAndSprayersScenes, EveryBowAndSprayerSceneHurtsTheFigure) {
  for (const char* id : {"Bow", "FireBow", "IceBow", "AcidWeapon", "IceGun", "FireGun", "LabCeilingTurret",
                         "LaserWeapon2"}) {
    nlohmann::json run = RunScenario(std::string("prop_") + id);
    // Stops here if the key is absent, since converting the null that indexing would yield throws.
    ASSERT_TRUE(run.contains("dameFromProps")) << id;
    EXPECT_GT(run["dameFromProps"].get<double>(), 0) << id;
  }
}

}  // namespace
