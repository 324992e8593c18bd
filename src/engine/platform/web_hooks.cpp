// What the page and its browser tests may ask the running game (browser build only): the active
// scene, where a widget is on the page, how full an image widget is (a meter), the ad card on screen,
// and a value of the save.
#include "engine/platform/web_switch.h"

#if WF_WEB
#include <SDL.h>
#include <emscripten.h>

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/kv_store.h"
#include "engine/core/scene.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/platform_state.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {
std::string g_reply;

// "parent/child" names a child of a widget (screens reuse names such as "on").
engine::GameObject* FindWidget(std::string_view path) {
  size_t slash = path.find('/');
  engine::GameObject* g = engine::SceneManager::Find(path.substr(0, slash));
  if (g && slash != std::string_view::npos) g = g->FindChild(path.substr(slash + 1), false);
  return g;
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* wf_active_scene() {
  g_reply = engine::SceneManager::activeSceneName();
  return g_reply.c_str();
}

// The centre of an active widget in CSS pixels of the page (x, y from the top left); 0 when not shown.
EMSCRIPTEN_KEEPALIVE int wf_widget_center(const char* name, double* xy) {
  engine::GameObject* g = FindWidget(name);
  auto* r = g ? g->GetComponent<engine::RectTransform>() : nullptr;
  engine::PlatformState& p = engine::Platform();
  if (!r || !p.window || p.width <= 0 || p.height <= 0) return 0;
  engine::UI::UpdateLayout();
  engine::Rect s = r->screenRect();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(p.window, &ww, &wh);
  xy[0] = (s.x + s.width / 2) * ww / p.width;
  xy[1] = (p.height - (s.y + s.height / 2)) * wh / p.height;
  return 1;
}

// The fill (0..1) of an image widget, such as the push meter; -1 when there is no such image.
EMSCRIPTEN_KEEPALIVE double wf_widget_fill(const char* name) {
  engine::GameObject* g = FindWidget(name);
  auto* image = g ? g->GetComponent<engine::Image>() : nullptr;
  return image ? image->fillAmount : -1;
}

// The full-screen ad card: 0 when none is up, 1 while its close button still waits, 2 once it closes
// the card. xy gets the close button's centre in CSS pixels of the page while a card is up.
EMSCRIPTEN_KEEPALIVE int wf_ad_close_button(double* xy) {
  engine::PlatformState& p = engine::Platform();
  if (!engine::AdSdk::fullScreenAdShowing() || !p.window || p.width <= 0 || p.height <= 0) return 0;
  engine::Rect c = engine::AdSdk::closeButtonRect();
  int ww = 0, wh = 0;
  SDL_GetWindowSize(p.window, &ww, &wh);
  xy[0] = (c.x + c.width / 2) * ww / p.width;
  xy[1] = (p.height - (c.y + c.height / 2)) * wh / p.height;
  return engine::AdSdk::closeButtonUp() ? 2 : 1;
}

EMSCRIPTEN_KEEPALIVE const char* wf_store_string(const char* key) {
  g_reply = engine::KeyValueStore::GetString(key, "");
  return g_reply.c_str();
}

}  // extern "C"
#endif
