// Named animation states: sprite frames at a rate (shown by the SpriteRenderer on the same object) or
// transform keys (local position, rotation, scale of the object or a child). States come from code
// (AddState) or from a controller resource:
//   {"default": "Idle",
//    "states": {"Walk": {"frames": ["Folder/walk_0", "Folder/walk_1"], "fps": 8, "loop": true},
//               "Walk2": {"framesFolder": "Folder/walk", "fps": 8},
//               "Bob": {"keys": [{"time": 0, "position": [0, 0]}, {"time": 0.5, "position": [0, 0.2]}],
//                       "target": "body", "loop": true, "next": "Idle"}},
//    "transitions": [{"from": "Idle", "to": "Walk", "trigger": "go"},
//                    {"from": "Any", "to": "Idle", "bool": "walking", "value": false}]}
// Template fields: "controller" (resource path), "speed", "defaultState".
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "engine/render/sprite.h"

namespace engine {

struct AnimationKey {
  float time = 0;
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
};

struct AnimationState {
  std::string name;
  std::vector<SpritePtr> frames;
  float fps = 10;
  bool loop = true;
  std::vector<AnimationKey> keys;  // sorted by time
  bool animatePosition = false, animateRotation = false, animateScale = false;
  std::string target;              // child path for keys ("" = own object)
  std::string next;                // state entered when a non-looping state ends
  float length() const;
};

struct AnimatorTransition {
  std::string from;  // "Any" matches every state
  std::string to;
  std::string trigger;
  std::string boolName;
  bool boolValue = true;
};

class Animator : public Component {
 public:
  WF_COMPONENT_NAME(Animator)
  std::string controller;
  std::string defaultState;
  float speed = 1;

  void AddState(AnimationState state);
  void AddTransition(AnimatorTransition transition);
  bool HasState(std::string_view name) const;
  // Enters the state at once (from normalizedTime × its length). An unknown name is logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0);
  const std::string& currentState() const { return current_; }
  // Seconds into the current state, and that as a fraction of its length (past 1 once a one-shot ended).
  float stateTime() const { return stateTime_; }
  float normalizedTime() const;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  void Awake() override;
  void Update() override;
  void Serialize(Archive& archive) override;

 private:
  void LoadController();
  void Apply();
  void CheckTransitions();
  std::map<std::string, AnimationState, std::less<>> states_;
  std::vector<AnimatorTransition> transitions_;
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<std::string> triggers_;
  std::string current_;
  float stateTime_ = 0;
  bool loaded_ = false;
};

}  // namespace engine
