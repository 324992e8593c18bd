/*
 * Runs a clock through named states and writes the resulting pose to a sprite or a transform. The
 * controller is read once, at Awake or at the first Play, and its states and transitions enter
 * through the same AddState and AddTransition that code calls. Update lets at most one transition
 * switch the state, then adds the frame's time, moves on to the next state when a one-shot has
 * ended, and applies the pose. current_ holds only a name, which is looked up in states_ at each
 * use.
 */
#include "engine/render/animator.h"
#include "engine/core/component_contract.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"

namespace engine {

// The longer of the two tracks counts: 8 frames at 10 fps with a last key at 0.5 s give 0.8 s.
// Without keys, and with no frames or no positive fps, the length is 0.
float AnimationState::length() const {
  float l = 0;
  if (!frames.empty() && fps > 0) l = std::max(l, static_cast<float>(frames.size()) / fps);
  if (!keys.empty()) l = std::max(l, keys.back().time);
  return l;
}

// length() takes the last key and Apply() stops at the first later one, so both need the keys
// sorted by time; keys with equal times keep their order. A state of the same name is replaced.
void Animator::AddState(AnimationState state) {
  std::stable_sort(state.keys.begin(), state.keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  std::string name = state.name;
  states_[name] = std::move(state);
}

void Animator::AddTransition(AnimatorTransition t) { transitions_.push_back(std::move(t)); }

bool Animator::HasState(std::string_view name) const { return states_.find(name) != states_.end(); }

void Animator::Play(std::string_view state, float normalizedTime) {
  // Lets code call Play before Awake has run.
  if (!loaded_) LoadController();
  auto it = states_.find(state);
  if (it == states_.end()) {
    Log::Warning("Animator on " + (gameObject() ? gameObject()->name() : std::string("?")) + " has no state \"" +
                 std::string(state) + "\"");
    return;
  }
  current_ = it->first;
  // A start below 0 counts as 0. In a state of 0.8 s, 0.5 starts the clock at 0.4 s; playing the
  // current state again restarts it.
  stateTime_ = std::max(0.0f, normalizedTime) * it->second.length();
  Apply();
}

float Animator::normalizedTime() const {
  auto it = states_.find(current_);
  if (it == states_.end()) return 0;
  float l = it->second.length();
  return l > 0 ? stateTime_ / l : 0;
}

// A trigger is held once however often it is set, and stays until a transition uses it up or
// ResetTrigger removes it.
void Animator::SetTrigger(std::string_view name) {
  if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.emplace_back(name);
}
void Animator::ResetTrigger(std::string_view name) { std::erase(triggers_, std::string(name)); }
void Animator::SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::Awake() {
  if (!loaded_) LoadController();
  if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
  if (current_.empty()) return;
  // This comes before the lookup because it may change current_.
  CheckTransitions();
  auto it = states_.find(current_);
  if (it == states_.end()) return;
  stateTime_ += Time::deltaTime() * speed;
  const AnimationState& s = it->second;
  // HasState keeps an unknown next from logging a warning in each frame; the one-shot then simply
  // holds its end.
  if (!s.loop && !s.next.empty() && stateTime_ >= s.length() && HasState(s.next)) {
    // Time past the end is measured before Play resets the clock, then carried over: 0.85 s in a
    // state of 0.8 s starts the next one at 0.05 s.
    float over = stateTime_ - s.length();
    Play(s.next);
    stateTime_ = over;
  }
  Apply();
}

// The first match in the order of adding wins. A trigger is used up only by the transition it
// fires. If a transition has a trigger, its boolName is not looked at; with neither, it does not
// fire.
void Animator::CheckTransitions() {
  for (const AnimatorTransition& t : transitions_) {
    // "Any" leaves out the target itself, or a bool that keeps its value would restart that state
    // in each frame.
    bool fromOk = t.from == current_ || (t.from == "Any" && t.to != current_);
    if (!fromOk) continue;
    if (!t.trigger.empty()) {
      auto trig = std::find(triggers_.begin(), triggers_.end(), t.trigger);
      if (trig == triggers_.end()) continue;
      triggers_.erase(trig);
    } else if (!t.boolName.empty()) {
      if (GetBool(t.boolName) != t.boolValue) continue;
    } else {
      continue;
    }
    Play(t.to);
    return;
  }
}

void Animator::Apply() {
  auto it = states_.find(current_);
  if (it == states_.end() || !gameObject()) return;
  const AnimationState& s = it->second;
  float len = s.length();
  float t = stateTime_;
  // Only this copy is wrapped: at 2.1 s a loop of 0.8 s shows 0.5 s, while stateTime_ keeps
  // growing.
  if (s.loop && len > 0) t = std::fmod(t, len);
  if (!s.frames.empty() && s.fps > 0) {
    int n = static_cast<int>(s.frames.size());
    int i = static_cast<int>(std::floor(t * s.fps));
    // At 10 fps, 0.25 s shows frame 2. Adding n keeps the index valid when a negative speed has
    // taken the time below 0; one-shots hold their first or last frame instead.
    i = s.loop ? ((i % n) + n) % n : std::clamp(i, 0, n - 1);
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->sprite = s.frames[static_cast<size_t>(i)];
  }
  if (!s.keys.empty()) {
    Transform* target = s.target.empty() ? &transform() : transform().Find(s.target);
    if (!target) return;
    const AnimationKey* a = &s.keys.front();
    const AnimationKey* b = a;
    // Leaves a at the last key up to t and b at the first one after it: with keys at 0 and 0.5 s,
    // t = 0.2 gives f = 0.4. Before the first key or past the last, a and b are the same key and
    // the pose holds.
    for (size_t k = 0; k < s.keys.size(); ++k) {
      if (s.keys[k].time <= t) a = b = &s.keys[k];
      if (s.keys[k].time > t) { b = &s.keys[k]; break; }
    }
    float f = b->time > a->time ? (t - a->time) / (b->time - a->time) : 0.0f;
    if (s.animatePosition) {
      Vec2 p = Vec2::Lerp(a->position, b->position, f);
      target->SetLocalPosition({p, target->localPosition().z});
    }
    if (s.animateRotation) target->SetLocalRotation(Mathf::LerpUnclamped(a->rotation, b->rotation, f));
    if (s.animateScale) {
      Vec2 sc = Vec2::Lerp(a->scale, b->scale, f);
      target->SetLocalScale({sc.x, sc.y, target->localScale().z});
    }
  }
}

namespace {
// Anything but an array of exactly two numbers gives the whole fallback.
Vec2 ReadVec2(const nlohmann::json& j, Vec2 fallback) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) return {j[0].get<float>(), j[1].get<float>()};
  return fallback;
}
}  // namespace

void Animator::LoadController() {
  // Set before reading, so a missing or broken controller is tried and logged once.
  loaded_ = true;
  if (controller.empty()) return;
  auto text = Resources::LoadText(controller);
  if (!text) {
    Log::Warning("Animator controller not found: " + controller);
    return;
  }
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Warning("Animator controller is not a JSON object: " + controller);
    return;
  }
  if (auto st = j.find("states"); st != j.end() && st->is_object()) {
    for (auto& [name, sj] : st->items()) {
      if (!sj.is_object()) continue;
      AnimationState s;
      s.name = name;
      s.fps = sj.value("fps", 10.0f);
      s.loop = sj.value("loop", true);
      s.next = sj.value("next", std::string());
      s.target = sj.value("target", std::string());
      if (auto f = sj.find("frames"); f != sj.end() && f->is_array())
        for (auto& p : *f)
          if (p.is_string())
            if (auto sp = Sprites::Load(p.get<std::string>())) s.frames.push_back(sp);
      // Pictures from the folder follow those listed in "frames" when a state has both.
      if (auto f = sj.find("framesFolder"); f != sj.end() && f->is_string()) {
        auto all = Sprites::LoadAll(f->get<std::string>());
        s.frames.insert(s.frames.end(), all.begin(), all.end());
      }
      if (auto k = sj.find("keys"); k != sj.end() && k->is_array()) {
        for (auto& kj : *k) {
          if (!kj.is_object()) continue;
          AnimationKey key;
          key.time = kj.value("time", 0.0f);
          // One key with a channel turns that channel on for the whole state; keys without it then
          // take part with their defaults, such as rotation 0 or scale 1.
          if (kj.contains("position")) { key.position = ReadVec2(kj["position"], {}); s.animatePosition = true; }
          if (kj.contains("rotation") && kj["rotation"].is_number()) { key.rotation = kj["rotation"].get<float>(); s.animateRotation = true; }
          if (kj.contains("scale")) { key.scale = ReadVec2(kj["scale"], {1, 1}); s.animateScale = true; }
          s.keys.push_back(key);
        }
      }
      AddState(std::move(s));
    }
  }
  if (auto tr = j.find("transitions"); tr != j.end() && tr->is_array()) {
    for (auto& tj : *tr) {
      if (!tj.is_object()) continue;
      AnimatorTransition t;
      t.from = tj.value("from", std::string("Any"));
      t.to = tj.value("to", std::string());
      t.trigger = tj.value("trigger", std::string());
      t.boolName = tj.value("bool", std::string());
      t.boolValue = tj.value("value", true);
      if (!t.to.empty()) AddTransition(std::move(t));
    }
  }
  // A default state set on the component wins over the controller's.
  if (defaultState.empty()) defaultState = j.value("default", std::string());
}

void Animator::Serialize(Archive& a) {
  a.Field("controller", controller);
  a.Field("defaultState", defaultState);
  a.Field("speed", speed);
}

WF_REGISTER_COMPONENT(Animator);
WF_COMPONENT_RESOURCE(Animator, controller, Text);

}  // namespace engine
