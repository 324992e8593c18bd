/*
 * Runs a spring-driven punch as a small state machine. OnTriggerEnter2D starts it, Update changes
 * the spring's length s by the signed speed d, and UpdateSpring applies s as the spring's vertical
 * scale and sends the glove after the hook one frame later.
 */
#include "props/traps/fist.h"

#include "character/body_part.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "framework/scheduler/l_watcher.h"

namespace Wreckfall::Environment::Obstacles {

bool Fist::PunchesAt(const std::string& name) {
  static constexpr std::string_view kThigh = "thigh";
  // Matches "vertebra" at the start of the name or "thigh" at its end. The size test keeps the
  // subtraction from wrapping on short names.
  return name.rfind("vertebra", 0) == 0 ||
         (name.size() >= kThigh.size() && name.compare(name.size() - kThigh.size(), kThigh.size(), kThigh) == 0);
}

void Fist::Start() {
  engine::GameObject* g = gameObject();
  spring = g->FindChild("Spring");
  hook = g->FindChild("GloveHook");
  if (engine::GameObject* gl = g->FindChild("Glove")) glove = gl->GetComponent<engine::Rigidbody2D>();
  s = orgS;
  if (engine::GameObject* sp = spring.get()) sp->transform().SetLocalScale({1, s, 1});
  if (engine::GameObject* h = hook.get(); h && glove) glove->SetPosition(h->transform().position().xy());
  UpdateSpring();
}

void Fist::OnTriggerEnter2D(engine::Collider2D* other) {
  // Touches during a punch are ignored, so they cannot restart it.
  if (hitting || !other) return;
  engine::GameObject* part = other->gameObject();
  if (!part->GetComponent<Character::BodyModule::BodyPart>() || !PunchesAt(part->name())) return;
  hitting = true;
  d = speed;
}

void Fist::Update() {
  if (!hitting) return;
  // With rest length 0.3, speed 3.5 and 0.03 s frames, s grows by 0.105 a frame to 1.035 after
  // seven, then turns back to 0.93.
  if (s > 1) d = -speed;
  s += d * engine::Time::deltaTime();
  // The rest length ends a punch only on the way back, and the spring stops exactly there, so the next
  // touch starts a full punch again.
  if (d < 0 && s <= orgS) {
    s = orgS;
    hitting = false;
  }
  UpdateSpring();
}

void Fist::UpdateSpring() {
  if (engine::GameObject* sp = spring.get()) sp->transform().SetLocalScale({1, s, 1});
  // The callback outlives this call, so it must cope with the trap being gone by then.
  engine::Weak<Fist> self(this);
  // The hook has moved with the spring's scale by the next frame.
  Vorlo::LWatcher::ScheduleNextFrame([self] {
    if (!self) return;
    engine::GameObject* h = self->hook.get();
    engine::Rigidbody2D* rb = self->glove.get();
    if (h && rb) rb->MovePosition(h->transform().position().xy());
  });
}

void Fist::Serialize(engine::Archive& a) {
  a.Field("orgS", orgS);
  a.Field("speed", speed);
}

WF_REGISTER_COMPONENT(Fist);

}  // namespace Wreckfall::Environment::Obstacles
