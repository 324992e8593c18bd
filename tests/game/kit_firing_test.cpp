// The kits fired with the HUD's use-kit button in a real run: the bomb blasts its part away at once, the
// missile lifts its part for 1.5 s of game time and then blasts, the pinwheel lifts for 2 s, the ball has no
// button and does nothing. Each fires once per run; the button goes with it and comes back for the next run.
#include <gtest/gtest.h>

#include <string>

#include "character/kits/kit.h"
#include "character/kits/kit_manager.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "run/dismount_manager.h"
#include "ui/selection_popups.h"
#include "ui_screen_fixture.h"

using namespace Wreckfall;

namespace {

struct KitCase {
  const char* id;
  bool usable;          // fired by the button
  bool blastAtOnce;     // a blast the frame the button is pressed
  float liftSeconds;    // game seconds the part is carried upwards
  bool blastAfterLift;  // a blast when the lift ends
  bool gone;            // the kit leaves the body once done
};

class KitFiringTest : public wftest::GameScreenTest, public ::testing::WithParamInterface<KitCase> {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    Environment::MapManager::itemListReader().SetActiveID("test_plain");  // plain ground: only the kit acts
    OpenScene("PlayingScene");
  }
  static Game::DismountManager& manager() { return *Game::DismountManager::instance(); }
  // As the kit popup's choice: active, and the run waiting for the push rebuilt with it.
  void ChooseKit(const std::string& id) {
    Character::KitManager::itemListReader().SetActiveID(id);
    if (auto* popup = UI::PopupKitSelect::instance()) popup->selectedKit = id;
    manager().ResetDismount();
    RunFrames(2);
  }
  void Tap(const char* widget) {
    engine::GameObject* g = Widget(widget);
    ASSERT_TRUE(g && g->activeInHierarchy()) << widget;
    engine::Vec2 at = CentreOf(g);
    engine::Input::InjectPointerDown(at);
    RunFrames(1);
    engine::Input::InjectPointerUp(at);
    RunFrames(1);
  }
  // Game seconds: slow motion in the crash stretches them on the clock.
  void RunGameSeconds(float s) {
    const float until = engine::Time::time() + s;
    for (int i = 0; i < 90 * 60 && engine::Time::time() < until; ++i) RunFrames(1);
  }
  static bool ButtonShown() {
    engine::GameObject* b = Widget("bt_usekit");
    return b && b->activeInHierarchy();
  }
  static bool Blasting(engine::GameObject* kit) {
    engine::GameObject* e = kit ? kit->FindChild("Explosion", true) : nullptr;
    auto* ps = e ? e->GetComponent<engine::ParticleSystem>() : nullptr;
    return ps && ps->isPlaying();
  }
};

TEST_P(KitFiringTest, FiresOncePerRunAndTheButtonFollows) {
  const KitCase& c = GetParam();
  ChooseKit(c.id);
  ASSERT_EQ(Character::KitManager::currentKitID(), c.id);
  manager().Push(0.3f);
  RunSeconds(0.3);
  ASSERT_EQ(ButtonShown(), c.usable) << "a usable kit shows its button once the run is pushed";

  Character::Kit* kit = Character::KitManager::currentKit();
  ASSERT_NE(kit, nullptr);
  engine::Weak<engine::GameObject> kitObject = kit->gameObject();
  engine::GameObject* part = kit->attachedGameObject();
  ASSERT_NE(part, nullptr) << "the kit sits on a part of the body";
  auto* body = part->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  const float y0 = part->transform().position().y;

  if (c.usable) Tap("bt_usekit");
  else kit->UseKit();
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(kit->IsKitUsable());
  EXPECT_EQ(Blasting(kitObject.get()), c.blastAtOnce);

  if (c.liftSeconds > 0) {
    // Still carried upwards just before the lift ends, whatever the crash does to the rest of the body.
    RunGameSeconds(c.liftSeconds - 0.2f);
    ASSERT_TRUE(kitObject.get()) << "the kit is still working";
    EXPECT_GT(body->velocity().y, 0) << "the part is lifted";
    EXPECT_GT(part->transform().position().y, y0 + 3) << "the part rose";
    EXPECT_FALSE(Blasting(kitObject.get()));
    RunGameSeconds(0.3f);
    ASSERT_TRUE(kitObject.get()) << "a spent kit leaves only after its effect";
    EXPECT_EQ(Blasting(kitObject.get()), c.blastAfterLift);
  }
  RunGameSeconds(1.0f);
  EXPECT_EQ(kitObject.get() == nullptr, c.gone) << "a spent kit leaves, the ball stays";
  EXPECT_FALSE(ButtonShown()) << "once per run";

  // The next run carries a fresh kit with its button.
  manager().ResetDismount();
  RunFrames(2);
  manager().Push(0.3f);
  RunSeconds(0.3);
  ASSERT_NE(Character::KitManager::currentKit(), nullptr);
  EXPECT_EQ(Character::KitManager::currentKit()->IsKitUsable(), c.usable);
  EXPECT_EQ(ButtonShown(), c.usable);
}

INSTANTIATE_TEST_SUITE_P(Kits, KitFiringTest,
                         ::testing::Values(KitCase{"bomb", true, true, 0, false, true},
                                           KitCase{"missile", true, false, 1.5f, true, true},
                                           KitCase{"pinwheel", true, false, 2.0f, false, true},
                                           KitCase{"ball", false, false, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
