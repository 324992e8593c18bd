/*
 * Starts one endless back-and-forth tween on the block's rigid body. Awake looks up the body, and
 * Start needs both it and movePos, otherwise the block stays still.
 */
#include "props/traps/sliding_block.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "props/traps/body_tweens.h"

namespace Wreckfall::Environment::Obstacles {

void SlidingBlock::Awake() { rigidbody2D = gameObject()->GetComponent<engine::Rigidbody2D>(); }

void SlidingBlock::Start() {
  engine::Rigidbody2D* rb = rigidbody2D.get();
  engine::GameObject* end = movePos.get();
  if (!rb || !end) return;
  // The far end is read once as a plain position, so moving movePos later does not change the
  // path.
  MoveBody(*rb, end->transform().position().xy(), time)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetDelay(delay);
}

void SlidingBlock::Serialize(engine::Archive& a) {
  a.Field("movePos", movePos);
  a.Field("time", time);
  a.Field("delay", delay);
}

WF_REGISTER_COMPONENT(SlidingBlock);

}  // namespace Wreckfall::Environment::Obstacles
