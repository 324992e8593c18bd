// Marks the props whose placement collider is built the gun way (the auto-attack weapons, the spinning
// bar). It carries nothing.
#pragma once

namespace Wreckfall::Environment::Obstacles {

class IPropBuildHandle {
 public:
  virtual ~IPropBuildHandle() = default;
};

}  // namespace Wreckfall::Environment::Obstacles
