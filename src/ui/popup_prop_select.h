// The prop list of the playing scene and the tool that puts hazards on the map before a run. The player
// picks a prop in a scrolling grid; a ghost of it ("holding" template) follows taps; a short tap on the map
// places the real prop there, provided fewer than ten stand, the point lies strictly inside the camera
// limits and the ghost's "PropBuild" collider overlaps nothing. Props priced -1 are held only after a
// rewarded video. A hand shows first-time players what to do. Every placement is remembered, so a demo
// restart can rebuild the whole set.
//
// Widgets: "scrollRect", "Content" (a grid), "limitPropText", "cantPlacedPropText", "HandTut",
// "HandTutImage", optional "contain". Items are "UI/itemPropPrefab" with "img_preview", "txt_name",
// "selected", "layer_try" and "layer_unavailable" (a prop whose templates are missing shows but cannot be
// picked).
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "ui/base_ui.h"

namespace engine {
class AudioSource;
class Collider2D;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

namespace Vorlo {
class ItemListReader;
}

namespace Wreckfall::UI {

class PopupPropSelect : public BaseUI<PopupPropSelect> {
 public:
  WF_COMPONENT_NAME(PopupPropSelect)
  static constexpr int maxPropInMap = 10;
  // A tap is shorter than this (scaled seconds) ...
  static constexpr float kTapSeconds = 0.25f;
  // ... moves the camera less than this (world units) ...
  static constexpr float kPanUnits = 0.2f;
  // ... and comes this long after the last choice, so the tap that chose a prop does not place it.
  static constexpr float kAfterChoiceSeconds = 0.3f;
  static constexpr float kTutorialDelay = 1.5f;
  static constexpr const char* kFirstTimeKey = "playForFirstTime";

  struct propInfor {
    int propIndex = -1;
    engine::Vec2 pos;
  };

  engine::Weak<engine::RectTransform> rectContentScrollview;
  engine::Weak<engine::ScrollRect> scrollRect;
  int propCount = 0;
  // Catalogue order, read once per process.
  static const std::vector<std::string>& propIDs();
  static Vorlo::ItemListReader& itemListReader();
  // One per id; nullptr where the template is missing.
  std::vector<const engine::Template*> placeableTemplates;
  std::vector<const engine::Template*> holdingTemplates;
  engine::Weak<engine::Text> limitPropText;
  engine::Weak<engine::Text> cantPlacedPropText;
  float lastTimeSelectProps = 0;
  engine::Weak<engine::RectTransform> handTut;
  engine::Weak<engine::Image> HandTutImage;
  bool activeHandTut = false;
  std::vector<propInfor> propInMap;
  engine::Weak<engine::GameObject> propHolding;
  bool clickOverUI = false;
  engine::Vec2 cameraPosWhenTouchDown;
  int propHoldingIndex = -1;
  engine::Weak<engine::Collider2D> pl2;
  float timeClickMouseDown = 0;

  // The selection sound, made once per scene on the main camera.
  static engine::AudioSource* setPropSource();

  // Rebuilds the remembered set under the placed-prop registry, after clearing whatever stands there now.
  void SetPropAsLastLevel();
  void ResetLastPropSet() { propInMap.clear(); }

  // An item's click: the held prop again does nothing; an ad prop asks for a rewarded video first.
  void SelectProp(int index, bool needsAd);
  // What a granted video (or a free choice) does: this prop becomes the ghost.
  void HoldProp(int index);
  // Both templates exist.
  bool CanPick(int index) const;
  // The grid item of a catalogue index, or nullptr.
  engine::GameObject* Item(int index) const;
  // Catalogue index of an id, -1 when unknown.
  static int IndexOf(const std::string& propID);

  enum class PlaceResult { Placed, Limit, CantPlace };
  // A tap's rules after the tap test: the limit, the camera limits, the ghost's overlap where it stands now.
  PlaceResult TryPlaceAt(engine::Vec2 point);
  // Moves the ghost to the point and tries to place there (the script's placement).
  PlaceResult TryPlaceHeldAt(engine::Vec2 point);
  // Places a prop by id without the tap rules (at most ten); nullptr when it cannot be built.
  engine::GameObject* PlaceProp(const std::string& propID, engine::Vec2 pos);

  void ShowLimitMessage();
  void ShowCantPlaceMessage();
  void StopHandTut();

  // Whether the point lies strictly inside the camera limits.
  static bool InsideCameraLimits(engine::Vec2 point);

  void GetUIComponents() override;
  void SetUIEvents() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildList();
  void SetMarker(int index, bool on);
  engine::GameObject* Build(int index, engine::Vec2 pos);
  void MoveGhost(engine::Vec2 world);
  bool GhostOverlaps() const;
  void Place(engine::Vec2 point);
  void HandleTouch();
  engine::Routine FirstTimeTutorial();
  engine::Routine HandLoop(engine::Vec2 start, engine::Vec2 end);
  engine::Routine HandPresses();
  bool HandRunning() const;
  static void HideMessage(engine::Text& label);
  int FirstPickable() const;

  std::vector<engine::Weak<engine::GameObject>> items_;
};

// Whether the ghost's overlap for this collider is found from its shape alone (boxes and circles), so the
// collider itself can stay out of the world.
bool PropBuildShapeIsQueried(const engine::Collider2D& c);

}  // namespace Wreckfall::UI
