/*
 * Aims and fires every gun built on this class, and holds the steps they share for sound, pooled
 * bullets, muzzle flash and reloading. Awake prepares the gun through virtual hooks; Update then
 * checks range, counts down to the next shot, fires and turns the axis. An ammunition count of
 * zero stops both firing and aiming, so a reload only has to wait and then restore bulletCount.
 * Shot clips and the total shot count are shared by all guns through one process-wide state.
 */
#include "props/guns/weapon_auto_atk.h"

#include <cmath>
#include <map>

#include "character/body.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/archive.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/utilities/supporter.h"
#include "framework/utilities/transform_utility.h"
#include "run/game_config.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace Wreckfall::Environment::Obstacles {
namespace {

struct GunState {
  int shotsFired = 0;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
  std::shared_ptr<const engine::AudioClip> reloadClip;
};
// Created on first use. The reset handler is registered once, through the static flag's
// initializer, and puts the counter and both clip stores back to empty.
GunState& State() {
  static GunState s;
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = GunState{}; }), true);
  (void)registered;
  return s;
}

// The result lies above -180 and up to 180, so a turn takes the short way round. From 350 to 10
// the remainder is -340, which becomes 20; exactly -180 becomes 180.
float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

int WeaponAutoAtk::shotsFired() { return State().shotsFired; }

bool WeaponAutoAtk::TryGetTarget(engine::Vec2& out) {
  Character::Vehicle* v = Character::VehicleManager::currentVechicle();
  if (!v) return false;
  const auto& body = v->body();
  if (!body) return false;
  engine::GameObject* root = body->gameObject();
  if (!root || root->destroyRequested()) return false;
  out = body->centerOfGravity().xy();
  return true;
}

void WeaponAutoAtk::Serialize(engine::Archive& a) {
  a.Field("bulletSpeed", bulletSpeed);
  a.Field("rotationSpeed", rotationSpeed);
  a.Field("countdown", countdown);
  a.Field("attackRadius", attackRadius);
  a.Field("bulletCount", bulletCount);
  a.Field("hitLayer", hitLayer);
}

// InitComponent comes first so that the later hooks can use the children it finds.
void WeaponAutoAtk::Awake() {
  InitComponent();
  InitBullet();
  InitBulletHit();
  InitInformation();
  InitAudio();
  AwakeRotation();
}

// The shot timer runs only while the target is in range and rounds remain, and otherwise keeps its
// value. After a reload the gun therefore still waits out the countdown set by its last shot.
void WeaponAutoAtk::Update() {
  ++frame;
  if (!isActive()) return;
  // Range is tested on every third frame to save work. When there is no figure the previous answer
  // stands.
  if (frame % 3 == 0) {
    engine::Vec2 target;
    if (TryGetTarget(target)) inAttackArea = IsInAttackArea();
  }
  if (!inAttackArea || bulletCount <= 0) return;
  timeToNextShoot -= engine::Time::deltaTime();
  if (timeToNextShoot < 0) {
    if (IsBlockByWall()) {
      // A blocked gun spends no ammunition and tries again after a random 1.0 to 1.3 s.
      timeToNextShoot = engine::Random::Range(1.0f, 1.3f);
    } else {
      MuzzleEffect();
      Shoot();
      timeToNextShoot = countdown;
      // Reached only on the shot that empties the magazine, because later frames return above;
      // OnOutBullet thus starts one reload per magazine.
      if (bulletCount <= 0) OnOutBullet();
    }
  }
  RotationAxisToTarget();
}

bool WeaponAutoAtk::IsInAttackArea() {
  engine::Vec2 target;
  if (!TryGetTarget(target)) return false;
  return engine::Vec2::Distance(transform().position().xy(), target) <= attackRadius;
}

// Only the first hit decides: a wall listed behind another collider does not block the shot. A gun
// without a bulletSpawn counts as unblocked.
bool WeaponAutoAtk::IsBlockByWall() {
  if (!bulletSpawn) return false;
  std::vector<engine::RaycastHit2D> hits = engine::Physics2D::RaycastAll(
      transform().position().xy(), bulletSpawn->right(), attackRadius, hitLayer);
  if (hits.empty() || !hits.front().collider) return false;
  return hits.front().collider->gameObject()->CompareTag(TagManager::Wall);
}

// Covers a fixed share of the remaining angle per call, so the turn slows as it closes in. With
// 0.15, going from 350 to 10 sets 353 first.
void WeaponAutoAtk::TurnTowards(engine::Transform* t, float wantedDegrees) const {
  if (!t) return;
  float current = t->rotation();
  t->SetRotation(current + DeltaAngle(current, wantedDegrees) * rotationSpeed);
}

void WeaponAutoAtk::RotationAxisToTarget() {
  engine::Vec2 target;
  if (!axis || !TryGetTarget(target)) return;
  engine::Vec2 from = axis->position().xy();
  TurnTowards(axis, Vorlo::Supporter::ZRotate(target - from, 0) + 90);
  float x = transform().position().x;
  // Flipping y keeps the gun's picture upright when it points left. A target exactly level in x
  // changes nothing, and lookAtRight limits the flip to actual side changes.
  if (target.x < x && lookAtRight) {
    axis->SetLocalScale({1, -1, 1});
    lookAtRight = false;
  } else if (target.x > x && !lookAtRight) {
    axis->SetLocalScale({1, 1, 1});
    lookAtRight = true;
  }
}

void WeaponAutoAtk::FaceLeft() {
  if (!axis || !lookAtRight) return;
  axis->SetRotation(180);
  axis->SetLocalScale({1, -1, 1});
  lookAtRight = false;
}

engine::Transform* WeaponAutoAtk::FindChild(const char* name) {
  return Vorlo::TransformUtility::FindFirstChildWithName(&transform(), name, true);
}

void WeaponAutoAtk::InitComponent() {
  bulletSpawn = FindChild("bulletSpawn");
  axis = FindChild("axis");
  direction = FindChild("direction");
  muzzleEffect = FindChild("muzzleEffect");
}

// Scales the delay already set, so a zero stays zero; guns that need a certain first delay assign
// it after calling this.
void WeaponAutoAtk::InitInformation() { timeToNextShoot *= engine::Random::Range(1.0f, 1.5f); }

const std::shared_ptr<const engine::AudioClip>& WeaponAutoAtk::reloadAudioClip() { return State().reloadClip; }

void WeaponAutoAtk::InitAudio() {
  GunState& s = State();
  if (!s.reloadClip) s.reloadClip = engine::AudioClips::Load("VexoAudio/Reload");
}

// Looks the path up before loading, so guns with the same path hold the same clip.
std::shared_ptr<const engine::AudioClip> WeaponAutoAtk::SharedClip(const std::string& resourcePath) {
  auto& clips = State().clips;
  auto it = clips.find(resourcePath);
  if (it != clips.end()) return it->second;
  auto clip = engine::AudioClips::Load(resourcePath);
  clips.emplace(resourcePath, clip);
  return clip;
}

engine::AudioSource* WeaponAutoAtk::AddSource(const std::shared_ptr<const engine::AudioClip>& clip) {
  auto* src = gameObject()->AddComponent<engine::AudioSource>();
  src->playOnAwake = false;
  src->SetClip(clip);
  return src;
}

// Needs the base InitAudio to have run, since that is what fills the reload clip used here.
void WeaponAutoAtk::AddShotSources(const std::string& shotClip, bool alternating) {
  auto clip = SharedClip(shotClip);
  shootAudioSource = AddSource(clip);
  if (alternating) consonantSource = AddSource(clip);
  reloadSource = AddSource(reloadAudioClip());
}

void WeaponAutoAtk::PlayShootAudio() {
  if (Vorlo::AudioSetting::isSoundOn() && shootAudioSource) shootAudioSource->Play();
}

void WeaponAutoAtk::PlayAlternatingShot() {
  if (!Vorlo::AudioSetting::isSoundOn()) return;
  engine::AudioSource* src = frame % 2 == 1 ? consonantSource : shootAudioSource;
  if (src) src->Play();
}

void WeaponAutoAtk::FlashMuzzle(engine::Transform* muzzle) {
  if (!muzzle) return;
  engine::GameObject* g = muzzle->gameObject();
  // A flash still showing is left to finish instead of being restarted.
  if (g->activeSelf()) return;
  g->SetActive(true);
  muzzle->SetLocalScale({0.7f, 0.7f, 0.7f});
  // The weak handle lets the tween's end find out that the muzzle object is gone.
  engine::Weak<engine::GameObject> w(g);
  engine::Tweens::Scale(*muzzle, 1.0f, 0.02f).OnComplete([w] {
    if (engine::GameObject* m = w.get()) m->SetActive(false);
  });
}

// Reads y and z afresh at each step, so only x is driven. Naming the transform as target is what
// lets Tweens::Kill stop the motion by transform.
engine::Tween WeaponAutoAtk::TweenLocalX(engine::Transform& t, float end, float seconds) {
  engine::Transform* p = &t;
  return engine::Tweens::To([p] { return p->localPosition().x; },
                            [p](float x) {
                              engine::Vec3 l = p->localPosition();
                              p->SetLocalPosition({x, l.y, l.z});
                            },
                            end, seconds)
      .SetTarget(p)
      .SetLink(t.gameObject());
}

void WeaponAutoAtk::MuzzleEffect() { FlashMuzzle(muzzleEffect); }

engine::GameObject* WeaponAutoAtk::SpawnFromPool(PoolManager::PrefabName kind) {
  PoolManager* pools = PoolManager::instance();
  if (!pools) return nullptr;
  return PoolManager::Spawn(pools->GetPrefabs(kind));
}

// A missing bullet or spawn point ends the launch quietly, so a gun with no bullet kind still
// spends and counts its shots. Without a direction child the bullet flies along the spawn point's
// right.
void WeaponAutoAtk::Launch(engine::GameObject* bullet, engine::Transform* spawn) {
  if (!bullet || !spawn) return;
  bullet->transform().SetPositionAndRotation(spawn->position(), spawn->rotation());
  bullet->SetActive(true);
  if (auto* rb = bullet->GetComponent<engine::Rigidbody2D>())
    rb->SetVelocity((direction ? direction->right() : spawn->right()) * bulletSpeed);
}

void WeaponAutoAtk::Shoot() {
  --bulletCount;
  CountShot();
  PlayShootAudio();
  Launch(GetBulletFromPool(), bulletSpawn);
}

void WeaponAutoAtk::CountShot() {
  ++shots_;
  ++State().shotsFired;
}

// Stops the sprite's earlier fade first, so fading out and back in never pull against each other.
// Red, green and blue keep their current values.
void WeaponAutoAtk::FadeReloadSprites(float alpha, float seconds) {
  for (auto& w : reloadSprites) {
    engine::SpriteRenderer* sr = w.get();
    if (!sr) continue;
    engine::Tweens::Kill(sr);
    engine::Tweens::To([w] { return w ? w->color : engine::Color::White(); },
                       [w](engine::Color c) { if (w) w->color = c; },
                       engine::Color(sr->color.r, sr->color.g, sr->color.b, alpha), seconds)
        .SetTarget(sr)
        .SetLink(sr->gameObject());
  }
}

// The steps are taken by value because callers pass a temporary, which would be gone after the
// first wait. The refill comes last, as a positive bulletCount lets Update fire again.
engine::Routine WeaponAutoAtk::Reload(ReloadSteps steps) {
  FadeReloadSprites(0.75f, steps.fadeOut);
  co_await engine::WaitForSeconds{steps.firstWait};
  if (Vorlo::AudioSetting::isSoundOn() && reloadSource) reloadSource->Play();
  co_await engine::WaitForSeconds{steps.secondWait};
  FadeReloadSprites(1.0f, 0.1f);
  bulletCount = steps.clip;
}

WF_REGISTER_COMPONENT(WeaponAutoAtk);

}  // namespace Wreckfall::Environment::Obstacles
