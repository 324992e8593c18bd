// Real contacts on the real figure: before the push every part is frozen, so a small dynamic striker flung
// at a part with gravity off meets it at exactly the striker's speed, and the part's own contact rules run.
#pragma once
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody2d.h"
#include "game_fixture.h"

namespace wftest {

class ContactTest : public PlayingSceneTest {
 protected:
  void AfterInit() override {
    engine::InstallAudio(true);
    PlayingSceneTest::AfterInit();
    engine::Physics2D::SetGravity({0, 0});
  }
  void TearDown() override {
    engine::Physics2D::SetGravity({0, -9.81f});
    PlayingSceneTest::TearDown();
  }

  // Flings a striker carrying the tag at the part from the first side with a clear line to it; returns it
  // (or nullptr when no side is clear). The contact lands within the next physics steps.
  engine::GameObject* Fling(Wreckfall::Character::BodyModule::BodyPart* part, const std::string& tag, float speed) {
    engine::Vec2 target = part->transform().position().xy();
    engine::Rigidbody2D* partBody = part->gameObject()->GetComponent<engine::Rigidbody2D>();
    for (int i = 0; i < 16; ++i) {
      float a = i * engine::kPi / 8;
      engine::Vec2 out{std::cos(a), std::sin(a)};
      engine::Vec2 origin = target + out * 3.0f;
      if (engine::Physics2D::OverlapCircle(origin, 0.2f)) continue;
      engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, out * -1.0f, 3.0f);
      if (!hit || hit.rigidbody != partBody) continue;
      auto* g = engine::GameObject::Create("Striker");
      g->SetTag(tag);
      // Half a physics step of travel from the surface, so the contact lands in the next step.
      float gap = 0.06f + speed * 0.01f;
      g->transform().SetPosition({hit.point.x + out.x * gap, hit.point.y + out.y * gap, 0});
      auto* rb = g->AddComponent<engine::Rigidbody2D>();
      rb->SetGravityScale(0);
      rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
      g->AddComponent<engine::CircleCollider2D>()->SetRadius(0.05f);
      rb->SetVelocity(out * -speed);
      return g;
    }
    return nullptr;
  }
  // Flings, lets the contact land (the part evaluates it in the same frame's update) and removes the
  // striker before it can bounce back in.
  bool Strike(Wreckfall::Character::BodyModule::BodyPart* part, const std::string& tag, float speed) {
    engine::GameObject* s = Fling(part, tag, speed);
    if (!s) return false;
    auto* rb = s->GetComponent<engine::Rigidbody2D>();
    engine::Vec2 v0 = rb->velocity();
    for (int i = 0; i < 30 && (rb->velocity() - v0).Length() < 1e-3f; ++i) RunFrames(1);
    bool hit = (rb->velocity() - v0).Length() >= 1e-3f;
    engine::DestroyImmediate(s);
    return hit;
  }
  // Whether a sound whose name starts with the prefix was played on the object.
  static bool PlayedOn(engine::GameObject* g, const std::string& prefix) {
    for (auto* s : g->GetComponents<engine::AudioSource>())
      if (s->clip() && s->clip()->name().rfind(prefix, 0) == 0 && s->playCount() > 0) return true;
    return false;
  }
};

}  // namespace wftest
