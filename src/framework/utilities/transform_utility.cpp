/*
 * Walks a transform tree to find objects by name or tag, and moves or clears a transform's
 * children. The four finders share one queue-based walk and differ in the test they hand it and in
 * whether that test ends the walk. A null start transform gives null or an empty list from them,
 * and the edits do nothing with one.
 */
#include "framework/utilities/transform_utility.h"

#include <deque>
#include <functional>

#include "engine/core/game_object.h"

namespace Vorlo::TransformUtility {
namespace {

// Visits t and all its descendants breadth-first; stops when visit returns true.
void BreadthFirst(engine::Transform* t, const std::function<bool(engine::Transform*)>& visit) {
  if (!t) return;
  std::deque<engine::Transform*> queue{t};
  while (!queue.empty()) {
    engine::Transform* cur = queue.front();
    queue.pop_front();
    if (visit(cur)) return;
    // Children go behind everything already queued, so a shallower match is met before a deeper
    // one, and siblings are met in child order.
    for (engine::Transform* c : cur->children()) queue.push_back(c);
  }
}

bool Eligible(engine::Transform* t, bool includeInactive) {
  // The test is on the whole hierarchy, so an object switched on under an inactive parent does not
  // count as active.
  return includeInactive || t->gameObject()->activeInHierarchy();
}

}  // namespace

engine::Transform* FindFirstChildWithName(engine::Transform* t, std::string_view name, bool includeInactiveTransform) {
  engine::Transform* found = nullptr;
  BreadthFirst(t, [&](engine::Transform* cur) {
    if (cur->gameObject()->name() == name && Eligible(cur, includeInactiveTransform)) found = cur;
    // Returning true at the first match ends the walk, so found is not overwritten by a later one.
    return found != nullptr;
  });
  return found;
}

std::vector<engine::Transform*> FindChildrenWithName(engine::Transform* t, std::string_view name,
                                                     bool includeInactiveTransform) {
  std::vector<engine::Transform*> out;
  BreadthFirst(t, [&](engine::Transform* cur) {
    if (cur->gameObject()->name() == name && Eligible(cur, includeInactiveTransform)) out.push_back(cur);
    // Returning false keeps the walk going through the whole tree, collecting matches from the top
    // level down.
    return false;
  });
  return out;
}

engine::Transform* FindFirstChildWithTag(engine::Transform* t, std::string_view tag, bool includeInactiveTransform) {
  engine::Transform* found = nullptr;
  BreadthFirst(t, [&](engine::Transform* cur) {
    if (cur->gameObject()->CompareTag(tag) && Eligible(cur, includeInactiveTransform)) found = cur;
    return found != nullptr;
  });
  return found;
}

std::vector<engine::Transform*> FindChildrenWithTag(engine::Transform* t, std::string_view tag,
                                                    bool includeInactiveTransform) {
  std::vector<engine::Transform*> out;
  BreadthFirst(t, [&](engine::Transform* cur) {
    if (cur->gameObject()->CompareTag(tag) && Eligible(cur, includeInactiveTransform)) out.push_back(cur);
    return false;
  });
  return out;
}

void CentreTransform(engine::Transform* t) {
  // Without children the mean below would divide by zero.
  if (!t || t->childCount() == 0) return;
  std::vector<engine::Vec3> positions;
  engine::Vec3 sum{};
  for (engine::Transform* c : t->children()) {
    positions.push_back(c->position());
    sum += c->position();
  }
  t->SetPosition(sum / static_cast<float>(positions.size()));
  // Moving the parent carries its children along, so their recorded world positions are written
  // back by index. Children at x = 2 and x = 6 put the parent at 4 and then return to 2 and 6.
  for (size_t i = 0; i < positions.size(); ++i) t->GetChild(static_cast<int>(i))->SetPosition(positions[i]);
}

engine::Transform* GetLowestAncestor(engine::Transform* t) { return t ? t->root() : nullptr; }

bool IsDescendantOf(const engine::Transform* descendant, const engine::Transform* ancestor) {
  // Climbs from descendant towards the root. A null on either side gives false, even when both are
  // null.
  for (const engine::Transform* cur = descendant; cur; cur = cur->parent())
    if (cur == ancestor) return true;
  return false;
}

void ClearChildren(engine::Transform* t) {
  if (!t) return;
  // Loops over a copy of the child list, so destroying objects cannot disturb the iteration.
  for (engine::Transform* c : std::vector<engine::Transform*>(t->children())) engine::Destroy(c->gameObject());
}

}  // namespace Vorlo::TransformUtility
