// The script driver's `buy` through the real panels: the insurance reservation limits what can be bought,
// a refusal fails only its step, and the wallet at the end is what the purchases and the run leave.
#include <gtest/gtest.h>

#include <string>

#include "script_session.h"

namespace {

TEST(ShopScriptTest, InsuranceReservationRefusesTheDearSkinAndBuysTheOneItCovers) {
  // A new wallet holds 500; 500 more makes 1000. With 300 reserved for insurance 700 is left: the clown
  // (800) is refused, the crash dummy (700) bought.
  wftest::ScriptOutcome start = wftest::RunScriptSession(R"({"steps": [{"action": "load_scene", "name": "PlayingScene"},
                                                           {"action": "earn_gold", "amount": 500}]})");
  ASSERT_EQ(start.result["gold"], 1000) << start.err;
  wftest::ScriptOutcome r = wftest::RunScriptSession(R"({"steps": [
      {"action": "load_scene", "name": "PlayingScene"},
      {"action": "earn_gold", "amount": 500},
      {"action": "choose", "map": "map001", "vehicle": "default", "skin": "default", "kit": "none"},
      {"action": "insurance", "on": true},
      {"action": "buy", "kind": "skin", "id": "clown"},
      {"action": "buy", "kind": "skin", "id": "dummy"},
      {"action": "buy", "kind": "skin", "id": "astronaut"},
      {"action": "push", "force": 0.85},
      {"action": "wait_run_end", "timeout": 120}]})");
  EXPECT_EQ(r.rc, 1) << r.err;
  EXPECT_NE(r.err.find("step 5: buy: clown refused: it costs 800 and the balance after reservations is 700"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("step 6"), std::string::npos) << "the dummy is bought\n" << r.err;
  EXPECT_NE(r.err.find("step 7: buy: astronaut is tried by video, never bought"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("step 8"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("step 9"), std::string::npos) << r.err;

  ASSERT_TRUE(r.result.is_object()) << r.err;
  ASSERT_EQ(r.result["runs"].size(), 1u) << r.result.dump().substr(0, 500);
  const nlohmann::json& run = r.result["runs"][0];
  const int runGold = run["goldEarned"].get<int>() + run["goldFromInsurance"].get<int>();
  EXPECT_EQ(r.result["gold"].get<int>(), 1000 - 700 - 300 + runGold) << run.dump();

  // Bought is not chosen: the run was ridden in the skin chosen before.
  bool defaultSkin = false, dummySkin = false;
  for (auto& e : r.result["events"]) {
    defaultSkin |= e == "Skin_default";
    dummySkin |= e == "Skin_dummy";
  }
  EXPECT_TRUE(defaultSkin && !dummySkin) << r.result["events"].dump();
}

}  // namespace
