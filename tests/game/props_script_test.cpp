// Props through the scripted driver on test_plain: the scenes in scenarios/ that benchmarks and screenshots
// share, with and without the prop, and the driver's refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/script_driver.h"
#include "script_session.h"

namespace {

}  // namespace

// Runs scripted sessions with props near the figure and checks the exit code, error text and
// result JSON that come back. The first two tests take their scripts from LoadScenario. The third
// builds its own list of JSON steps, so that it can reach the limits on prop ids and on the number
// of props. One scene is run twice to compare its results, and once more without the prop to tie
// the damage and the shots to it.
TEST(PropsScript, APistolBesideTheFlightPathHurtsTheFigureAndRepeatsBitForBit) {
  nlohmann::json script = wftest::LoadScenario("prop_PistolGun");
  wftest::ScriptOutcome a = wftest::RunScriptSession(script.dump());
  wftest::ScriptOutcome b = wftest::RunScriptSession(script.dump());
  ASSERT_EQ(a.rc, 0) << a.err;
  // The size is asserted before indexing because nlohmann's operator[] on a mutable array fills a
  // missing entry with null instead of failing.
  ASSERT_EQ(a.result["runs"].size(), 1u);
  const nlohmann::json& run = a.result["runs"][0];
  EXPECT_GT(run["dameFromProps"].get<double>(), 0);
  EXPECT_GT(run["shotsFired"].get<int>(), 0);
  EXPECT_EQ(run["propsPlaced"], nlohmann::json::array({"PistolGun"}));
  EXPECT_EQ(a.result["state_hash"], b.result["state_hash"]);
  EXPECT_EQ(a.result["runs"], b.result["runs"]);

  // The control run: both values must be exactly 0, so nothing else in the scene counts as prop
  // damage or as a shot.
  wftest::ScriptOutcome bare = wftest::RunScriptSession(wftest::LoadScenario("prop_PistolGun", false).dump());
  ASSERT_EQ(bare.rc, 0) << bare.err;
  ASSERT_EQ(bare.result["runs"].size(), 1u);
  EXPECT_EQ(bare.result["runs"][0]["dameFromProps"].get<double>(), 0);
  EXPECT_EQ(bare.result["runs"][0]["shotsFired"].get<int>(), 0);
  EXPECT_EQ(bare.result["runs"][0]["propsPlaced"], nlohmann::json::array());
}

TEST(PropsScript, EveryFirearmSceneHurtsTheFigureExceptTheCannonThatOnlyPushes) {
  for (const char* id : {"RevolverGun", "Ak47M", "MachineGun", "CeilingTurret", "Cannon"}) {
    wftest::ScriptOutcome o = wftest::RunScriptSession(wftest::LoadScenario(std::string("prop_") + id).dump());
    ASSERT_EQ(o.rc, 0) << id << ": " << o.err;
    ASSERT_EQ(o.result["runs"].size(), 1u) << id;
    const nlohmann::json& run = o.result["runs"][0];
    EXPECT_GT(run["shotsFired"].get<int>(), 0) << id;
    // The conversion to std::string compares the text; two const char* would compare addresses.
    if (std::string(id) == "Cannon") EXPECT_EQ(run["dameFromProps"].get<double>(), 0) << id;
    else EXPECT_GT(run["dameFromProps"].get<double>(), 0) << id;
  }
}

TEST(PropsScript, PlacePropRefusesUnknownIdsAndAnEleventhProp) {
  // In the air above the start, 1.5 apart: none overlaps another or the terrain.
  int slot = 0;
  // The slot counter lives outside the lambda and goes on across sessions. The four refused ids
  // use slots 0 to 3, so the ten pistols take 4 to 13; modulo 10 these are still ten different
  // places, from x = 2 to x = 15.5.
  auto place = [&slot](const std::string& id, bool flip = false) {
    return nlohmann::json{{"action", "place_prop"}, {"id", id}, {"x", 2 + 1.5 * (slot++ % 10)}, {"y", 6}, {"flip", flip}};
  };
  nlohmann::json head = {{"action", "load_scene"}, {"name", "PlayingScene"}};
  for (const char* id : {"NoSuchGun", "Bullet/PistolGunBullet", "Sprites", "../Maps/map001"}) {
    wftest::ScriptOutcome o = wftest::RunScriptSession(nlohmann::json{{"steps", {head, place(id)}}}.dump());
    // An unknown id ends the session with 2, while a full prop list further down ends it with 1.
    EXPECT_EQ(o.rc, 2) << id;
    EXPECT_NE(o.err.find("unknown prop id"), std::string::npos) << o.err;
  }
  nlohmann::json ten = {head};
  for (int i = 0; i < 10; ++i) ten.push_back(place("PistolGun", i % 2 == 1));
  nlohmann::json eleven = ten;
  eleven.push_back(place("Cannon"));
  wftest::ScriptOutcome bad = wftest::RunScriptSession(nlohmann::json{{"steps", eleven}}.dump());
  EXPECT_EQ(bad.rc, 1) << "the prop list refuses it as it refuses a player";
  // Steps count from 1: load_scene is step 1, the pistols are steps 2 to 11, and the Cannon is
  // step 12.
  EXPECT_NE(bad.err.find("step 12: place_prop: Cannon refused: ten props stand already"), std::string::npos) << bad.err;
  // Ten, a push, and the next run's props are fine.
  nlohmann::json again = ten;
  again.push_back({{"action", "push"}, {"force", 1.0}});
  again.push_back({{"action", "wait_run_end"}, {"timeout", 120}});
  again.push_back({{"action", "next_run"}});
  // This is the eleventh placement of the session but the first of its run, so the limit of ten
  // must count per run.
  again.push_back(place("Cannon", true));
  wftest::ScriptOutcome ok = wftest::RunScriptSession(nlohmann::json{{"steps", again}}.dump());
  EXPECT_EQ(ok.rc, 0) << ok.err;
  ASSERT_EQ(ok.result["runs"].size(), 1u);
  // Still ten: the Cannon placed after next_run must not be added to the finished run's list.
  EXPECT_EQ(ok.result["runs"][0]["propsPlaced"].size(), 10u);
}
