// The part's status effects: fire, the charred look, acid, ice tint, the joints held during a freeze, and
// the triggers a part enters (fires, and teleport gates for the centre part).
#include <algorithm>
#include <cmath>

#include "character/body_part.h"
#include "character/overlay_tween.h"
#include "character/parts_in_a_body_manager.h"
#include "character/teleport_gate_pass.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "environment/painting/quarn_sprite.h"
#include "run/game_config.h"

namespace Wreckfall::Character::BodyModule {
namespace {

constexpr float kFireBurnTime = 2;
constexpr float kFireDame = 14;
constexpr float kFireDameSpacing = 3;
constexpr int kMaxAcidHits = 7;
constexpr float kAcidHitSpacing = 0.1f;

// One clock for every part of every figure: a fire scores at most once per spacing, however many limbs
// are in it.
float& FireScoreClock() {
  static float last = 0;
  static const bool registered = (engine::ProcessState::RegisterReset([] { last = 0; }), true);
  (void)registered;
  return last;
}
[[maybe_unused]] const bool kRunMemory =
    (engine::ProcessState::RegisterRunMemory("status.fireScore", &FireScoreClock()), true);

TeleportGatePass& GatePass() {
  static TeleportGatePass pass;
  return pass;
}

}  // namespace

void SetTeleportGatePass(TeleportGatePass pass) { GatePass() = std::move(pass); }
const TeleportGatePass& teleportGatePass() { return GatePass(); }

float BodyPart::lastTimeAddDameScoreByFire() { return FireScoreClock(); }

void BodyPart::Burned(float addTime) {
  const float previous = remainTimeBurn;
  remainTimeBurn = std::clamp(previous + addTime, 0.0f, maxTimeBurn);
  if (previous > 0) return;
  if (!isActiveAndEnabled()) remainTimeBurn = 0;  // a part put away does not burn
  if (remainTimeBurn <= 0) return;
  burnRoutine_ = StartRoutine(Burning());
}

engine::Routine BodyPart::Burning() {
  if (fire_) fire_->SetActive(true);
  while (remainTimeBurn > 0) {
    co_await engine::NextFrame{};
    remainTimeBurn -= engine::Time::deltaTime();
  }
  remainTimeBurn = 0;
  if (fire_) fire_->SetActive(false);
}

void BodyPart::OnEnable() {
  // Taken once, right after set-up, while both surely exist.
  if (handlesTaken_) return;
  handlesTaken_ = true;
  fire_ = fireEf ? fireEf->gameObject() : nullptr;
  hinge_ = HJ2;
}

void BodyPart::OnDisable() {
  // Its routines have stopped with it: start the next burn from the beginning.
  remainTimeBurn = 0;
  if (fire_) fire_->SetActive(false);
}

void BodyPart::ShowBurnBlack() {
  isBurnBlack = true;
  // The overlay shows the char now: a hit flash cut short here must not keep blocking later flashes,
  // and none may start over the char.
  hitShowing = true;
  boneBroken = true;
  boneShowing = true;
  engine::Weak<BodyPart> self(this);
  if (hitSR) {
    engine::Tweens::Kill(hitSR, false);
    engine::SpriteRenderer* sr = hitSR;
    TweenColor(sr, engine::Color::Black(), 0.2f).SetEase(engine::Ease::InSine).OnComplete([sr, self] {
      if (!self) return;
      TweenColor(sr, {0, 0, 0, 0}, 0.4f).SetEase(engine::Ease::OutSine).SetDelay(2.4f);
    });
  }
  auto done = [self] {
    if (!self) return;
    self->boneBroken = false;
    self->boneShowing = false;
    self->isBurnBlack = false;
    self->hitShowing = false;
  };
  if (!boneSR) {
    done();
    return;
  }
  engine::Tweens::Kill(boneSR, false);
  engine::SpriteRenderer* sr = boneSR;
  TweenColor(sr, BoneShowColor(), 0.2f).SetEase(engine::Ease::InSine).OnComplete([sr, self, done] {
    if (!self) return;
    TweenColor(sr, {1, 1, 1, 0}, 0.1f).SetEase(engine::Ease::OutSine).SetDelay(2.7f).OnComplete(done);
  });
}

void BodyPart::HitByAxit(engine::Vec2 position, engine::Color axitColor) {
  const float now = engine::Time::time();
  if (hitAcidCount >= kMaxAcidHits || now <= lastTimeHitAcid + kAcidHitSpacing) return;
  hitAcidCount += 1;
  lastTimeHitAcid = now;
  const int holeRadius = engine::Random::Range(1, 3);
  const int stainRadius = engine::Random::Range(2, 5);
  if (!normalSR) return;
  using Environment::QuarnSprite;
  const engine::Vec3 at(position, 0);
  engine::Transform* limb = &normalSR->transform();
  normalSR->sprite = QuarnSprite::ChangerColorSprite(normalSR->sprite, limb, at, axitColor, stainRadius, 1);
  if (!HolesShown()) return;
  normalSR->sprite = QuarnSprite::ClearPixelInSprite(normalSR->sprite, limb, at, holeRadius, 1);
  if (hitSR) hitSR->sprite = QuarnSprite::ClearPixelInSprite(hitSR->sprite, limb, at, holeRadius, 1);
}

void BodyPart::ChangerNormalSpriteColor(engine::Vec2 position, engine::Color color, int radius, float hardness) {
  if (!normalSR) return;
  normalSR->sprite = Environment::QuarnSprite::ChangerColorSprite(normalSR->sprite, &normalSR->transform(),
                                                                  engine::Vec3(position, 0), color, radius, hardness);
}

void BodyPart::BlockJoints2D() {
  if (hinge_) hinge_->SetUseMotor(true);
}

void BodyPart::ReleaseJoints2D() {
  if (hinge_) hinge_->SetUseMotor(false);
}

void BodyPart::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->gameObject()) return;
  engine::GameObject& trigger = *other->gameObject();
  if (trigger.CompareTag(TagManager::Bonfire)) {
    Burned(kFireBurnTime);
    const float now = engine::Time::time();
    float& last = FireScoreClock();
    if (now > last + kFireDameSpacing) {
      last = now;
      AddDameFromProps(kFireDame);
    }
  }
  if (contactWithTeleportGate) TeleportCheck(trigger);
}

void BodyPart::TeleportCheck(engine::GameObject& trigger) {
  if (!trigger.CompareTag(TagManager::TeleportGate) || !myParentManager) return;
  const TeleportGatePass& pass = GatePass();
  if (!pass) return;
  if (std::optional<engine::Vec2> translation = pass(trigger)) myParentManager->TranslationInTeleport(*translation);
}

}  // namespace Wreckfall::Character::BodyModule
