/*
 * Stores a kit's placement fields and fixes the kit to a named part of the current body one frame
 * after the request. Until that succeeds, the attached handle and pointers keep their earlier
 * values, null on a fresh kit, so firing code has to test them.
 */
#include "character/kits/kit.h"

#include "character/body.h"
#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "framework/scheduler/l_watcher.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"

namespace Wreckfall::Character {

void Kit::Serialize(engine::Archive& a) {
  a.Field("localPosition", localPosition);
  a.Field("localEulerAngles", localEulerAngles);
  a.Field("attachedPartName", attachedPartName);
}

void Kit::AttachToCurrentBody() {
  transform().SetPosition(engine::Vec3(0, 70, 0));
  engine::Weak<Kit> self(this);
  // The vehicle sets up its body in the coming frame.
  Vorlo::LWatcher::ScheduleNextFrame([self] {
    // The kit may be destroyed during the wait, for instance when another one is loaded.
    if (!self) return;
    Vehicle* v = VehicleManager::currentVechicle();
    engine::GameObject* part = v && v->body() ? v->body()->GetPart(self->attachedPartName) : nullptr;
    // Without the part, the kit stays where it was parked.
    if (!part) return;
    self->attachedGameObject_ = part;
    self->attachedRigidbody2D = part->GetComponent<engine::Rigidbody2D>();
    self->attachedTransform = &part->transform();
    self->transform().SetParent(&part->transform(), false);
    self->transform().SetLocalPosition(self->localPosition);
    self->transform().SetLocalRotation(self->localEulerAngles.z);
  });
}

}  // namespace Wreckfall::Character
