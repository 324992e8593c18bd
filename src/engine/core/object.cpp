/*
 * Numbers objects from 1, counts the living ones, and clears each lifetime token on destruction.
 */
#include "engine/core/object.h"

namespace engine {
namespace {
uint64_t g_nextId = 1;
size_t g_live = 0;
}  // namespace
Object::Object() : id_(g_nextId++), alive_(std::make_shared<bool>(true)) { ++g_live; }
Object::~Object() {
  *alive_ = false;
  --g_live;
}
size_t Object::liveCount() { return g_live; }
}  // namespace engine
