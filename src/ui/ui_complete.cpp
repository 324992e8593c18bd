/*
 * Shows the results of a finished run and carries out the choices offered there. UpdateInfo copies
 * the statistics into shown, settles the map's high score and starts one count-up per label from
 * that copy. The buttons then lead to a new run, to the recorded run played or filmed by
 * ReplayView, or home. The outcome of a rewarded video or a filming arrives through callbacks,
 * which hold the screen weakly because it may be gone by then.
 */
#include "ui/ui_complete.h"

#include "engine/core/component_contract.h"
#include <ctime>
#include <string>
#include <vector>

#include "ads/vexo_ads_manager.h"
#include "clips/clip_settings.h"
#include "engine/ui/text.h"
#include "environment/map_manager.h"
#include "framework/scheduler/l_watcher.h"
#include "run/character_statistics.h"
#include "run/dismount_manager.h"
#include "replay/replay_recorder.h"
#include "run/high_score.h"
#include "ui/popup_rating.h"
#include "ui/replay_view.h"
#include "ui/scene_manager.h"
#include "ui/score_count_up.h"
#include "ui/ui_game_play_manager.h"
#include "ui/video_not_available_popup.h"
#include "ui/widgets.h"

namespace Wreckfall::UI {

void UIComplete::GetUIComponents() {
  engine::GameObject* root = gameObject();
  txt_damage_score = Widgets::Find<engine::Text>(root, "txt_damage_score");
  txt_flip_score = Widgets::Find<engine::Text>(root, "txt_flip_score");
  txt_bone_breaking = Widgets::Find<engine::Text>(root, "txt_bone_breaking");
  txt_vehicle_breaking = Widgets::Find<engine::Text>(root, "txt_vehicle_breaking");
  txt_current_score = Widgets::Find<engine::Text>(root, "txt_current_score");
  txt_best_score = Widgets::Find<engine::Text>(root, "txt_best_score");
  txt_clip = Widgets::Find<engine::Text>(root, "txt_clip");
}

void UIComplete::SetUIEvents() {
  Widgets::OnClick(gameObject(), "bt_map", [this] { BackToMap(); });
  Widgets::OnClick(gameObject(), "bt_again", [this] { Replay(); });
  Widgets::OnClick(gameObject(), "bt_replay", [this] { WatchReplay(); });
  Widgets::OnClick(gameObject(), "bt_clip", [this] { SaveClip(); });
  Widgets::OnClick(gameObject(), "bt_free_gift", [] {});
  Widgets::OnClick(gameObject(), "bt_review", [] {});
}

void UIComplete::UpdateInfo(const Character::StatisticsModule::CharacterStatistics* s) {
  using Character::StatisticsModule::HighScore;
  ++updates;
  // Starting from a fresh Shown means that null statistics leave zeros, not the numbers of the run
  // before.
  shown = Shown{};
  shown.mapID = Environment::MapManager::currentMapID();
  if (s) {
    shown.totalScore = s->totalScore();
    shown.boneBreakingScore = s->boneBreakingScore();
    shown.boneBroken = s->boneBroken();
    shown.vehicleBreakingScore = s->vehicleBreakingScore();
    shown.vehiclePartBroken = s->vehiclePartBroken();
    shown.flipScore = s->flipScore();
    shown.spinCount = s->GetSpinCount();
    // The damage the props did: the one part of the total no other label shows.
    shown.damageScore = static_cast<int>(s->dameFromProps());
  }
  // The score is recorded before the best is read, so a run that beats the record shows its own
  // total as the best: 900 after a best of 700 gives 900.
  HighScore::UpdateHighScore(shown.mapID, shown.totalScore);
  shown.bestScore = HighScore::GetHighScore(shown.mapID);
  // Starts a count-up for a label that was found and skips a missing one. Each template below has
  // as many plus signs as values: two for bone breaking, the score and the number of times.
  auto count = [](engine::Weak<engine::Text>& label, const char* countUpTemplate, std::vector<int> values) {
    if (engine::Text* l = label.get())
      Vorlo::LWatcher::StartLocalCoroutine(AnimateScore(l, kCountUpSeconds, countUpTemplate, std::move(values)));
  };
  count(txt_best_score, "Best   : +", {shown.bestScore});
  count(txt_current_score, "Score : +", {shown.totalScore});
  count(txt_bone_breaking, " + (+ times)", {shown.boneBreakingScore, shown.boneBroken});
  count(txt_vehicle_breaking, " + (+ times)", {shown.vehicleBreakingScore, shown.vehiclePartBroken});
  count(txt_flip_score, " + (+ rounds)", {shown.flipScore, shown.spinCount});
  count(txt_damage_score, " +", {shown.damageScore});
}

// The rewarded path back into play. Unlike the ordinary branch of Replay, it does not call
// ClearDemo before ResetDismount.
void UIComplete::ReplayRun() {
  gameObject()->SetActive(false);
  if (UIGamePlayManager* hud = UIGamePlayManager::instance()) hud->gameObject()->SetActive(true);
  if (auto* m = Game::DismountManager::instance()) m->ResetDismount();
}

void UIComplete::Replay() {
  Widgets::PlayClick();
  if (Environment::MapManager::isDemoMap()) {
    engine::Weak<UIComplete> self = this;
    // The screen is hidden only in the reward callback, so a video that earns nothing leaves the
    // results in place.
    bool shown = MuroFramework::VexoAdsManager::ShowIfLoaded(AdsType::RewardVideo, [self] {
      if (UIComplete* screen = self.get()) screen->ReplayRun();
    });
    if (!shown) VideoNotAvailablePopup::ShowIfPresent();
  } else {
    // The result is ignored here: the new run starts whether or not an interstitial was loaded.
    MuroFramework::VexoAdsManager::ShowIfLoaded(AdsType::Interstitial);
    gameObject()->SetActive(false);
    if (UIGamePlayManager* hud = UIGamePlayManager::instance()) hud->gameObject()->SetActive(true);
    if (auto* m = Game::DismountManager::instance()) {
      m->ClearDemo();
      m->ResetDismount();
    }
  }
  // Reached from both branches, even when no video was available.
  PopupRating::TryShowRating();
}

void UIComplete::WatchReplay() {
  Widgets::PlayClick();
  if (auto run = Replay::Recorder::lastRun()) ReplayView::Open(run.get());
}

bool UIComplete::SaveClip() {
  Widgets::PlayClick();
  auto say = [this](const std::string& text) {
    if (engine::Text* t = txt_clip.get()) t->SetText(text);
  };
  auto run = Replay::Recorder::lastRun();
  // Filming uses the replay view, so it is refused while one is already open.
  if (!run || ReplayView::open()) return false;
  const std::filesystem::path folder = Clips::DefaultClipFolder();
  if (folder.empty()) {
    say("No pictures folder to save the clip in");
    return false;
  }
  // Written before OpenForClip, so that the callback's message replaces it and never the other way
  // round.
  say("Filming the clip...");
  engine::Weak<UIComplete> self(this);
  return ReplayView::OpenForClip(*run, Clips::NewClipPath(folder, std::time(nullptr)),
                                 [self](bool written, const std::string& message) {
                                   UIComplete* ui = self.get();
                                   if (!ui || !ui->txt_clip) return;
                                   ui->txt_clip->SetText(written ? "Clip saved: " + message : "No clip: " + message);
                                 });
}

void UIComplete::BackToMap() {
  Widgets::PlayClick();
  MuroFramework::VexoAdsManager::ShowIfLoaded(AdsType::Interstitial);
  SceneManager::LoadHomeWithIndicator();
}

WF_REGISTER_COMPONENT(UIComplete);
// txt_clip is not in this list; the code that writes to it checks for null first.
WF_COMPONENT_CHILDREN(UIComplete, "txt_damage_score", "txt_flip_score", "txt_bone_breaking", "txt_vehicle_breaking",
                      "txt_current_score", "txt_best_score", "bt_map", "bt_again");

}  // namespace Wreckfall::UI
