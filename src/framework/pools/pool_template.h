// What a pool copies: an object template loaded by resource path, or a live scene object (cloned as it
// stands, like a child of a prop that serves as the pattern for its projectiles).
#pragma once
#include <cstddef>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class Template;
}

namespace Vorlo {

class PoolTemplate {
 public:
  PoolTemplate() = default;
  PoolTemplate(std::nullptr_t) {}                                   // NOLINT: implicit by design
  PoolTemplate(const engine::Template* t) : template_(t) {}         // NOLINT
  PoolTemplate(engine::GameObject* original) : object_(original) {} // NOLINT

  // Present: a template, or a live object.
  explicit operator bool() const { return template_ != nullptr || object_.get() != nullptr; }
  // A template's name is the last segment of its path; an object's is its own name.
  std::string name() const;
  // A copy under parent (the scene root when parent is null); nullptr when absent.
  engine::GameObject* Instantiate(engine::Transform* parent) const;

 private:
  const engine::Template* template_ = nullptr;
  engine::Weak<engine::GameObject> object_;
};

}  // namespace Vorlo
