/*
 * Plays label and coin effects as chains of tweens, where the end of one step starts the next and
 * the last step hides the object. Most label effects treat the label's active state as a busy
 * flag, so hiding it at the end is what lets the effect run again. The shake leaves its label
 * visible and therefore looks up its earlier tweens in a map, while coin flights run as a routine
 * guarded by coinFlying. Completion callbacks check a weak handle first, because the object may be
 * destroyed in mid-animation.
 */
#include "ui/vexo_ui.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "run/dismount_manager.h"

namespace Wreckfall::UI {
namespace {

using engine::Ease;

// Tweens started on each label by the shake, so a second shake can see the first still running.
std::map<const void*, std::vector<engine::Tween>>& Running() {
  static std::map<const void*, std::vector<engine::Tween>> m;
  // Registered once, on the first call: a process-state reset empties the map, so no tween handles
  // from before it remain.
  static const bool registered = (engine::ProcessState::RegisterReset([] { m.clear(); }), true);
  (void)registered;
  return m;
}

// Erases the entry once its tweens have all ended, so the shake that follows starts from an empty
// list. The label pointer is only a key here and is not dereferenced.
bool AnyRunning(const void* label) {
  auto& m = Running();
  auto it = m.find(label);
  if (it == m.end()) return false;
  for (auto& t : it->second)
    if (t.IsActive()) return true;
  m.erase(it);
  return false;
}

void Hide(engine::Weak<engine::GameObject> g) {
  if (engine::GameObject* o = g.get()) o->SetActive(false);
}

engine::Routine CoinFlight(engine::Weak<VexoUI> self, std::vector<engine::Weak<engine::RectTransform>> coins,
                           engine::Weak<engine::GameObject> receiver, engine::Vec2 startPos, engine::Vec2 endPos,
                           float timeFly, float totalTime) {
  if (VexoUI* ui = self.get()) ui->coinFlying = true;
  // Spreads the departures so that the last coin lands at totalTime. With 5 coins, timeFly 0.5 and
  // totalTime 1.5 the gap is 0.2: coins leave at 0.2, 0.4, up to 1.0, and the last arrives at 1.5.
  float gap = coins.empty() ? 0 : (totalTime - timeFly) / static_cast<float>(coins.size());
  for (auto& c : coins) {
    co_await engine::WaitForSeconds{gap};
    engine::RectTransform* coin = c.get();
    // A destroyed coin still uses up its gap, so the others keep their rhythm.
    if (!coin) continue;
    coin->gameObject()->SetActive(true);
    coin->transform().SetPosition(engine::Vec3(startPos, coin->transform().position().z));
    engine::Weak<engine::GameObject> coinObject = coin->gameObject();
    engine::Tweens::Move(coin->transform(), engine::Vec3(endPos, coin->transform().position().z), timeFly)
        .SetEase(Ease::InSine)
        .OnComplete([coinObject, receiver, gap] {
          Hide(coinObject);
          engine::GameObject* r = receiver.get();
          if (!r) return;
          // Stops the pulse of an earlier coin so that two scalings don't compete. A pulse takes
          // gap / 5 plus gap / 4, so with a gap of 0.2 it lasts 0.09 and is over before the next
          // landing.
          engine::Tweens::Kill(&r->transform());
          engine::Tweens::Scale(r->transform(), 0.8f, gap / 5).SetEase(Ease::OutCubic).OnComplete([receiver, gap] {
            if (engine::GameObject* r2 = receiver.get())
              engine::Tweens::Scale(r2->transform(), 1.0f, gap * 0.25f).SetEase(Ease::InCubic);
          });
        });
  }
  // Waits for the last coin to land before the flag drops and CoinFly accepts another flight.
  co_await engine::WaitForSeconds{timeFly};
  if (VexoUI* ui = self.get()) ui->coinFlying = false;
}

}  // namespace

void VexoUI::Awake() {
  // A second copy leaves before the base Awake and DontDestroyOnLoad, so the first instance stays
  // the one in use.
  if (VexoUI* other = instance(); other && other != this) {
    engine::Destroy(gameObject());
    return;
  }
  Vorlo::UBehavior<VexoUI>::Awake();
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void VexoUI::VexoUIShowCoinDecrease(engine::Text* label, int coinNumber) {
  if (!label || label->gameObject()->activeSelf()) return;
  label->gameObject()->SetActive(true);
  label->SetText("-" + std::to_string(coinNumber));
  label->SetAlpha(0);
  engine::Weak<engine::GameObject> g = label->gameObject();
  engine::Tweens::Fade(*label, 1, 0.35f).SetEase(Ease::InSine).OnComplete([label, g] {
    if (!g) return;
    // The label is a component of g, so the weak handle is checked again after the wait before the
    // raw label pointer is used.
    engine::Tweens::DelayedCall(0.25f, [label, g] {
      if (g) engine::Tweens::Fade(*label, 0, 0.35f).SetEase(Ease::InSine).OnComplete([g] { Hide(g); });
    }, true).SetTarget(label);
  });
}

void VexoUI::VexoUIShowInsuranceText(engine::Text* label) {
  if (!label) return;
  // A repeated call restarts the notice. Without this, the pending fade-out of the previous call
  // would hide the label early; the wait below takes the label as its target so that it is stopped
  // here too.
  engine::Tweens::Kill(label);
  auto* manager = Game::DismountManager::instance();
  if (!manager || !manager->insuranceOn()) {
    label->gameObject()->SetActive(false);
    return;
  }
  label->gameObject()->SetActive(true);
  label->SetAlpha(0);
  engine::Weak<engine::GameObject> g = label->gameObject();
  engine::Tweens::Fade(*label, 1, 0.4f).SetEase(Ease::InSine).OnComplete([label, g] {
    if (!g) return;
    // 0.4 in, 4.2 held and 0.4 out add up to 5 seconds.
    engine::Tweens::DelayedCall(4.2f, [label, g] {
      if (g) engine::Tweens::Fade(*label, 0, 0.4f).SetEase(Ease::InSine).OnComplete([g] { Hide(g); });
    }, true).SetTarget(label);
  });
}

void VexoUI::CoinFly(const std::vector<engine::RectTransform*>& coin, engine::GameObject* insuranceBt,
                     engine::Vec2 startPos, engine::Vec2 endPos, float timeFly, float totalTime) {
  if (coinFlying) return;
  // Weak copies, because the routine outlasts this call and coins may be destroyed meanwhile.
  std::vector<engine::Weak<engine::RectTransform>> coins(coin.begin(), coin.end());
  StartRoutine(CoinFlight(this, std::move(coins), insuranceBt, startPos, endPos, timeFly, totalTime));
}

void VexoUI::VexoUIFlyText(engine::Text* label) {
  if (!label || label->gameObject()->activeSelf()) return;
  label->SetAlpha(0);
  engine::Tweens::Fade(*label, 1, 0.2f).SetEase(Ease::InSine);
  label->gameObject()->SetActive(true);
  engine::Transform& t = label->transform();
  t.SetLocalPosition({0, 0, t.localPosition().z});
  engine::Weak<engine::GameObject> g = label->gameObject();
  // Rises from the y of 0 set above to 100. The getter and setter hold a plain reference to the
  // transform, so SetLink ties the tween to the label's object.
  engine::Tweens::To([&t] { return t.localPosition().y; },
                     [&t](float y) { t.SetLocalPosition({t.localPosition().x, y, t.localPosition().z}); }, 100, 0.5f)
      .SetTarget(&t)
      .SetLink(label->gameObject())
      .SetEase(Ease::OutExpo)
      .OnComplete([g] { Hide(g); });
}

void VexoUI::VexoUIEnableFade(engine::Text* label) {
  if (!label || label->gameObject()->activeSelf()) return;
  label->gameObject()->SetActive(true);
  label->SetAlpha(0);
  engine::Weak<engine::GameObject> g = label->gameObject();
  engine::Tweens::Fade(*label, 1, 0.1f).SetEase(Ease::InSine).OnComplete([label, g] {
    if (!g) return;
    engine::Tweens::Fade(*label, 0, 0.15f).SetEase(Ease::OutSine).OnComplete([g] { Hide(g); });
  });
}

void VexoUI::VexoUIShakeAndRedingText(engine::Text* label) {
  if (!label || AnyRunning(label)) return;
  // Read only when no shake is running; otherwise a half-reddened colour would be taken for the
  // original and the label would stay tinted.
  engine::Color original = label->color;
  engine::Color red{1, 0, 0, original.a};
  engine::Weak<engine::GameObject> g = label->gameObject();
  auto& running = Running()[label];
  running.push_back(engine::Tweens::ColorTo(*label, red, 0.01f).SetEase(Ease::InSine));
  // Back to the original colour at 0.19 s, just before the 0.2 s shake ends.
  running.push_back(engine::Tweens::ColorTo(*label, original, 0.01f).SetDelay(0.18f).SetEase(Ease::InSine));
  running.push_back(engine::Tweens::ShakePosition(label->transform(), 0.2f, {20, 15, 1}, 35, 90, true, true)
                        .SetEase(Ease::InSine));
}

WF_REGISTER_COMPONENT(VexoUI);

}  // namespace Wreckfall::UI
