// Scripted runs through the real driver with each trap's scenario (the trap on test_plain in the path of a full
// push): the run completes, and the sharp traps add prop damage that the same run without them lacks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>

#include "script_session.h"

namespace {

struct RunCase {
  const char* id;
  bool sharp;  // tagged to score as a sharp obstacle on contact
};

class TrapRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(TrapRunTest, RunCompletesAndSharpTrapsScoreAsProps) {
  const RunCase& c = GetParam();
  nlohmann::json with = wftest::OnlyRun(wftest::LoadScenario("prop_" + std::string(c.id), true));
  ASSERT_TRUE(with.contains("dameFromProps"));
  nlohmann::json without = wftest::OnlyRun(wftest::LoadScenario("prop_" + std::string(c.id), false));
  EXPECT_EQ(without["dameFromProps"].get<double>(), 0.0) << "test_plain alone has no props";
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
