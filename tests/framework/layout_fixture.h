// The layout helpers on real templates: the framework fixture's fresh content and data folders, a headless
// screen of a chosen size with the UI system, and two flat sprites written into the content folder.
#pragma once
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/platform/presentation.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "framework_fixture.h"
#include "support/headless_screen.h"

namespace wftest {

class LayoutTest : public FrameworkTest {
 protected:
  int screenWidth = 1280, screenHeight = 720;

  void Configure(engine::EngineOptions& o) override {
    FrameworkTest::Configure(o);
    std::filesystem::create_directories(root / "content" / "Art");
    // 200 × 100 and 200 × 200 pixels: 2 × 1 and 2 × 2 world units at 100 pixels per unit.
    WriteSvg("Art/wide", 200, 100);
    WriteSvg("Art/square", 200, 200);
  }
  void AfterInit() override {
    InstallHeadlessScreen(screenWidth, screenHeight);
    engine::InstallUI();
  }
  void WriteSvg(const std::string& path, int w, int h) {
    std::ofstream(root / "content" / (path + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\"><rect width=\""
        << w << "\" height=\"" << h << "\" fill=\"#3a7\"/></svg>";
  }
  // Instantiates a template written as JSON text; the template is kept alive with the test.
  engine::GameObject* Make(const std::string& json) {
    kept_.push_back(engine::Templates::Parse(json));
    EXPECT_NE(kept_.back(), nullptr) << json;
    return kept_.back() ? engine::Instantiate(*kept_.back()) : nullptr;
  }

 private:
  std::vector<std::shared_ptr<engine::Template>> kept_;
};

}  // namespace wftest
