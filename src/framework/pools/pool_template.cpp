/*
 * Names or copies whatever source is held, trying the template first and the live object second,
 * and gives an empty name or null when neither is present.
 */
#include "framework/pools/pool_template.h"

#include "engine/core/templates.h"

namespace Vorlo {

std::string PoolTemplate::name() const {
  if (template_) {
    const std::string& path = template_->path();
    size_t slash = path.find_last_of('/');
    // The path "fx/Spark" gives "Spark"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }
  if (engine::GameObject* g = object_.get()) return g->name();
  return {};
}

engine::GameObject* PoolTemplate::Instantiate(engine::Transform* parent) const {
  if (template_) return engine::Instantiate(*template_, parent);
  if (engine::GameObject* g = object_.get()) return engine::Instantiate(*g, parent);
  return nullptr;
}

}  // namespace Vorlo
