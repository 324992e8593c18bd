// The playing scene with its prop list open, driven by the player's finger: pointer events injected through
// the engine's input at screen points of world positions, on the virtual clock.
#pragma once
#include <string>

#include "camera/vexo_camera_zoom.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "run/props_in_map_manager.h"
#include "ui/popup_prop_select.h"
#include "ui_screen_fixture.h"

namespace wftest {

class PlacementTest : public GameScreenTest {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
    RunSeconds(0.5);  // past the first choice's 0.3 s
  }
  static Wreckfall::UI::PopupPropSelect& popup() { return *Wreckfall::UI::PopupPropSelect::instance(); }
  static engine::Camera& camera() { return *engine::Camera::main(); }
  static engine::Vec2 CameraXY() { return camera().transform().position().xy(); }
  // Open air to the right of the rider, clear of the screen's controls: column i, row j.
  static engine::Vec2 Air(int i = 0, int j = 0) { return CameraXY() + engine::Vec2{2.5f + 2.2f * i, -1.0f + 2.0f * j}; }
  static engine::Vec2 ScreenOf(engine::Vec2 world) { return camera().WorldToScreenPoint({world, 0}).xy(); }
  static engine::Vec2 WorldOf(engine::Vec2 screen) { return camera().ScreenToWorldPoint({screen, 0}).xy(); }
  // Frames of the virtual clock in that many seconds.
  static int FramesIn(double seconds) {
    return static_cast<int>(seconds / engine::Engine::Get().options().virtualFrameSeconds + 0.5);
  }

  // A finger down at the screen point, held for `frames` frames, then up; `during` runs while it is down.
  template <class During>
  void TapScreen(engine::Vec2 screen, int frames, During during) {
    engine::Input::InjectPointerDown(screen);
    RunFrames(1);
    during();
    if (frames > 1) RunFrames(frames - 1);
    engine::Input::InjectPointerUp(screen);
    RunFrames(1);
  }
  void TapScreen(engine::Vec2 screen, int frames = 1) { TapScreen(screen, frames, [] {}); }
  void TapWorld(engine::Vec2 world, int frames = 1) { TapScreen(ScreenOf(world), frames); }

  // A tap on the list item of a prop (scrolled into view), as a player chooses it.
  void ChooseProp(const std::string& id) {
    int index = Wreckfall::UI::PopupPropSelect::IndexOf(id);
    engine::GameObject* item = popup().Item(index);
    ASSERT_NE(item, nullptr) << id;
    if (auto* scroll = popup().scrollRect.get()) {
      int rows = (popup().propCount + 1) / 2;
      scroll->StopMovement();
      scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(index / 2) / static_cast<float>(rows - 1));
    }
    TapScreen(CentreOf(item));
  }

  static int Placed() { return static_cast<int>(popup().propInMap.size()); }
  // Props standing under the registry once this frame's destruction is done.
  int Standing() {
    RunFrames(1);
    return Wreckfall::Game::PropsInMapManager::instance()->transform().childCount();
  }
  static bool Showing(const char* label) {
    engine::GameObject* g = AnyWidget(label);
    return g && g->activeInHierarchy();
  }
  static float AlphaOf(const char* label) {
    engine::GameObject* g = AnyWidget(label);
    return g ? g->GetComponent<engine::Text>()->alpha() : -1;
  }
  static bool NoticeShowing() { return Showing("VideoNotAvailablePopup"); }
};

}  // namespace wftest
