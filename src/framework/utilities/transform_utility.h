// Scene-tree searches and edits. Searches are breadth-first from the given transform itself; the children
// of inactive objects are searched too, and an inactive object matches only when includeInactiveTransform.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/transform.h"

namespace Vorlo::TransformUtility {

engine::Transform* FindFirstChildWithName(engine::Transform* t, std::string_view name, bool includeInactiveTransform);
std::vector<engine::Transform*> FindChildrenWithName(engine::Transform* t, std::string_view name,
                                                     bool includeInactiveTransform);
engine::Transform* FindFirstChildWithTag(engine::Transform* t, std::string_view tag, bool includeInactiveTransform);
std::vector<engine::Transform*> FindChildrenWithTag(engine::Transform* t, std::string_view tag,
                                                    bool includeInactiveTransform);
// Moves t to the mean world position of its children; the children keep their world positions and order.
void CentreTransform(engine::Transform* t);
engine::Transform* GetLowestAncestor(engine::Transform* t);
// True when ancestor is descendant itself or one of its parents.
bool IsDescendantOf(const engine::Transform* descendant, const engine::Transform* ancestor);
// Destroys every child object (at the end of the frame).
void ClearChildren(engine::Transform* t);

}  // namespace Vorlo::TransformUtility
