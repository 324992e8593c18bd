// A shared clip of a real crash: map001 pushed with full force, the first ten seconds of flight taken 30
// times a second at 480 × 270 (the clip's own offscreen view) and coded into an animated GIF and an animated
// WebP. Timed apart: drawing the pictures and coding them in each format (one core). The clips are left in
// the temp folder to look at.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/bench_game.h"
#include "bench/bench_report.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/media/gif_encoder.h"
#include "engine/media/webp_encoder.h"
#include "engine/media/whole_file.h"
#include "engine/platform/view_capture.h"
#include "run/dismount_manager.h"

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void BM_ClipGif10s(benchmark::State& state) {
  for (auto _ : state) {
    wfbench::BootGame("PlayingScene", "map001", 3);  // headless 1280 × 720, drawing only the clip's pictures
    auto* manager = Wreckfall::Game::DismountManager::instance();
    if (!manager) {
      state.SkipWithError("no run in PlayingScene");
      wfbench::ShutGame();
      return;
    }
    manager->Push(1.0f);
    engine::GifEncoder gif(480, 270);
    engine::WebpEncoder webp(480, 270);
    std::string error;
    double drawing = 0, coding = 0, codingWebp = 0;
    int frames = 0;
    const double start = engine::Time::unscaledTime();
    while (frames < 300 && !manager->runCompleted()) {
      engine::Engine::Get().RunFrame();
      if ((engine::Time::unscaledTime() - start) * 30 + 0.05 < frames) continue;
      auto t0 = Clock::now();
      engine::FrameCapture picture = engine::CaptureView(480, 270, &error);
      drawing += Since(t0);
      t0 = Clock::now();
      const int delay = frames % 3 == 2 ? 4 : 3;
      bool added = !picture.empty() && gif.AddFrame(picture.pixels.data(), delay, &error);
      coding += Since(t0);
      t0 = Clock::now();
      added = added && webp.AddFrame(picture.pixels.data(), delay, &error);
      codingWebp += Since(t0);
      if (!added) break;
      ++frames;
    }
    auto t0 = Clock::now();
    bool finished = gif.Finish(&error);
    coding += Since(t0);
    t0 = Clock::now();
    finished = finished && webp.Finish(&error);
    codingWebp += Since(t0);
    const auto folder = std::filesystem::temp_directory_path();
    if (!finished || frames == 0 || !engine::WriteWholeFile(folder / "wf_bench_clip.gif", gif.bytes(), &error) ||
        !engine::WriteWholeFile(folder / "wf_bench_clip.webp", webp.bytes(), &error)) {
      state.SkipWithError(("clip not made: " + error).c_str());
      wfbench::ShutGame();
      return;
    }
    const double perTen = 300.0 / frames;
    state.SetIterationTime(coding);
    wfbench::Report("clip.encode_s_per_10s", coding * perTen, "s");
    wfbench::Report("clip.draw_s_per_10s", drawing * perTen, "s");
    wfbench::Report("clip.size_mb", gif.bytes().size() * perTen / 1e6, "MB");
    wfbench::Report("clip.webp_encode_s_per_10s", codingWebp * perTen, "s");
    wfbench::Report("clip.webp_size_mb", webp.bytes().size() * perTen / 1e6, "MB");
    wfbench::Report("clip.frames", frames, "frames");
    wfbench::ShutGame();
  }
}
BENCHMARK(BM_ClipGif10s)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
