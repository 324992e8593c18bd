// A long scripted session must not grow with every run: hundreds of runs through the script driver,
// measured at each run's results commit after a warm-up, by the count of live engine objects and the bytes
// the allocator hands out.
#include <gtest/gtest.h>

#include <malloc.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/script_driver.h"
#include "engine/core/kv_store.h"
#include "engine/core/object.h"

#if defined(__SANITIZE_ADDRESS__)
#define WF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WF_ASAN 1
#endif
#endif
#ifdef WF_ASAN
// The sanitizer runtime's count (its header does not ship with every compiler); malloc statistics do not
// see its allocator.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

size_t AllocatedBytes() {
#ifdef WF_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

struct Sample {
  size_t objects, bytes;
};

}  // namespace

TEST(SessionMemory, HundredsOfRunsDoNotGrowTheSession) {
  constexpr int kWarmUp = 30, kMeasured = 270;
  std::string steps = R"({"action": "load_scene", "name": "PlayingScene"},
                         {"action": "choose", "map": "map001", "vehicle": "default"})";
  for (int i = 0; i < kWarmUp + kMeasured; ++i)
    steps += R"(, {"action": "push", "force": 1.0}, {"action": "wait", "seconds": 0.6},
                  {"action": "press", "widget": "bt_reset"}, {"action": "wait_run_end", "timeout": 5},
                  {"action": "next_run"})";
  std::vector<Sample> samples;
  // Each run's results are one commit: the moment to look.
  engine::KeyValueStore::SetCommitListener([&](const std::vector<std::string>& keys) {
    for (const auto& k : keys)
      if (k.find("High_Score") != std::string::npos) {
        samples.push_back({engine::Object::liveCount(), AllocatedBytes()});
        return;
      }
  });
  wreckfall::app::ScriptOptions o;
  o.inMemoryStore = true;
  std::ostringstream out, err;
  int rc = wreckfall::app::RunScriptText("{\"steps\": [" + steps + "]}", o, out, err);
  engine::KeyValueStore::SetCommitListener(nullptr);
  ASSERT_EQ(rc, 0) << err.str().substr(0, 500);
  ASSERT_EQ(samples.size(), static_cast<size_t>(kWarmUp + kMeasured));
  const Sample& from = samples[kWarmUp - 1];
  const Sample& to = samples.back();
  EXPECT_LE(to.objects, from.objects) << "objects left behind by runs";
  // Under 1 MB for 2000 runs is about 500 bytes a run.
  const double perRun = (static_cast<double>(to.bytes) - static_cast<double>(from.bytes)) / kMeasured;
  std::printf("session memory: %.0f bytes per run, %zu live objects\n", perRun, to.objects);
  EXPECT_LT(perRun, 500.0);
}
