// Engine core: per-frame dispatch and template instantiation.
#include <benchmark/benchmark.h>

#include "bench/bench_report.h"
#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"

using namespace engine;

namespace {
// Its Update does next to nothing, so the frame time is mostly the cost of dispatch.
class Ticker : public Component {
 public:
  float acc = 0;
  void Update() override { acc += 1; }
};
// Has no Update of its own, so its objects show what idle components add to a frame. It is
// registered because the template below names it by type.
class Inert : public Component {
 public:
  float v = 0;
  void Serialize(Archive& a) override { a.Field("v", v); }
  WF_COMPONENT_NAME(Inert)
};
WF_REGISTER_COMPONENT(Inert);

void Boot() {
  EngineOptions o;
  Engine::Get().Init(o);
}

void BM_Frame1000Updates(benchmark::State& state) {
  Boot();
  for (int i = 0; i < 1000; ++i) GameObject::Create("u")->AddComponent<Ticker>();
  for (int i = 0; i < 10000; ++i) GameObject::Create("n")->AddComponent<Inert>();
  // Untimed frames, so that first-frame work on the 11000 new objects stays out of the
  // measurement.
  Engine::Get().RunFrames(2);
  for (auto _ : state) Engine::Get().RunFrame();
  Engine::Get().Shutdown();
}
BENCHMARK(BM_Frame1000Updates)->Unit(benchmark::kMicrosecond);

// The JSON is parsed once, outside the timing. An iteration builds the root and its 49 children,
// 50 objects in all, and destroys them again, so the figure includes the teardown.
void BM_Instantiate50(benchmark::State& state) {
  Boot();
  std::string json = R"({"name": "root", "components": [{"type": "Inert", "v": 1}], "children": [)";
  for (int i = 0; i < 49; ++i)
    json += std::string(i ? "," : "") + R"({"name": "c)" + std::to_string(i) +
            R"(", "position": [1, 2, 0], "components": [{"type": "Inert", "v": 2}]})";
  json += "]}";
  auto t = Templates::Parse(json);
  for (auto _ : state) {
    GameObject* g = Instantiate(*t);
    // Destroyed at once because no frame runs inside this loop, and copies must not pile up
    // between iterations.
    DestroyImmediate(g);
  }
  Engine::Get().Shutdown();
}
BENCHMARK(BM_Instantiate50)->Unit(benchmark::kMicrosecond);

// Exists for its initialiser, which registers both figures during static initialisation, ahead of
// the benchmark run.
const bool registered = [] {
  wfbench::FigureFromTime("BM_Frame1000Updates", "engine.frame_1000_updates_us", "us");
  wfbench::FigureFromTime("BM_Instantiate50", "engine.instantiate50_us", "us");
  return true;
}();
}  // namespace
