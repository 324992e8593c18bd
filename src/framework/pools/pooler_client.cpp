/*
 * Turns a component's serialized settings into one ObjectPooler call. Serialize loads the
 * template, then Awake pools at once for a negative order, or Start schedules the pooling by frame
 * count. Pool can also be called directly and uses the settings of that moment.
 */
#include "framework/pools/pooler_client.h"

#include "engine/core/component_contract.h"
#include "engine/core/templates.h"
#include "framework/pools/object_pooler.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/utilities/supporter.h"

namespace Vorlo {

WF_REGISTER_COMPONENT(PoolerClient);
WF_COMPONENT_RESOURCE(PoolerClient, template, Template);

void PoolerClient::Awake() {
  if (order < 0) Pool();
}

void PoolerClient::Start() {
  if (order < 0 || !objectTemplate) return;
  // The component may be destroyed before the scheduled frame, so the callback holds a weak handle
  // and does nothing once it is gone.
  engine::Weak<PoolerClient> self(this);
  LWatcher::ScheduleFrames([self] { if (PoolerClient* c = self.get()) c->Pool(); }, order);
}

void PoolerClient::Pool() {
  // Clients with blank keys and templates of the same name end up on one key, where the later
  // pooling replaces the earlier copies.
  if (Supporter::IsStrNull(poolingKey)) poolingKey = objectTemplate.name();
  switch (poolingType) {
    case PoolingType::GlobalPool: ObjectPooler::PoolAlwaysAlive(objectTemplate, poolingKey, itemCount); break;
    case PoolingType::LocalPool: ObjectPooler::PoolWithinScene(objectTemplate, poolingKey, itemCount); break;
    case PoolingType::UnderThisTransform:
      ObjectPooler::PoolUnderCustomTransform(objectTemplate, poolingKey, &transform(), itemCount);
      break;
  }
  pooled_ = true;
}

void PoolerClient::Serialize(engine::Archive& a) {
  std::string path = templatePath_;
  a.Field("template", path);
  // Loads only when the path really changes, so reading the same path again keeps an object that
  // code has set.
  if (a.reading() && path != templatePath_) {
    templatePath_ = path;
    objectTemplate = path.empty() ? PoolTemplate() : PoolTemplate(engine::Templates::Load(path));
  }
  a.Enum("poolingType", poolingType);
  a.Field("poolingKey", poolingKey);
  a.Field("itemCount", itemCount);
  a.Field("order", order);
}

}  // namespace Vorlo
