// The prop list: wiring, the grid built from the catalogue, choosing and holding a prop, the remembered set.
// Taps and placing live in prop_placement.cpp, the messages and the tutorial hand in
// prop_placement_feedback.cpp.
#include "ui/popup_prop_select.h"

#include "replay/replay_recorder.h"

#include <cmath>

#include "ads/vexo_ads_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/utilities/rect_transform_utility.h"
#include "framework/utilities/transform_utility.h"
#include "run/props_in_map_manager.h"
#include "ui/item_grid.h"
#include "ui/video_not_available_popup.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {
namespace {

// What the popups of one process share: the catalogue reader, its ids in order, and the selection
// sound, held weakly because it sits on a camera.
struct Catalogue {
  std::unique_ptr<Vorlo::ItemListReader> reader;
  std::vector<std::string> ids;
  engine::Weak<engine::AudioSource> sound;
};
// Fills the catalogue on first use. The comma expression registers the reset hook once; that hook
// empties c, so the next call reads the list again.
Catalogue& C() {
  static Catalogue c;
  static const bool registered = (engine::ProcessState::RegisterReset([] { c = Catalogue{}; }), true);
  (void)registered;
  if (!c.reader) {
    c.reader = std::make_unique<Vorlo::ItemListReader>("Configs/Environment.PropList", "WF_Prop_",
                                                       "WF_PropManager_activeKit", "none");
    c.ids = c.reader->GetIDList();
  }
  return c;
}

const engine::Template* LoadIfPresent(const std::string& folder, const std::string& id) {
  // The id is vetted before it becomes part of a path, and the file must resolve before loading,
  // so a missing template yields nullptr without a load attempt.
  if (!ItemGrid::SafeId(id) || !engine::Resources::Resolve(folder + id, {".json"})) return nullptr;
  return engine::Templates::Load(folder + id);
}

}  // namespace

const std::vector<std::string>& PopupPropSelect::propIDs() { return C().ids; }
Vorlo::ItemListReader& PopupPropSelect::itemListReader() { return *C().reader; }
engine::AudioSource* PopupPropSelect::setPropSource() { return C().sound.get(); }

int PopupPropSelect::IndexOf(const std::string& propID) {
  const auto& ids = propIDs();
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == propID) return static_cast<int>(i);
  return -1;
}

engine::GameObject* PopupPropSelect::Item(int index) const {
  return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// propCount bounds both template lists, which hold one entry per id, nullptr included, so one
// index serves them all.
bool PopupPropSelect::CanPick(int index) const {
  return index >= 0 && index < propCount && placeableTemplates[static_cast<size_t>(index)] &&
         holdingTemplates[static_cast<size_t>(index)];
}

void PopupPropSelect::GetUIComponents() {
  // BuildList reads propCount and rectContentScrollview, so both must be set before it. The loop
  // that dims items comes last because CanPick needs both template lists.
  propCount = static_cast<int>(propIDs().size());
  engine::GameObject* root = gameObject();
  scrollRect = Widgets::Find<engine::ScrollRect>(root, "scrollRect");
  rectContentScrollview = Widgets::Find<engine::RectTransform>(root, "Content");
  BuildList();
  limitPropText = Widgets::Find<engine::Text>(root, "limitPropText");
  cantPlacedPropText = Widgets::Find<engine::Text>(root, "cantPlacedPropText");
  // Cleared first so that a repeated call cannot shift the entries away from their catalogue
  // index.
  placeableTemplates.clear();
  holdingTemplates.clear();
  for (const std::string& id : propIDs()) {
    placeableTemplates.push_back(LoadIfPresent("Environment/Props/", id));
    holdingTemplates.push_back(LoadIfPresent("Environment/PropHolding/", id));
  }
  handTut = Widgets::Find<engine::RectTransform>(root, "HandTut");
  if (engine::RectTransform* hand = handTut.get()) hand->gameObject()->SetActive(false);
  HandTutImage = Widgets::Find<engine::Image>(root, "HandTutImage");
  // Items whose templates are missing show, dimmed, and take no clicks.
  for (int i = 0; i < propCount; ++i) {
    engine::GameObject* item = items_[static_cast<size_t>(i)].get();
    bool pick = CanPick(i);
    Widgets::SetActive(Widgets::Find(item, "layer_unavailable"), !pick);
    if (auto* button = item ? item->GetComponent<engine::Button>() : nullptr) button->interactable = pick;
  }
}

void PopupPropSelect::BuildList() {
  items_ = ItemGrid::Build(rectContentScrollview.get(), "UI/itemPropPrefab", propCount, 0, {});
  Vorlo::ItemListReader& reader = itemListReader();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    engine::GameObject* g = items_[static_cast<size_t>(i)].get();
    const std::string& id = propIDs()[static_cast<size_t>(i)];
    ItemGrid::Fill(g, reader, id, "UI/PropPreviews/");
    // A price of -1 marks a prop that costs a video. The click handler captures the flag, so it is
    // decided once, when the list is built.
    bool ad = reader.GetPrice(id) == -1;
    Widgets::SetActive(Widgets::Find(g, "layer_try"), ad);
    if (auto* button = g->GetComponent<engine::Button>())
      button->onClick.AddListener([this, i, ad] { SelectProp(i, ad); });
  }
}

void PopupPropSelect::SetUIEvents() {}

void PopupPropSelect::Awake() {
  BaseUI<PopupPropSelect>::Awake();
  // The source hangs on the main camera and is shared through C(), so a later popup reuses it
  // while it lives and makes a new one once it is gone.
  if (!C().sound) {
    if (engine::Camera* cam = engine::Camera::main()) {
      auto* source = cam->gameObject()->AddComponent<engine::AudioSource>();
      source->playOnAwake = false;
      source->SetClipPath("VexoAudio/SetProp");
      C().sound = source;
    }
  }
  StartRoutine(FirstTimeTutorial());
}

void PopupPropSelect::OnEnable() {
  BaseUI<PopupPropSelect>::OnEnable();
  if (engine::GameObject* contain = Widgets::Find(gameObject(), "contain")) {
    contain->transform().SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(contain->transform(), 1.0f, 0.1f);
  }
  if (engine::RectTransform* content = rectContentScrollview.get()) content->anchoredPosition = {0, 0};
  // The ghost is shown only while the list is open: during the run nothing of it must stand in the map.
  Widgets::SetActive(propHolding.get(), true);
  int first = FirstPickable();
  // FirstPickable leaves out ad props, hence false. If that prop is already held, SelectProp
  // returns early and the old ghost, shown again above, is kept.
  if (first >= 0) SelectProp(first, false);
}

void PopupPropSelect::OnDisable() {
  StopHandTut();
  // The ghost is created without a parent, so it does not follow the popup's active state and must
  // be hidden separately.
  Widgets::SetActive(propHolding.get(), false);
}

void PopupPropSelect::OnDestroy() {
  // For the same reason the ghost would outlive the popup unless it is destroyed here.
  if (engine::GameObject* ghost = propHolding.get()) engine::Destroy(ghost);
}

// The first prop on opening; item 0 while its templates exist.
int PopupPropSelect::FirstPickable() const {
  // Walks in catalogue order past props that lack a template or cost a video; -1 when nothing is
  // left, and then OnEnable selects nothing.
  for (int i = 0; i < propCount; ++i)
    if (CanPick(i) && itemListReader().GetPrice(propIDs()[static_cast<size_t>(i)]) != -1) return i;
  return -1;
}

// With sound on, the click is heard even when the prop is already held or cannot be picked; the
// checks after it decide between nothing, a video and HoldProp.
void PopupPropSelect::SelectProp(int index, bool needsAd) {
  if (Vorlo::AudioSetting::isSoundOn())
    if (engine::AudioSource* s = setPropSource()) s->Play();
  if (index == propHoldingIndex) return;
  if (!CanPick(index)) return;
  if (needsAd) {
    if (MuroFramework::VexoAdsManager::IsLoaded(AdsType::RewardVideo)) {
      // The reward comes back later, when the popup may be destroyed; the weak reference turns
      // that case into nothing.
      engine::Weak<PopupPropSelect> self = this;
      MuroFramework::VexoAdsManager::instance()->ShowAds(AdsNetwork::Applovin, AdsType::RewardVideo,
                                                         AdditionAdsType::General,
                                                         [self, index] {
                                                           if (PopupPropSelect* p = self.get()) p->HoldProp(index);
                                                         },
                                                         {});
    } else {
      VideoNotAvailablePopup::ShowIfPresent();
    }
    return;
  }
  HoldProp(index);
}

void PopupPropSelect::SetMarker(int index, bool on) {
  // Also absorbs the -1 that propHoldingIndex holds before the first choice.
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  Widgets::SetActive(Widgets::Find(items_[static_cast<size_t>(index)].get(), "selected"), on);
}

void PopupPropSelect::HoldProp(int index) {
  if (!CanPick(index)) return;
  // Stamped here and not at the click, so for an ad prop the tap delay counts from the reward, not
  // from before the video.
  lastTimeSelectProps = engine::Time::time();
  SetMarker(propHoldingIndex, false);
  propHoldingIndex = index;
  SetMarker(index, true);
  if (engine::GameObject* old = propHolding.get()) engine::Destroy(old);
  // Both references are cleared before the new ghost exists, so if instantiating fails neither
  // points to the old one.
  propHolding.reset();
  pl2.reset();
  engine::Vec3 at{0, 0, 0};
  // The ghost starts in the middle of the view, at z 0 and not at the camera's depth.
  if (engine::Camera* cam = engine::Camera::main()) at = {cam->transform().position().xy(), 0};
  engine::GameObject* ghost = engine::Instantiate(*holdingTemplates[static_cast<size_t>(index)], at, 0);
  if (!ghost) return;
  propHolding = ghost;
  if (engine::Transform* avatar = Vorlo::TransformUtility::FindFirstChildWithName(&ghost->transform(), "avataHolder", true))
    avatar->gameObject()->SetActive(false);
  if (engine::Transform* build = Vorlo::TransformUtility::FindFirstChildWithName(&ghost->transform(), "PropBuild", true))
    pl2 = build->gameObject()->GetComponent<engine::Collider2D>();
  // The ghost takes no part in the world: its overlap is asked for by shape (prop_placement.cpp).
  for (engine::Collider2D* c : ghost->GetComponentsInChildren<engine::Collider2D>(true))
    if (PropBuildShapeIsQueried(*c)) c->SetEnabled(false);
  // A reward may arrive after the list was closed; the ghost then stays hidden until OnEnable
  // shows it.
  Widgets::SetActive(ghost, gameObject()->activeInHierarchy());
}

// Puts the real prop under the registry and reports it to the replay recorder. It does not touch
// propInMap, which lets SetPropAsLastLevel call it while looping over that list.
engine::GameObject* PopupPropSelect::Build(int index, engine::Vec2 pos) {
  auto* registry = Game::PropsInMapManager::instance();
  if (!registry || index < 0 || index >= propCount) return nullptr;
  const engine::Template* t = placeableTemplates[static_cast<size_t>(index)];
  if (!t) return nullptr;
  engine::GameObject* g = engine::Instantiate(*t, engine::Vec3(pos, 0), 0, &registry->transform());
  if (g) Replay::Recorder::PropPlaced(propIDs()[static_cast<size_t>(index)], pos);
  return g;
}

engine::GameObject* PopupPropSelect::PlaceProp(const std::string& propID, engine::Vec2 pos) {
  // With ten remembered props the eleventh is refused; the count is of propInMap, not of objects
  // standing in the map.
  if (static_cast<int>(propInMap.size()) >= maxPropInMap) return nullptr;
  // An unknown id gives -1, which Build turns into nullptr, so nothing is remembered for it.
  int index = IndexOf(propID);
  engine::GameObject* g = Build(index, pos);
  if (g) propInMap.push_back({index, pos});
  return g;
}

void PopupPropSelect::SetPropAsLastLevel() {
  // A demo restart before the push keeps the placed props standing; rebuilding on top of them would
  // double the set.
  if (auto* registry = Game::PropsInMapManager::instance()) registry->ClearPropInMap();
  for (const propInfor& p : propInMap) Build(p.propIndex, p.pos);
}

WF_REGISTER_COMPONENT(PopupPropSelect);

}  // namespace Wreckfall::UI
