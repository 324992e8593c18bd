// The map choice of the home scene: every child of "MapParent" is a map button (children "mapNameText"
// and "SelectLayer"). One tap highlights a map; a second tap on any map within 0.3 s starts the one tapped.
// The highlighted index outlives the scene, so coming home keeps the last map highlighted.
// Wider than tall, the grid's square cells are 0.26064292 of (the parent rectangle's size-delta width +
// this one's), in one row as wide as its cards that scrolls sideways. Taller than wide (a phone held
// upright), the cards fill two columns as wide as the choice and the list scrolls up and down. The shape
// follows the window; the highlighted card is scrolled into view.
//
// Template fields: "mapNameTextOriginalColor", "mapNameTextSelectColor".
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Text;
}  // namespace engine

namespace Wreckfall::UI {

class ChoiceMapTag : public BaseUI<ChoiceMapTag> {
 public:
  WF_COMPONENT_NAME(ChoiceMapTag)
  static constexpr float kDoubleTapSeconds = 0.3f;
  static constexpr float kCellShare = 0.26064292f;
  static constexpr int kPortraitColumns = 2;

  // The highlighted map's index, and the map catalogue's ids (read when the choice is built).
  static int currenMapSelect();
  static void SetCurrenMapSelect(int index);
  static const std::vector<std::string>& mapIDs();

  std::vector<engine::Weak<engine::GameObject>> mapsBtT;
  std::vector<engine::Weak<engine::GameObject>> mapsBtSelectLayer;
  std::vector<engine::Weak<engine::Text>> mapNameText;
  engine::Color mapNameTextOriginalColor = engine::Color::White();
  engine::Color mapNameTextSelectColor = engine::Color::White();
  // Scaled seconds of the last tap; far in the past until the first one.
  float lastTimeClickMap = -1e9f;

  void OnMapClicked(int index);
  // The cell size the grid gets from the current rectangles.
  float CellSize() const;
  // Taller than wide: two columns scrolling up and down.
  bool Portrait() const;

  void GetUIComponents() override;
  void SetUIEvents() override;
  void LateUpdate() override;
  void Serialize(engine::Archive& a) override;

 private:
  void Highlight(int index, bool on);
  void ApplyCellSize();
  void ShowHighlighted();
  engine::Weak<engine::GridLayoutGroup> grid_;
  float appliedBasis_ = -1;
  bool appliedPortrait_ = false;
};

}  // namespace Wreckfall::UI
