/*
 * Builds and fills the item objects of a selection grid. Build brings the content's children to
 * the wanted number and returns weak handles in child order, Fill writes one item's picture, name
 * and price, and At and SetMarker reach an item later. The same index serves as child position,
 * list position and click argument, so the order of the children must not change after Build.
 */
#include "ui/item_grid.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/utilities/rect_transform_utility.h"
#include "ui/widgets.h"

namespace Wreckfall::UI::ItemGrid {

// The slash test comes on top of the path check: an id such as "a/b" is turned down even if it
// stays inside the folder.
bool SafeId(const std::string& id) { return engine::Resources::IsSafePath(id) && id.find('/') == std::string::npos; }

engine::SpritePtr Preview(const std::string& folder, const std::string& id) {
  const std::string path = folder + id;
  // The id is tested first, so an unsafe one never reaches the file lookup.
  if (!SafeId(id) || !engine::Resources::Resolve(path, {".svg", ".png"})) return nullptr;
  return engine::Sprites::Load(path);
}

std::vector<engine::Weak<engine::GameObject>> Build(engine::RectTransform* content, const std::string& itemTemplate,
                                                    int count, float extraHeight,
                                                    const std::function<void(int)>& onClick) {
  std::vector<engine::Weak<engine::GameObject>> items;
  if (!content) return items;
  if (auto* grid = content->gameObject()->GetComponent<engine::GridLayoutGroup>()) {
    // A constraint count of 0 is taken as one column, which also keeps the division below valid.
    int columns = std::max(1, grid->constraintCount);
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and no items give 0 rows, leaving
    // just extraHeight.
    int rows = (count + columns - 1) / columns;
    Vorlo::RectTransformUtility::SetHeight(content,
                                           (grid->cellSize.y + grid->spacing.y) * static_cast<float>(rows) + extraHeight);
  }
  engine::Transform& t = content->transform();
  for (int i = t.childCount() - 1; i >= count; --i) {
    engine::GameObject* surplus = t.GetChild(i)->gameObject();
    // Detaching lowers childCount at once, so the loops below do not depend on when Destroy takes
    // effect.
    surplus->transform().SetParent(nullptr);
    engine::Destroy(surplus);
  }
  const engine::Template* item = engine::Templates::Load(itemTemplate);
  while (item && t.childCount() < count) engine::Instantiate(*item, &t);
  // When the template cannot be loaded there may be fewer children than count; the smaller number
  // keeps GetChild in range.
  for (int i = 0; i < std::min(count, t.childCount()); ++i) {
    engine::GameObject* g = t.GetChild(i)->gameObject();
    items.push_back(g);
    if (auto* button = g->GetComponent<engine::Button>(); button && onClick)
      button->onClick.AddListener([onClick, i] { onClick(i); });
  }
  return items;
}

void Fill(engine::GameObject* item, Vorlo::ItemListReader& reader, const std::string& id,
          const std::string& previewFolder) {
  if (!item) return;
  if (auto* preview = Widgets::Find<engine::Image>(item, "img_preview")) {
    preview->SetSprite(Preview(previewFolder, id));
    preview->gameObject()->SetActive(preview->sprite() != nullptr);
  }
  if (auto* name = Widgets::Find<engine::Text>(item, "txt_name")) name->SetText(reader.GetDisplayName(id).value_or(id));
  if (auto* price = Widgets::Find<engine::Text>(item, "txt_price")) price->SetText(std::to_string(reader.GetPrice(id)));
  Widgets::SetActive(Widgets::Find(item, "selected"), false);
}

engine::GameObject* At(const std::vector<engine::Weak<engine::GameObject>>& items, int index) {
  // The sign is tested before the cast, which would turn -1 into a huge position. An item
  // destroyed since Build also gives nullptr, through its weak handle.
  return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)].get() : nullptr;
}

void SetMarker(const std::vector<engine::Weak<engine::GameObject>>& items, int index, bool on) {
  Widgets::SetActive(Widgets::Find(At(items, index), "selected"), on);
}

}  // namespace Wreckfall::UI::ItemGrid
