/*
 * Turns what hits one limb into damage, blood, sounds and flashes. Collisions store a damage
 * value, and the next Update consumes it: weak hits are dropped, middling ones flash the outline,
 * and strong ones break the bone, raise the break events and feed the slow-motion logic. Flags
 * keep a running flash or break from starting again, and the end of the tweens clears them. The
 * clocks that limit scoring and bleeding on sharp objects are shared by all parts, so several
 * limbs on one blade do not multiply the effect.
 */
#include "character/body_part.h"

#include <cmath>

#include "camera/time_variance_agency.h"
#include "character/overlay_tween.h"
#include "character/parts_in_a_body_manager.h"
#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "environment/blood_generator.h"
#include "environment/painting/quarn_sprite.h"
#include "run/character_statistics.h"
#include "run/dismount_manager.h"
#include "run/game_config.h"
#include "audio/audio_manager.h"
#include "audio/sound_names.h"

namespace Wreckfall::Character::BodyModule {
namespace {

// The fire template is looked up once for all parts. fireTemplateTried remembers a failed lookup
// too, so a missing effect is not searched for again by each part.
struct SharedClocks {
  float scoreFromSharp = 0;
  float bleedBySharp = 0;
  bool fireTemplateTried = false;
  const engine::Template* fireTemplate = nullptr;
};

SharedClocks& Clocks() {
  static SharedClocks s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = SharedClocks{}; }), true);
  (void)registered;
  return s;
}
// The registered addresses stay valid across a process reset, because the reset assigns new values
// into the same static object.
[[maybe_unused]] const bool kRunMemory =
    (engine::ProcessState::RegisterRunMemory("body.scoreFromSharp", &Clocks().scoreFromSharp),
     engine::ProcessState::RegisterRunMemory("body.bleedBySharp", &Clocks().bleedBySharp), true);

constexpr engine::Color kWhiteClear{1, 1, 1, 0};

// The overlay starts fully transparent on a child object at the limb's own origin, so it moves
// with the limb and shows only while a tween raises its alpha.
engine::SpriteRenderer* MakeOverlay(engine::Transform& parent, const char* name, engine::SpriteRenderer* normal,
                                    int orderOffset) {
  engine::GameObject* g = engine::GameObject::Create(name, &parent);
  g->SetLayer(parent.gameObject()->layer());
  g->transform().SetLocalPosition({0, 0, 0});
  g->transform().SetLocalRotation(0);
  g->transform().SetLocalScale({1, 1, 1});
  auto* sr = g->AddComponent<engine::SpriteRenderer>();
  sr->color = kWhiteClear;
  // Until a skin gives proper overlays, the limb's own outline flashes.
  if (normal) {
    sr->sprite = normal->sprite;
    sr->sortingOrder = normal->sortingOrder + orderOffset;
    sr->flipX = normal->flipX;
    sr->flipY = normal->flipY;
  }
  return sr;
}

}  // namespace

float BodyPart::lastTimeGetScoreFromSharkObject() { return Clocks().scoreFromSharp; }
float BodyPart::lastTimeBleedBySharkObject() { return Clocks().bleedBySharp; }

void BodyPart::Serialize(engine::Archive& a) {
  a.Field("hurtRatio", hurtRatio);
  a.Field("hurtRatioBleed", hurtRatioBleed);
}

void BodyPart::Awake() {
  engine::GameObject* go = gameObject();
  rb2 = go->GetComponent<engine::Rigidbody2D>();
  for (auto* j : go->GetComponents<engine::Joint2D>()) j->SetAutoConfigureConnectedAnchor(false);
  normalSR = go->GetComponent<engine::SpriteRenderer>();
  // The offsets 1 and 3 put the bone above the hit outline, and both above the limb.
  hitSR = MakeOverlay(transform(), "hit", normalSR, 1);
  boneSR = MakeOverlay(transform(), "bone", normalSR, 3);

  HJ2 = go->GetComponent<engine::HingeJoint2D>();
  if (HJ2) {
    // Brings the limb's starting rotation into -180 to 180 and shifts the hinge limits by it. A
    // rotation of 350 becomes -10, so limits of -20 to 40 become -30 to 30. Without the wrap they
    // would move by nearly a full turn.
    float angle = transform().localRotation();
    angle -= 360.0f * std::trunc(angle / 360.0f);
    if (angle < 0) angle += 360;
    if (angle > 180) angle -= 360;
    engine::JointAngleLimits2D l = HJ2->limits();
    l.min += angle;
    l.max += angle;
    HJ2->SetLimits(l);
  }

  SharedClocks& c = Clocks();
  if (!c.fireTemplateTried) {
    c.fireTemplateTried = true;
    // Burning comes with the status effects; without their effect the part simply has no fire.
    if (engine::Resources::Resolve("Effects/PropEffect/FireOnCharacter", {".json"}))
      c.fireTemplate = engine::Templates::Load("Effects/PropEffect/FireOnCharacter");
  }
  if (c.fireTemplate) {
    if (engine::GameObject* fire = engine::Instantiate(*c.fireTemplate, transform().position(), 0, &transform())) {
      fireEf = fire->GetComponent<engine::ParticleSystem>();
      // Created inactive, so the part does not burn until something switches the effect on.
      fire->SetActive(false);
    }
  }
  contactWithTeleportGate = go->name() == "vertebra_2";
}

// The walk does not stop at the first match, so the outermost ancestor tagged BodyRoot wins, and
// nested limbs end up as its direct children. A part that is itself that outermost object stays
// where it is.
void BodyPart::Start() {
  engine::Transform* target = nullptr;
  for (engine::Transform* t = &transform(); t; t = t->parent())
    if (t->gameObject()->CompareTag(TagManager::BodyRoot)) target = t;
  if (target && target != &transform() && transform().parent() != target) transform().SetParent(target, true);
}

void BodyPart::Update() { EvaluateDamage(); }

// The tweens work on the overlay renderers, which belong to this part's child objects, so they are
// stopped before those objects go away.
void BodyPart::OnDestroy() {
  if (hitSR) engine::Tweens::Kill(hitSR, false);
  if (boneSR) engine::Tweens::Kill(boneSR, false);
}

void BodyPart::OnCollisionEnter2D(const engine::Collision2D& collision) {
  float v = collision.relativeVelocity.Length();
  // Overwrites rather than adds: with several collisions before the next Update, the last one
  // decides the damage.
  relativeDamage = v;
  engine::GameObject* other = collision.gameObject;
  if (!other) return;
  // Without contact points the blood falls back to the limb's own position.
  engine::Vec2 point = collision.contactCount > 0 ? collision.contacts[0].point : transform().position().xy();
  float now = engine::Time::time();
  SharedClocks& c = Clocks();
  if (other->CompareTag(TagManager::ScalingBlock)) {
    if (v >= kBleedSpeedOnScalingBlock) {
      AddBleedRatio();
      MakeBloodAt(point);
    }
    if (v > 20) {
      PlayOnPart(Audio::SoundNames::fall());
      if (engine::Random::value() < 0.1f) PlayOnPart(Audio::SoundNames::ouch());
    }
  } else if (other->CompareTag(TagManager::SharpObstace)) {
    // Scoring and blood use separate clocks, 0.2 s here and 0.3 s below. After a hit at 10.0 that
    // set both, one at 10.25 scores again but draws no blood, and one at 10.35 can do both.
    if (now > c.scoreFromSharp + 0.2f && v >= 5) {
      c.scoreFromSharp = now;
      // Replaces the impact speed stored above with a fixed damage, so the next Update judges the
      // obstacle and not how fast it was hit.
      AddDameFromProps(kSharpObstacleDame);
    }
  }
  if (other->CompareTag(TagManager::SharpObstace)) {
    // Stands outside the speed and time checks, so even a slow touch counts as this part's first
    // bleeding.
    AddBleedRatio();
    if (now > c.bleedBySharp + 0.3f && v >= 5) {
      c.bleedBySharp = now;
      MakeBloodAt(point);
    }
  } else if (other->CompareTag(TagManager::Wall)) {
    PlayOnPart(Audio::SoundNames::fall());
    if (v > 20 && engine::Random::value() < 0.1f) PlayOnPart(Audio::SoundNames::ouch());
    // A wall hit above 40 draws blood but does not count as first bleeding; the ouch has a one in
    // ten chance from above 20.
    if (v > 40) MakeBloodAt(point);
  }
}

void BodyPart::OnJointBreak2D(engine::Joint2D* joint) { onJointBreak(joint); }

// The flag is set before the event is raised, so a handler that leads back here cannot raise it
// twice.
void BodyPart::AddBleedRatio() {
  if (bleedInFirst) return;
  bleedInFirst = true;
  onBleedFirstTime(hurtRatioBleed);
}

// breakInFirst is not cleared when the flash ends, unlike boneBroken, so a limb that breaks
// repeatedly still raises this event once.
void BodyPart::AddBreakBoneRatio() {
  if (breakInFirst) return;
  breakInFirst = true;
  onBoneBreakFirstTime(hurtRatio);
}

void BodyPart::EvaluateDamage() {
  float d = relativeDamage;
  // Cleared at once, so a hit is judged in a single frame and not again in the next.
  relativeDamage = 0;
  if (d <= lowDame) return;
  if (d <= normalDame) {
    if (!hitShowing) {
      hitShowing = true;
      FlashHit(false);
    }
    return;
  }
  // Comes before the boneBroken check, so a heavy hit asks for slow motion even while an earlier
  // break is still showing.
  if (d >= dameTurnToSlowMode) Cinematography::TimeVarianceAgency::EnterSlowMotionMode(kSlowMotionOnHeavyHit);
  if (boneBroken) return;
  AddBreakBoneRatio();
  Cinematography::TimeVarianceAgency::BreakBone();
  // Blocks further breaks until the hit flash ends, so one limb adds a single break to the burst
  // count in that time.
  boneBroken = true;
  hitShowing = true;
  if (engine::Random::value() < 0.7f) PlayOnPart(Audio::SoundNames::ouch());
  PlayOnPart(Audio::SoundNames::bone_breaking());
  onBoneBreak();
  // Leaving here skips FlashHit(true), which would clear boneBroken, so the part does not break
  // again while that flag stays set.
  if (isBurnBlack) return;
  boneShowing = true;
  FlashBone();
  FlashHit(true);
}

// Fades in for 0.2, holds for 0.2 and fades out for 0.4, so the flags clear after 0.8 of tween
// time. Without an overlay they clear at once, or the part would stay blocked.
void BodyPart::FlashHit(bool clearsBoneBreak) {
  if (!hitSR) {
    hitShowing = false;
    if (clearsBoneBreak) boneBroken = false;
    return;
  }
  // The part may be destroyed while a tween runs, so the callbacks hold it weakly and check it
  // before use.
  engine::Weak<BodyPart> self(this);
  engine::SpriteRenderer* sr = hitSR;
  TweenColor(sr, engine::Color::White(), 0.2f).SetEase(engine::Ease::InSine).OnComplete([self, sr, clearsBoneBreak] {
    if (!self) return;
    TweenColor(sr, kWhiteClear, 0.4f).SetEase(engine::Ease::OutSine).SetDelay(0.2f).OnComplete([self, clearsBoneBreak] {
      if (!self) return;
      self->hitShowing = false;
      if (clearsBoneBreak) self->boneBroken = false;
    });
  });
}

// Takes 0.2 + 0.2 + 0.1 = 0.5, so the bone has faded before the hit outline, which needs 0.8.
void BodyPart::FlashBone() {
  if (!boneSR) {
    boneShowing = false;
    return;
  }
  engine::Weak<BodyPart> self(this);
  engine::SpriteRenderer* sr = boneSR;
  TweenColor(sr, BoneShowColor(), 0.2f).SetEase(engine::Ease::InSine).OnComplete([self, sr] {
    if (!self) return;
    TweenColor(sr, kWhiteClear, 0.1f).SetEase(engine::Ease::OutSine).SetDelay(0.2f).OnComplete([self] {
      if (self) self->boneShowing = false;
    });
  });
}

void BodyPart::AddDameFromProps(float dame) {
  // Only stored here; the flash or break follows in the next EvaluateDamage, even when there is no
  // manager to count the damage.
  relativeDamage = dame;
  if (auto* m = Game::DismountManager::instance())
    if (auto* stats = m->characterStatistics()) stats->AddDameFromProps(dame);
}

void BodyPart::LostABodyPartByBullet(engine::Vec2 pos) {
  float now = engine::Time::time();
  // While remainLostPartTime is above zero, shots within 0.3 s of the last counted one are
  // ignored: after one at 5.0, a shot at 5.2 does nothing.
  if (now < lastTimeLostAPartOfBody + 0.3f && remainLostPartTime > 0) return;
  lastTimeLostAPartOfBody = now;
  remainLostPartTime -= 1;
  // Time and count are already updated, so hiding the holes changes only the picture.
  if (!HolesShown()) return;
  const engine::Vec3 at(pos.x, pos.y, 0);
  if (normalSR)
    normalSR->sprite = Environment::QuarnSprite::ClearPixelInSprite(normalSR->sprite, &normalSR->transform(), at, 1, 1);
  // Cut at the same point as the limb, or the flash would fill the hole.
  if (hitSR) hitSR->sprite = Environment::QuarnSprite::ClearPixelInSprite(hitSR->sprite, &hitSR->transform(), at, 1, 1);
}

void BodyPart::SetSprite(const engine::SpritePtr& normalSprite, const engine::SpritePtr& hitSprite,
                         const engine::SpritePtr& boneSprite) {
  // A null sprite leaves the current one in place, so a skin without overlays keeps the outline
  // set up in Awake.
  if (normalSprite && normalSR) normalSR->sprite = normalSprite;
  if (hitSprite && hitSR) hitSR->sprite = hitSprite;
  if (boneSprite && boneSR) boneSR->sprite = boneSprite;
}

// Returns the angle between minRange and minRange + 360. With minRange -180, 270 becomes -90 and
// 540 becomes 180. One correction is enough for minRange from -360 to 0, since the remainder lies
// within a full turn of zero.
float BodyPart::NormalizeAngle(float _angle, float minRange) {
  float a = _angle - 360.0f * std::trunc(_angle / 360.0f);
  if (a < minRange) a += 360;
  if (a > minRange + 360) a -= 360;
  return a;
}

void BodyPart::AddForce(engine::Vec2 force, engine::ForceMode2D forceMode) {
  if (rb2) rb2->AddForce(force, forceMode);
}

void BodyPart::AddAngularForce(float force, engine::ForceMode2D forceMode) {
  if (rb2) rb2->AddTorque(force, forceMode);
}

void BodyPart::MakeBloodAt(engine::Vec2 point) {
  if (auto* blood = Environment::BloodGenerator::instance()) blood->GenerateBloodAt(engine::Vec3(point, 0));
}

void BodyPart::PlayOnPart(const std::string& soundName) { Audio::AudioManager::PlaySource(soundName, gameObject(), false); }

WF_REGISTER_COMPONENT(BodyPart);

}  // namespace Wreckfall::Character::BodyModule
