/*
 * Lights the chosen map card, sizes the grid and starts the play scene on a quick second tap.
 * BaseUI's Awake collects the widgets before it hooks up the taps, so one index means the same
 * card in all three widget vectors. The chosen index and the id list sit in a static, which is why
 * they outlive the component. The first layout waits for the end of the frame; from then on
 * LateUpdate lays out again whenever the measured size or shape differs from the applied one.
 */
#include "ui/choice_map_tag.h"

#include <algorithm>

#include "engine/core/component_contract.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "environment/map_manager.h"
#include "environment/vexo_helper.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/scheduler/l_watcher.h"
#include "framework/utilities/rect_transform_utility.h"
#include "ui/scene_manager.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {
namespace {

struct Shared {
  int currenMapSelect = 0;
  std::vector<std::string> mapIDs;
};
Shared& S() {
  static Shared s;
  // Runs once, on the first call. The reset assigns to s instead of replacing it, so references
  // handed out by S() stay valid.
  static const bool registered = (engine::ProcessState::RegisterReset([] { s = Shared{}; }), true);
  (void)registered;
  return s;
}

}  // namespace

int ChoiceMapTag::currenMapSelect() { return S().currenMapSelect; }
void ChoiceMapTag::SetCurrenMapSelect(int index) { S().currenMapSelect = index; }
const std::vector<std::string>& ChoiceMapTag::mapIDs() { return S().mapIDs; }

void ChoiceMapTag::Serialize(engine::Archive& a) {
  BaseUI<ChoiceMapTag>::Serialize(a);
  a.Field("mapNameTextOriginalColor", mapNameTextOriginalColor);
  a.Field("mapNameTextSelectColor", mapNameTextSelectColor);
}

void ChoiceMapTag::GetUIComponents() {
  S().mapIDs = Environment::MapManager::itemListReader().GetIDList();
  // Cleared so that a repeated call rebuilds the lists instead of appending. Each child then
  // pushes one entry to all three, which keeps them parallel.
  mapsBtT.clear();
  mapsBtSelectLayer.clear();
  mapNameText.clear();
  engine::GameObject* parent = Widgets::Find(gameObject(), "MapParent");
  if (parent) {
    grid_ = parent->GetComponent<engine::GridLayoutGroup>();
    for (engine::Transform* c : parent->transform().children()) {
      engine::GameObject* button = c->gameObject();
      mapsBtT.push_back(button);
      mapsBtSelectLayer.push_back(Widgets::Find(button, "SelectLayer"));
      mapNameText.push_back(Widgets::Find<engine::Text>(button, "mapNameText"));
    }
  }
  for (int i = 0; i < static_cast<int>(mapsBtT.size()); ++i) Highlight(i, i == currenMapSelect());
  // The component may be gone when the callback runs, so it holds a weak reference and checks it.
  engine::Weak<ChoiceMapTag> self = this;
  Vorlo::LWatcher::ScheduleEndOfFrame([self] {
    if (ChoiceMapTag* tag = self.get()) tag->ApplyCellSize();
  });
}

void ChoiceMapTag::SetUIEvents() {
  for (int i = 0; i < static_cast<int>(mapsBtT.size()); ++i)
    if (engine::GameObject* g = mapsBtT[static_cast<size_t>(i)].get())
      if (auto* button = g->GetComponent<engine::Button>()) button->onClick.AddListener([this, i] { OnMapClicked(i); });
}

bool ChoiceMapTag::Portrait() const {
  auto* own = gameObject()->GetComponent<engine::RectTransform>();
  if (!own) return false;
  engine::Rect r = own->rect();
  return r.height > r.width;
}

float ChoiceMapTag::CellSize() const {
  auto* own = gameObject()->GetComponent<engine::RectTransform>();
  if (Portrait()) {
    const engine::GridLayoutGroup* grid = grid_.get();
    // Two columns have one gap between them: at width 400, spacing 10 and paddings of 5, gaps is
    // 20 and a cell is 190.
    float gaps = grid ? grid->spacing.x * (kPortraitColumns - 1) + grid->paddingLeft + grid->paddingRight : 0;
    return (own->rect().width - gaps) / kPortraitColumns;
  }
  engine::RectTransform* parent = own ? own->parentRect() : nullptr;
  using Vorlo::RectTransformUtility::GetWidth;
  return kCellShare * (GetWidth(parent) + GetWidth(own));
}

void ChoiceMapTag::ApplyCellSize() {
  engine::GridLayoutGroup* grid = grid_.get();
  if (!grid) return;
  const bool portrait = Portrait();
  float size = CellSize();
  // Without a grid this is not reached, so appliedBasis_ keeps its initial -1 and LateUpdate does
  // nothing.
  appliedBasis_ = size;
  appliedPortrait_ = portrait;
  grid->cellSize = {size, size};
  int n = 0;
  for (engine::Transform* c : grid->transform().children()) n += c->gameObject()->activeSelf();
  auto* row = grid->gameObject()->GetComponent<engine::RectTransform>();
  auto* scroll = gameObject()->GetComponent<engine::ScrollRect>();
  if (scroll) {
    scroll->StopMovement();
    scroll->horizontal = !portrait;
    scroll->vertical = portrait;
  }
  if (!row) return;
  if (portrait) {
    // Two columns as wide as the choice, as tall as their rows: the list scrolls up and down.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kPortraitColumns;
    // Rounds up: 5 cards give (5 + 1) / 2 = 3 rows with two gaps. With no cards, std::max keeps a
    // gap from being subtracted.
    int rows = (n + kPortraitColumns - 1) / kPortraitColumns;
    float height = rows * size + std::max(0, rows - 1) * grid->spacing.y + grid->paddingTop + grid->paddingBottom;
    row->anchorMin = {0, 1};
    row->anchorMax = {1, 1};
    row->pivot = {0.5f, 1};
    row->anchoredPosition = {0, 0};
    row->sizeDelta = {0, height};
  } else {
    // One row as wide as its cards, so the scroll view can slide past the ones that do not fit.
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    float width = n * size + std::max(0, n - 1) * grid->spacing.x + grid->paddingLeft + grid->paddingRight;
    row->anchorMin = {0, 0};
    row->anchorMax = {0, 1};
    row->pivot = {0, 0.5f};
    row->anchoredPosition = {0, 0};
    row->sizeDelta = {width, 0};
  }
  // Comes last because a normalized scroll position depends on the content size and direction set
  // above.
  ShowHighlighted();
}

// The choice follows the window (turned, resized): the cells and the scroll direction follow it.
void ChoiceMapTag::LateUpdate() {
  // Comparing floats exactly works here: an unchanged rectangle goes through the same calculation
  // and gives the same value.
  if (appliedBasis_ >= 0 && (CellSize() != appliedBasis_ || Portrait() != appliedPortrait_)) ApplyCellSize();
}

// Scrolls so the highlighted card is in view (the list opens where the player left it).
void ChoiceMapTag::ShowHighlighted() {
  auto* scroll = gameObject()->GetComponent<engine::ScrollRect>();
  int n = static_cast<int>(mapsBtT.size());
  if (!scroll || n <= 1) return;
  int at = std::clamp(currenMapSelect(), 0, n - 1);
  if (appliedPortrait_) {
    int rows = (n + kPortraitColumns - 1) / kPortraitColumns;
    int row = at / kPortraitColumns;
    // 1 is the top row and 0 the bottom one: index 3 of 6 cards is row 1 of 0 to 2 and gives 0.5.
    // A single row stays at 1, which also avoids dividing by zero.
    scroll->SetVerticalNormalizedPosition(rows > 1 ? 1.0f - static_cast<float>(row) / (rows - 1) : 1.0f);
  } else {
    scroll->SetHorizontalNormalizedPosition(static_cast<float>(at) / (n - 1));
  }
}

void ChoiceMapTag::Highlight(int index, bool on) {
  // The stored index can lie beyond the cards found in this scene; such an index lights nothing.
  if (index < 0 || index >= static_cast<int>(mapsBtT.size())) return;
  Widgets::SetActive(mapsBtSelectLayer[static_cast<size_t>(index)].get(), on);
  if (engine::Text* name = mapNameText[static_cast<size_t>(index)].get())
    name->color = on ? mapNameTextSelectColor : mapNameTextOriginalColor;
}

// The gap since the last tap on any card decides: taps at 10.0 s and 10.2 s start the second
// card's map, taps at 10.0 s and 10.5 s only move the highlight.
void ChoiceMapTag::OnMapClicked(int index) {
  float now = engine::Time::time();
  if (now - lastTimeClickMap > kDoubleTapSeconds) {
    // Off before on, so that tapping the card already highlighted leaves it lit.
    Highlight(currenMapSelect(), false);
    Highlight(index, true);
  } else {
    Widgets::PlayClick();
    const auto& ids = mapIDs();
    // Cards come from the scene and ids from the catalogue, so their counts need not match.
    if (index >= 0 && index < static_cast<int>(ids.size()))
      Environment::MapManager::itemListReader().SetActiveID(ids[static_cast<size_t>(index)]);
    if (auto* helper = Environment::VexoHelper::instance()) helper->mapPlaying = index;
    SceneManager::LoadWithIndicator("PlayingScene");
  }
  lastTimeClickMap = now;
  SetCurrenMapSelect(index);
}

WF_REGISTER_COMPONENT(ChoiceMapTag);
WF_COMPONENT_CHILDREN(ChoiceMapTag, "MapParent");

}  // namespace Wreckfall::UI
