// Fills a pool from its own settings when its object comes into being: at once (order < 0) or that many
// frames after its first frame (order >= 0). A blank key becomes the template's name.
// Template fields: "template" (resource path), "poolingType" (0 global, 1 local, 2 under this transform),
// "poolingKey", "itemCount", "order".
#pragma once
#include <string>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"
#include "framework/pools/pool_template.h"

namespace Vorlo {

class PoolerClient : public engine::Component {
 public:
  WF_COMPONENT_NAME(PoolerClient)
  enum class PoolingType { GlobalPool = 0, LocalPool = 1, UnderThisTransform = 2 };

  // What to pool (the "template" field names a resource; code may also set a live object).
  PoolTemplate objectTemplate;
  PoolingType poolingType = PoolingType::UnderThisTransform;
  std::string poolingKey;
  int itemCount = 20;
  int order = 0;

  // Pools now with the current settings.
  void Pool();
  bool pooled() const { return pooled_; }

  void Awake() override;
  void Start() override;
  void Serialize(engine::Archive& archive) override;

 private:
  std::string templatePath_;
  bool pooled_ = false;
};

}  // namespace Vorlo
