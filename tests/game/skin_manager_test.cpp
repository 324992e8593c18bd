// Dressing the rider: which skin is worn, which parts a skin reaches, and why every limb holds its own copy
// of its pictures (so damage painted on one never shows on another, nor survives a re-dress).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "character/skins/skin_manager.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "environment/painting/quarn_sprite.h"
#include "framework/catalogue/item_list_reader.h"
#include "game_fixture.h"

using Wreckfall::Character::BodyModule::BodyPart;
using Wreckfall::Character::BodyModule::SkinManager;
using Wreckfall::Environment::QuarnSprite;

namespace {

// Copies the pixels out, so a list taken before painting still shows the old state afterwards.
// Reading only the sprite's rectangle lets a picture cut from a sheet compare equal to a copy with
// its own texture.
std::vector<engine::Color32> PixelsOf(const engine::SpritePtr& s) {
  std::vector<engine::Color32> out;
  // A missing sprite gives an empty list, which is unequal to any picture that has pixels.
  if (!s) return out;
  engine::Rect r = s->rect();
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) out.push_back(s->texture()->GetPixel32(x, y));
  return out;
}

// The stored picture of a skin (test skins live in their own content root, with the same layout).
engine::SpritePtr Stored(const std::string& skin, int index) {
  // For "default" and 0 this loads "Characters/Skins/default/normal/default#normal_0".
  return engine::Sprites::Load("Characters/Skins/" + skin + "/normal/" + skin + "#normal_" + std::to_string(index));
}

// Turns a part name into its picture number, the row in spriteNameMap, or -1 for a name the map
// lacks.
int IndexOf(std::string_view part) {
  for (size_t i = 0; i < SkinManager::spriteNameMap.size(); ++i)
    if (SkinManager::spriteNameMap[i].partName == part) return static_cast<int>(i);
  return -1;
}

class SkinManagerTest : public wftest::PlayingSceneTest {
 protected:
  void Configure(engine::EngineOptions& o) override {
    // The second root adds the test skins, such as "partial" and "twins", next to the shipped
    // ones, so both can be worn by ID.
    o.contentRoots = {WF_DEFAULT_CONTENT_DIR, std::string(WF_DEFAULT_CONTENT_DIR) + "/Tests/Skins"};
  }
  void AfterInit() override {
    PlayingSceneTest::AfterInit();
    RunFrames(2);  // the dressing scheduled by the pose switch
  }
  BodyPart& Part(std::string_view name) {
    BodyPart* p = body()->GetBodyPart(name);
    EXPECT_NE(p, nullptr) << name;
    return *p;
  }
  // Collects the sprite pointers, not their pixels. Comparing two such maps therefore asks whether
  // each part still has the very same sprite, which an identical fresh copy would fail.
  std::map<std::string, engine::SpritePtr> Normals() {
    std::map<std::string, engine::SpritePtr> out;
    for (auto& [name, part] : body()->parts()) out[name] = part->normalSR->sprite;
    return out;
  }
  // Only chooses the active ID. The tests call UpdateSkin afterwards and check its result.
  void Wear(const std::string& id) { SkinManager::itemListReader().SetActiveID(id); }
};

// Calls no UpdateSkin itself: what it inspects is the dressing that came with the pose switch
// during the fixture's set-up.
TEST_F(SkinManagerTest, TheRiderWearsFreshCopiesOfTheActiveSkinFromTheFrameAfterThePoseSwitch) {
  // A set of texture pointers counts a shared texture once, so it reaches 14 * 3 = 42 only if no
  // two pictures on the figure share one.
  std::set<engine::Texture*> textures;
  for (auto& [name, part] : body()->parts()) {
    int i = IndexOf(name);
    ASSERT_GE(i, 0) << name;
    engine::SpritePtr stored = Stored("default", i);
    EXPECT_EQ(PixelsOf(part->normalSR->sprite), PixelsOf(stored)) << name;
    EXPECT_EQ(part->normalSR->sprite->texture()->filterMode(), engine::FilterMode::Point);
    for (auto* sr : {part->normalSR, part->hitSR, part->boneSR}) {
      // Each picture is a whole texture of its own, never the shared sheet.
      EXPECT_EQ(sr->sprite->rect(), (engine::Rect{0, 0, stored->rect().width, stored->rect().height})) << name;
      textures.insert(sr->sprite->texture());
    }
  }
  EXPECT_EQ(textures.size(), 42u) << "14 parts x normal, hit and bone";
  // The sheet in the store must not be among them, or painting damage on the rider would alter the
  // skin for later runs.
  EXPECT_FALSE(textures.count(Stored("default", 0)->texture()));
}

TEST_F(SkinManagerTest, ASkinFolderWithOnlyTheHeadAndCentrePicturesDressesOnlyThoseParts) {
  auto before = Normals();
  Wear("partial");
  // Has to be in place before UpdateSkin, because the last check looks for a line logged at info
  // level.
  wftest::InfoLinesOn info;
  ASSERT_TRUE(SkinManager::UpdateSkin());
  auto after = Normals();
  for (auto& [name, sprite] : after) {
    if (name == "head" || name == "vertebra_2") {
      EXPECT_EQ(PixelsOf(sprite), PixelsOf(Stored("partial", IndexOf(name)))) << name;
      EXPECT_NE(sprite, before[name]);
    } else {
      // Unindexed names ("normal", "normal_badge", "normal_14") and other kinds ("hit_1") dress nothing.
      EXPECT_EQ(sprite, before[name]) << name << " keeps what it had";
    }
  }
  EXPECT_TRUE(Logged("Setting sprite set partial"));
}

TEST_F(SkinManagerTest, ASkinOnTrialIsWornEvenIfNotOwnedAndAnInvalidOneFallsBackToTheActiveSkin) {
  // Without this the test would prove nothing about trying a skin that is not owned.
  ASSERT_FALSE(SkinManager::itemListReader().IsIDOwned("knight"));
  manager().demoSkin = "knight";
  ASSERT_TRUE(SkinManager::UpdateSkin());
  EXPECT_EQ(PixelsOf(Part("head").normalSR->sprite), PixelsOf(Stored("knight", 0)));
  EXPECT_EQ(SkinManager::itemListReader().GetActiveID(), "default") << "trying does not choose";

  // The first round starts with the knight still worn, so the return to the default pictures is a
  // real change. An invalid trial still counts as a success, since the active skin gets dressed.
  for (const char* invalid : {"nosuchskin", "", "partial"}) {  // "partial" has pictures but is not catalogued
    manager().demoSkin = invalid;
    ASSERT_TRUE(SkinManager::UpdateSkin()) << invalid;
    EXPECT_EQ(PixelsOf(Part("head").normalSR->sprite), PixelsOf(Stored("default", 0))) << invalid;
  }
}

TEST_F(SkinManagerTest, TwoLimbsCutFromOnePictureDoNotShareAHole) {
  Wear("twins");  // both upper arms come from the same rectangle of the same sheet
  ASSERT_TRUE(SkinManager::UpdateSkin());
  BodyPart& left = Part("left_upperarm");
  BodyPart& right = Part("right_upperarm");
  engine::SpritePtr stored = Stored("twins", IndexOf("left_upperarm"));
  // Makes sure the test skin really has both arms on one rectangle, otherwise separate holes would
  // be no surprise.
  ASSERT_EQ(stored->rect(), Stored("twins", IndexOf("right_upperarm"))->rect());
  ASSERT_EQ(PixelsOf(left.normalSR->sprite), PixelsOf(right.normalSR->sprite));
  // A copy by value, taken before the damage, against which the left arm, the right arm and the
  // store are all compared.
  const auto storedPixels = PixelsOf(stored);

  // A fixed seed makes any random choice in the painting the same on each run.
  engine::Random::Seed(1);
  engine::Vec3 hit = left.transform().position();
  // The hit lies at the arm's own position, which is where the sprite's pivot sits. The painted
  // sprite is returned and has to be assigned back to be seen on the arm.
  left.normalSR->sprite = QuarnSprite::ClearPixelInSprite(left.normalSR->sprite, &left.normalSR->transform(), hit, 2, 1);
  // The hole is in the middle of the left arm only.
  engine::Vec2 pivot = left.normalSR->sprite->pivotPixels();
  // The pivot can be used directly as a texture coordinate because the worn copy is a whole
  // texture starting at 0, 0. On a sheet the rectangle's corner would have to be added.
  EXPECT_EQ(left.normalSR->sprite->texture()->GetPixel32(static_cast<int>(pivot.x), static_cast<int>(pivot.y)).a, 0);
  EXPECT_NE(PixelsOf(left.normalSR->sprite), storedPixels);
  EXPECT_EQ(PixelsOf(right.normalSR->sprite), storedPixels);
  EXPECT_EQ(PixelsOf(stored), storedPixels) << "the stored skin is untouched";
}

TEST_F(SkinManagerTest, EveryCallGivesFreshUndamagedCopies) {
  BodyPart& head = Part("head");
  engine::SpritePtr damaged = head.normalSR->sprite;
  engine::SpritePtr damagedHit = head.hitSR->sprite;
  engine::Vec3 at = head.transform().position();
  // Each round paints on the result of the one before, so the damage piles up in the two local
  // sprites and is put on the head only after the loop.
  for (int i = 0; i < 5; ++i) {
    damaged = QuarnSprite::ChangerColorSprite(damaged, &head.normalSR->transform(), at, engine::Color::Red(), 4, 1);
    damagedHit = QuarnSprite::ClearPixelInSprite(damagedHit, &head.hitSR->transform(), at, 3, 1);
  }
  head.normalSR->sprite = damaged;
  head.hitSR->sprite = damagedHit;
  // Confirms that the painting did change something, so that the clean pictures found after
  // UpdateSkin mean the damage was removed.
  ASSERT_NE(PixelsOf(damaged), PixelsOf(Stored("default", 0)));

  ASSERT_TRUE(SkinManager::UpdateSkin());
  EXPECT_NE(head.normalSR->sprite->texture(), damaged->texture());
  EXPECT_NE(head.hitSR->sprite->texture(), damagedHit->texture());
  EXPECT_EQ(PixelsOf(head.normalSR->sprite), PixelsOf(Stored("default", 0)));
  EXPECT_EQ(PixelsOf(head.hitSR->sprite),
            PixelsOf(engine::Sprites::Load("Characters/Skins/hit/hit#hit_0")));
}

TEST_F(SkinManagerTest, WhenTheSkinCannotBeLoadedTheFigureKeepsItsPictures) {
  wftest::InfoLinesOn info;
  struct Case { const char* id; const char* log; };
  // The three IDs fail in two ways: the blank one is rejected with its own message, while an
  // unknown name and one that climbs out of the folder both end as a set that isn't found.
  for (Case c : {Case{"nosuchskin", "No sprite set found at path Characters/Skins/nosuchskin"},
                 Case{"  ", "Skin '  'could not be found. LoadSkin aborted."},
                 Case{"../Skins/default", "No sprite set found at path Characters/Skins/../Skins/default"}}) {
    auto before = Normals();
    Wear(c.id);
    // Cleared in every round after the ID is set, so the expected line can only come from the
    // UpdateSkin call that follows.
    logs.clear();
    EXPECT_FALSE(SkinManager::UpdateSkin()) << c.id;
    EXPECT_TRUE(Logged(c.log)) << c.id;
    // Compares pointers, so the figure must keep the same sprites and not merely get equal ones,
    // and no part may have been changed before the failure.
    EXPECT_EQ(Normals(), before) << c.id;
  }
}

// Builds on the plain engine fixture instead of the playing scene, so there is no rider for
// UpdateSkin to dress.
class SkinManagerWithoutRiderTest : public wftest::EngineTest {};

TEST_F(SkinManagerWithoutRiderTest, NoFigureAndNoCurrentBodyIsRefused) {
  EXPECT_FALSE(SkinManager::UpdateSkin());
  EXPECT_TRUE(Logged("Character is null. LoadSkin aborted"));
}

}  // namespace
