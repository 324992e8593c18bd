// The catalogue grids of the selection lists: one item per id in catalogue order, built from an item
// template under a "Content" grid, each with its preview, name and price, and one "selected" marker.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Vorlo {
class ItemListReader;
}

namespace Wreckfall::UI::ItemGrid {

// Ids come from content; one that could leave its folder names nothing.
bool SafeId(const std::string& id);
// The preview sprite folder + id, or nullptr when there is none.
engine::SpritePtr Preview(const std::string& folder, const std::string& id);

// Keeps exactly `count` children under the content (surplus destroyed from the last one down, missing ones
// made from the item template), sets the content height to rows × (cell + spacing) + extraHeight when the
// content is a grid, and gives each item's button a click that passes its index. Returns the items.
std::vector<engine::Weak<engine::GameObject>> Build(engine::RectTransform* content, const std::string& itemTemplate,
                                                    int count, float extraHeight,
                                                    const std::function<void(int)>& onClick);
// Fills "img_preview" (hidden when missing), "txt_name" and "txt_price" of one item and hides "selected".
void Fill(engine::GameObject* item, Vorlo::ItemListReader& reader, const std::string& id, const std::string& previewFolder);
// The item of an index, or nullptr.
engine::GameObject* At(const std::vector<engine::Weak<engine::GameObject>>& items, int index);
// Shows or hides one item's "selected" marker (nothing for an index outside the list).
void SetMarker(const std::vector<engine::Weak<engine::GameObject>>& items, int index, bool on);

}  // namespace Wreckfall::UI::ItemGrid
