// Environment tests: the engine headless with physics, the shipped content plus a scratch content root the
// test can write templates into, and small builders for terrain written the way maps author it.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/physics/physics_system.h"
#include "support/engine_fixture.h"

namespace wftest {

class MapTest : public EngineTest {
 protected:
  std::filesystem::path scratch;

  void Configure(engine::EngineOptions& o) override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch = std::filesystem::temp_directory_path() /
              ("wf_maps_" + std::string(info->test_suite_name()) + "_" + info->name());
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    o.contentRoots = {WF_DEFAULT_CONTENT_DIR, scratch};
  }
  void AfterInit() override { engine::InstallPhysics(); }
  void TearDown() override {
    EngineTest::TearDown();
    std::filesystem::remove_all(scratch);
  }

  // Writes <scratch>/<resourcePath>.json.
  void WriteContent(const std::string& resourcePath, const std::string& json) {
    auto file = scratch / (resourcePath + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

  // A polygon object as a map authors it: an object whose children mark the corners.
  static std::string PolygonJson(const std::string& name, engine::Vec2 at, const std::vector<engine::Vec2>& corners) {
    std::string s = "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(at.x) + ", " +
                    std::to_string(at.y) + ", 0], \"children\": [";
    for (size_t i = 0; i < corners.size(); ++i)
      s += std::string(i ? ", " : "") + "{\"name\": \"c" + std::to_string(i) + "\", \"position\": [" +
           std::to_string(corners[i].x) + ", " + std::to_string(corners[i].y) + ", 0]}";
    return s + "]}";
  }
  static std::string TerrainJson(const std::vector<std::string>& polygons, float friction = 0.2f,
                                 float bounciness = 0.2f) {
    std::string s = "{\"name\": \"Terrain\", \"components\": [{\"type\": \"StaticMapGenerator\", \"friction\": " +
                    std::to_string(friction) + ", \"bounciness\": " + std::to_string(bounciness) +
                    "}], \"children\": [";
    for (size_t i = 0; i < polygons.size(); ++i) s += (i ? ", " : "") + polygons[i];
    return s + "]}";
  }
  engine::GameObject* Spawn(const std::string& json) {
    auto t = engine::Templates::Parse(json);
    EXPECT_TRUE(t);
    keep.push_back(t);
    return t ? engine::Instantiate(*t) : nullptr;
  }
  std::vector<std::shared_ptr<engine::Template>> keep;
};

// Area of the triangles, and whether their union covers exactly the polygon (no overlap, nothing outside).
inline float TrianglesArea(const std::vector<engine::Vec3>& v, const std::vector<int>& tris) {
  float sum = 0;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    engine::Vec2 a = v[static_cast<size_t>(tris[i])].xy(), b = v[static_cast<size_t>(tris[i + 1])].xy(),
                 c = v[static_cast<size_t>(tris[i + 2])].xy();
    sum += std::fabs(engine::Vec2::Cross(b - a, c - a)) / 2;
  }
  return sum;
}
// Signed area, negative for a clockwise outline.
inline float SignedArea(const std::vector<engine::Vec3>& v) {
  float s = 0;
  for (size_t i = 0; i < v.size(); ++i) s += engine::Vec2::Cross(v[i].xy(), v[(i + 1) % v.size()].xy());
  return s / 2;
}

}  // namespace wftest
