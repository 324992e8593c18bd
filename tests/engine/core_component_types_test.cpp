// Content names component types by string: every engine type must be found by its name from a template,
// with nothing in the code naming it first.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/physics/physics_system.h"
#include "ui_fixture.h"

namespace {

class ComponentTypesTest : public wftest::UITest {
 protected:
  // Runs UITest's own setup first and then installs physics, so the Rigidbody2D, collider and
  // joint names are tried with physics in place.
  void AfterInit() override {
    UITest::AfterInit();
    engine::InstallPhysics();
  }
};

}  // namespace

TEST_F(ComponentTypesTest, ATemplateNamingEachEngineTypeInstantiatesIt) {
  const char* types[] = {"RectTransform", "Canvas", "CanvasScaler", "Image", "Text", "Button", "EventTrigger",
                         "ScrollRect", "GridLayoutGroup", "RectMask2D", "SpriteRenderer", "MeshRenderer",
                         "LineRenderer", "TrailRenderer", "ParticleSystem", "Animator", "Camera",
                         "Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "CapsuleCollider2D",
                         "PolygonCollider2D", "HingeJoint2D", "FixedJoint2D", "AudioSource", "AudioListener"};
  for (const char* type : types) {
    // The type name is spliced between two raw strings: for Image the text becomes {"name":
    // "holder", "components": [{"type": "Image"}]}.
    auto t = engine::Templates::Parse(std::string(R"({"name": "holder", "components": [{"type": ")") + type +
                                      R"("}]})");
    ASSERT_TRUE(t) << type;
    engine::GameObject* g = engine::Instantiate(*t);
    ASSERT_TRUE(g) << type;
    bool found = false;
    // Compares the text of the names, not addresses. One match is enough, so other components on
    // the holder do not matter.
    for (auto& c : g->components()) found = found || std::string(c->typeName()) == type;
    EXPECT_TRUE(found) << type;
  }
  // Warnings are looked at once, after the loop over the types; those with other wording pass, and
  // a match prints its full text.
  for (auto& w : warnings) EXPECT_EQ(w.find("unknown component type"), std::string::npos) << w;
}
