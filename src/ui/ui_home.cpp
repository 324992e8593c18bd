/*
 * Runs the home screen's buttons and keeps its sound icon and deal button in step with being shown
 * and hidden. GetUIComponents stores the widgets that OnEnable, OnDisable and ToggleSound then
 * work on. Play passes the map picked in ChoiceMapTag to the item list and to VexoHelper before it
 * loads the playing scene.
 */
#include "ui/ui_home.h"

#include "engine/core/component_contract.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "environment/map_manager.h"
#include "environment/vexo_helper.h"
#include "framework/audio_settings/audio_setting.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/settings/contemplator.h"
#include "ui/choice_map_tag.h"
#include "ui/popup_deal.h"
#include "ui/popup_online_reward.h"
#include "ui/scene_manager.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {

void UIHome::GetUIComponents() {
  txt_percent_discount = Widgets::Find<engine::Text>(gameObject(), "txt_percent_discount");
  engine::GameObject* sound = Widgets::Find(gameObject(), "bt_sound");
  go_soundon = Widgets::DirectChild(sound, "on");
  go_soundoff = Widgets::DirectChild(sound, "off");
  bt_deal_ = Widgets::Find<engine::RectTransform>(gameObject(), "bt_deal");
}

void UIHome::SetUIEvents() {
  Widgets::OnClick(gameObject(), "bt_sound", [this] { ToggleSound(); });
  Widgets::OnClick(gameObject(), "bt_deal", [] {
    Widgets::PlayClick();
    // Hiding the screen also runs OnDisable, which parks the deal button for its next slide.
    if (UIHome* home = instance()) home->gameObject()->SetActive(false);
    PopupDeal::Open();
  });
  Widgets::OnClick(gameObject(), "bt_online_reward", [] {
    Widgets::PlayClick();
    PopupOnlineReward::Open();
  });
  Widgets::OnClick(gameObject(), "bt_play", [this] { Play(); });
}

void UIHome::OnEnable() {
  BaseUI<UIHome>::OnEnable();
  ShowSoundIcons();
  if (engine::RectTransform* deal = bt_deal_.get()) engine::Tweens::AnchorPosX(*deal, kDealShownX, 0.1f);
}

void UIHome::OnDisable() {
  BaseUI<UIHome>::OnDisable();
  // Set at once, without a tween, so that the next OnEnable has a start point: the button then
  // travels from 154 to -154 in 0.1 s.
  if (engine::RectTransform* deal = bt_deal_.get()) deal->anchoredPosition.x = kDealHiddenX;
}

void UIHome::ShowSoundIcons() {
  bool on = Vorlo::AudioSetting::IsSoundOn();
  Widgets::SetActive(go_soundon.get(), on);
  Widgets::SetActive(go_soundoff.get(), !on);
}

void UIHome::ToggleSound() {
  Vorlo::Contemplator::I("Toggling Sound");
  Vorlo::AudioSetting::ToggleSound();
  ShowSoundIcons();
  // Played after the switch, so it is heard only when sound has just come on.
  Widgets::PlayClick();
}

void UIHome::Play() {
  Widgets::PlayClick();
  const auto& ids = ChoiceMapTag::mapIDs();
  int selected = ChoiceMapTag::currenMapSelect();
  // With five maps, 0 to 4 are accepted; any other index leaves the active ID as it was.
  // mapPlaying receives the index either way.
  if (selected >= 0 && selected < static_cast<int>(ids.size()))
    Environment::MapManager::itemListReader().SetActiveID(ids[static_cast<size_t>(selected)]);
  if (auto* helper = Environment::VexoHelper::instance()) helper->mapPlaying = selected;
  SceneManager::LoadWithIndicator("PlayingScene");
}

WF_REGISTER_COMPONENT(UIHome);
WF_COMPONENT_CHILDREN(UIHome, "bt_sound", "bt_sound/on", "bt_sound/off", "bt_play");

}  // namespace Wreckfall::UI
