// The scenery popup as a player uses it: each button shows the scenery it puts behind the map, and the
// choice is kept for the next visit.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/kv_store.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "environment/background/background_follow.h"
#include "ui_screen_fixture.h"

namespace {

using Wreckfall::Environment::BackGroundFollow;

class SceneryPopupTest : public wftest::GameScreenTest {
 protected:
  void AfterInit() override {
    GameScreenTest::AfterInit();
    OpenScene("PlayingScene");
  }
  static engine::GameObject* Button(int i) {
    engine::GameObject* content = Widget("PopupBackgroundSelect")->FindChild("Content", true);
    return content->transform().GetChild(i)->gameObject();
  }
  static std::string Thumbnail(int i) {
    engine::GameObject* thumb = Button(i)->FindChild("thumb", true);
    auto* image = thumb ? thumb->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite() ? image->sprite()->resourcePath() : "<no picture>";
  }
};

TEST_F(SceneryPopupTest, EachButtonShowsTheSceneryItPutsBehindTheMap) {
  Tap("SelectBackGroundButton");
  ASSERT_NE(Widget("PopupBackgroundSelect"), nullptr);
  ASSERT_EQ(Widget("PopupBackgroundSelect")->FindChild("Content", true)->transform().childCount(),
            BackGroundFollow::kEnvironmentCount);
  // From the last back to the first, so every tap is a change.
  for (int i = BackGroundFollow::kEnvironmentCount - 1; i >= 0; --i) {
    const std::string path = BackGroundFollow::enviromentPaths[static_cast<size_t>(i)];
    const std::string scenery = path.substr(path.rfind('/') + 1);
    SCOPED_TRACE(scenery);
    EXPECT_NE(Thumbnail(i).find("thumb_" + scenery), std::string::npos) << Thumbnail(i);
    engine::Vec2 at = CentreOf(Button(i));
    engine::Input::InjectPointerDown(at);
    RunFrames(1);
    engine::Input::InjectPointerUp(at);
    RunFrames(2);
    BackGroundFollow* bg = BackGroundFollow::instance();
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(bg->currenEnviroment.get(), nullptr);
    EXPECT_EQ(bg->currenEnviroment.get()->name(), scenery);
    EXPECT_TRUE(Button(i)->FindChild("selectImage", false)->activeSelf());
    EXPECT_EQ(engine::KeyValueStore::GetInt(BackGroundFollow::selectKey, -1), i);
  }
}

}  // namespace
