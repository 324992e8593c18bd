// The game's screens as a player meets them: real scenes from the content, the headless presentation at a
// phone or desktop size, and pointer events injected through the engine's input into the event system, on
// the virtual clock.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/physics_system.h"
#include "engine/platform/presentation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/headless_screen.h"

namespace wftest {

class GameScreenTest : public EngineTest {
 protected:
  int screenWidth = 1280, screenHeight = 720;

  void AfterInit() override {
    engine::InstallPhysics();
    InstallHeadlessScreen(screenWidth, screenHeight);
    engine::InstallUI();
    engine::InstallAudio(true);
  }

  // Switches scenes directly (as the program's start does) and lets the first frames run.
  void OpenScene(const std::string& name) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(name));
    RunFrames(3);
  }

  // An active object of the loaded scenes by name.
  static engine::GameObject* Widget(const std::string& name) { return engine::SceneManager::Find(name); }
  // Also hidden ones.
  static engine::GameObject* AnyWidget(const std::string& name) {
    for (engine::Scene* s : {engine::SceneManager::activeScene(), engine::SceneManager::persistentScene()})
      if (engine::GameObject* g = s ? s->FindObject(name, true) : nullptr) return g;
    return nullptr;
  }
  static std::string TextOf(const std::string& name) { return TextIn(nullptr, name); }
  // A label inside one screen (screens may use the same widget names).
  static std::string TextIn(const char* screen, const std::string& name) {
    engine::GameObject* root = screen ? AnyWidget(screen) : nullptr;
    engine::GameObject* g = root ? root->FindChild(name, true) : screen ? nullptr : AnyWidget(name);
    auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no label " + name + ">";
  }
  // The widget's centre on the screen, as last laid out.
  static engine::Vec2 CentreOf(engine::GameObject* g) {
    engine::UI::UpdateLayout();
    auto* r = g->GetComponent<engine::RectTransform>();
    engine::Rect s = r->screenRect();
    return {s.x + s.width / 2, s.y + s.height / 2};
  }

  // The player's finger (the mouse) going down on a widget and coming up again.
  void PressOn(const std::string& name) {
    engine::GameObject* g = Widget(name);
    ASSERT_NE(g, nullptr) << name << " is not on screen";
    pointer_ = CentreOf(g);
    engine::Input::InjectPointerDown(pointer_);
    RunFrames(1);
  }
  void Release() {
    engine::Input::InjectPointerUp(pointer_);
    RunFrames(1);
  }
  void Tap(const std::string& name) {
    PressOn(name);
    Release();
  }
  // A tap on a widget of one screen or dialog (several may use the same widget names).
  void TapIn(const std::string& screen, const std::string& name) {
    engine::GameObject* root = Widget(screen);
    engine::GameObject* g = root ? root->FindChild(name, false) : nullptr;
    ASSERT_NE(g, nullptr) << name << " is not on " << screen;
    pointer_ = CentreOf(g);
    engine::Input::InjectPointerDown(pointer_);
    RunFrames(1);
    Release();
  }

  // Writes what is on screen when WF_SCREENSHOT_DIR names a folder (for looking at the layout by eye).
  void MaybeScreenshot(const std::string& file) {
    const char* dir = std::getenv("WF_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    engine::SaveScreenshot(std::filesystem::path(dir) / file);
  }

 private:
  engine::Vec2 pointer_;
};

}  // namespace wftest
