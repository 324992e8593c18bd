// A run's results reach the save in one commit: a kill between two writes can never leave gold paid
// without the best score, or the other way round.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_driver.h"
#include "engine/core/kv_store.h"

// Plays one scripted run while a listener records the key list of each commit, then looks for the
// commit that holds the best score.
TEST(RunResultsCommit, GoldAndBestScoreOfARunAreCommittedTogether) {
  std::vector<std::vector<std::string>> commits;
  engine::KeyValueStore::SetCommitListener([&](const std::vector<std::string>& keys) { commits.push_back(keys); });
  wreckfall::app::ScriptOptions o;
  o.inMemoryStore = true;
  std::ostringstream out, err;
  int rc = wreckfall::app::RunScriptText(R"({"seed": 3, "steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "choose", "map": "map001", "vehicle": "default"},
    {"action": "push", "force": 1.0},
    {"action": "wait_run_end", "timeout": 120}]})", o, out, err);
  // The listener writes into the local vector by reference, so it is removed before the ASSERT
  // below, which returns from the test on failure.
  engine::KeyValueStore::SetCommitListener(nullptr);
  ASSERT_EQ(rc, 0) << err.str();
  auto has = [](const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  // The best-score key ends in the map the script chooses, so the two must change together.
  const std::string gold = "GSM_WalletKey_gold", best = "GSM_SettingKey_WF_High_Score_map001";
  std::vector<size_t> withBest;
  // Commits {gold}, {gold, best} would give withBest = {1}.
  for (size_t i = 0; i < commits.size(); ++i)
    if (has(commits[i], best)) withBest.push_back(i);
  // Fatal because withBest[0] is read next.
  ASSERT_EQ(withBest.size(), 1u) << "the best score is written once, at the end of the run";
  EXPECT_TRUE(has(commits[withBest[0]], gold)) << "the run's gold is in the same commit";
  EXPECT_GE(commits[withBest[0]].size(), 2u);
}
