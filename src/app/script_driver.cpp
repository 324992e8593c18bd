/*
 * Runs a scripted session without a window and reports it as JSON. ReadScript points the resources
 * at the content folder and has ParseScript turn the text into checked steps, so a bad script is
 * refused before the game boots. RunScriptText then boots the game and hands the steps to a
 * Session, whose Do carries them out in order. Apart from play_replay, steps move the clock
 * through Frames, which lets Record pick up completed runs. A failed step is warned about and the
 * session goes on. The result is collected while the game still runs, then the game is shut down.
 */
#include "app/script_driver.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_services.h"
#include "ads/analytics_logger.h"
#include "app/bootstrap.h"
#include "camera/dismounting_camera.h"
#include "camera/vexo_camera_zoom.h"
#include "character/kits/kit.h"
#include "character/kits/kit_manager.h"
#include "character/skins/skin_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/json_reader.h"
#include "engine/core/kv_store.h"
#include "engine/core/quote.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/presentation.h"
#include "engine/platform/web_switch.h"
#include "engine/render/camera.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"
#include "environment/background/background_follow.h"
#include "environment/map_manager.h"
#include "environment/vexo_helper.h"
#include "framework/catalogue/vexo_save_manager.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/economy/wallet_manager.h"
#include "props/guns/weapon_auto_atk.h"
#include "props/prop_base.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "replay/replay_store.h"
#include "replay/run_hash.h"
#include "run/character_statistics.h"
#include "run/dismount_finance.h"
#include "run/dismount_manager.h"
#include "run/high_score.h"
#include "run/pose_ejector.h"
#include "run/vehicle.h"
#include "run/vehicle_manager.h"
#include "run/props_in_map_manager.h"
#include "ui/popup_prop_select.h"
#include "ui/selection_popups.h"
#include "ui/shop_tags.h"
#include "ui/tag_manager.h"
#include "ui/ui_complete.h"
#include "ui/ui_game_play_manager.h"

namespace wreckfall::app {
namespace {

using json = nlohmann::json;
using Wreckfall::Environment::BackGroundFollow;
using Wreckfall::Game::DismountManager;

// ParseScript picks one value per action word and Session::Do acts on it. A value without a case
// in Do would reach its final return true and count as done.
enum class Action {
  LoadScene, EarnGold, Choose, PlaceProp, Insurance, Push, Hold, Press, Eject, UseKit, Wait, WaitRunEnd,
  NextRun, Screenshot, CloseAd,
  Tap, ChooseProp, Buy, SaveReplay, PlayReplay
};

// One flat record serves every action, and the action decides which fields mean something. number
// is an amount, a force, seconds or a timeout; flag is "flip", "on" or "early"; name is the scene
// of load_scene but the kind ("skin", "vehicle", "kit") of buy; x and y are world coordinates.
struct Step {
  Action action;
  std::string name, map, vehicle, skin, kit, id, widget, file;
  double number = 0, x = 0, y = 0;
  int background = -1;  // choose: none when below 0
  bool flag = false;
};

// seed holds when the caller gives none of its own. ads stays unset without an "ads" object, and
// the parser then refuses every close_ad step.
struct Script {
  uint64_t seed = 1;
  std::optional<engine::AdSdk::Settings> ads;  // the game's ads on the local network, when asked for
  std::vector<Step> steps;
  bool wantsPictures = false;
};

// Thrown from any depth of the parser and caught only in ReadScript, which adds the program's
// prefix and escapes the text.
struct BadScript {
  std::string message;
};

// Ids the catalogues list, read without touching the save.
struct Catalogues {
  std::set<std::string> vehicles, skins, kits;
  // All lists found under the path go into one set, so an id listed twice counts once. A list that
  // does not parse adds nothing, and ids found only there are then refused as unknown.
  static std::set<std::string> Read(const char* path) {
    std::set<std::string> ids;
    for (const std::string& text : engine::Resources::LoadAllTexts(path))
      if (auto list = Vorlo::ItemListReader::ParseInfoList(text))
        for (auto& info : list->infos) ids.insert(info.ID);
    return ids;
  }
  // The resource roots must be set first, which ReadScript does. Props are not kept here: the two
  // prop actions call Read themselves when they meet one.
  Catalogues() {
    vehicles = Read("Configs/Character.VehicleList");
    skins = Read("Configs/Character.BodyModule.SkinList");
    kits = Read("Configs/Character.KitList");
  }
};

// The slash test keeps the id a plain name inside the folder: "a/b" is refused even if such a file
// exists. The path is tested before Resolve is asked to look for it.
bool HasTemplate(const std::string& folder, const std::string& id) {
  return engine::Resources::IsSafePath(id) && id.find('/') == std::string::npos &&
         engine::Resources::Resolve(folder + "/" + id, {".json"}).has_value();
}

// Typed access to one step's fields. Every reader either returns a value of the right type or
// throws through Fail, so ParseScript can use the results without further type checks. It holds
// the JSON by reference and must not outlive the parsed root.
class StepReader {
 public:
  StepReader(const json& j, size_t index) : j_(j), index_(index) {}
  // Steps are counted from 1 for the user: index 2 of a wait step reads "step 3 (wait): ...".
  // contains is asked before [] because a const JSON object must not be indexed with a missing
  // key; it is also false for a step that is no object, which then shows as "?".
  [[noreturn]] void Fail(const std::string& what) const {
    std::string action = j_.contains("action") && j_["action"].is_string() ? j_["action"].get<std::string>() : "?";
    throw BadScript{"step " + std::to_string(index_ + 1) + " (" + engine::Escaped(action) + "): " + what};
  }
  std::string String(const char* key) const {
    if (!j_.contains(key)) Fail(std::string("missing field \"") + key + "\"");
    if (!j_[key].is_string()) Fail(std::string("field \"") + key + "\" must be a string");
    return j_[key].get<std::string>();
  }
  // Absent gives an empty string, but a field that is present with the wrong type still fails.
  std::string OptionalString(const char* key) const { return j_.contains(key) ? String(key) : std::string(); }
  // Whole numbers come back as double too, and the ranges are left to the callers. The finite test
  // matters to them: NaN would slip through a check such as v < 0 || v > 3600, since both
  // comparisons are false.
  double Number(const char* key) const {
    if (!j_.contains(key)) Fail(std::string("missing field \"") + key + "\"");
    if (!j_[key].is_number()) Fail(std::string("field \"") + key + "\" must be a number");
    double v = j_[key].get<double>();
    if (!std::isfinite(v)) Fail(std::string("field \"") + key + "\" must be finite");
    return v;
  }
  bool Bool(const char* key) const {
    if (!j_.contains(key)) Fail(std::string("missing field \"") + key + "\"");
    if (!j_[key].is_boolean()) Fail(std::string("field \"") + key + "\" must be true or false");
    return j_[key].get<bool>();
  }

 private:
  const json& j_;
  size_t index_;
};

// "ads": {"fill": 0..1, "latency": s, "rewarded_seconds": s, "close_delay": s}; fill is required.
engine::AdSdk::Settings ParseAds(const json& j) {
  if (!j.is_object()) throw BadScript{"\"ads\" must be an object with \"fill\""};
  engine::AdSdk::Settings a;
  // Returns whether the key was there. An absent key leaves out untouched, so the SDK's default
  // stays; a present one must be a finite number inside the range or the script is refused.
  auto number = [&](const char* key, double min, double max, double& out) {
    if (!j.contains(key)) return false;
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>()) || j[key].get<double>() < min ||
        j[key].get<double>() > max)
      throw BadScript{std::string("\"ads\": \"") + key + "\" must be a number from " +
                      std::to_string(static_cast<int>(min)) + " to " + std::to_string(static_cast<int>(max))};
    out = j[key].get<double>();
    return true;
  };
  if (!number("fill", 0, 1, a.fillRate)) throw BadScript{"\"ads\" needs \"fill\" (0 to 1)"};
  // These two settings are floats while the helper writes doubles, so they pass through locals.
  // The locals start at the defaults, which puts the default back when a key is absent.
  double rewarded = a.rewardedDuration, close = a.interstitialCloseDelay;
  number("latency", 0, 600, a.loadLatency);
  number("rewarded_seconds", 0, 600, rewarded);
  number("close_delay", 0, 600, close);
  a.rewardedDuration = static_cast<float>(rewarded);
  a.interstitialCloseDelay = static_cast<float>(close);
  return a;
}

// Checks the whole script before anything runs, so a mistake in the last step stops the first one
// too. The first problem found ends the parse. The ids are checked against the current resource
// roots.
Script ParseScript(std::string_view text) {
  // The shift turns bytes into whole megabytes for the message. RunScript reads one byte past the
  // limit, so an oversized file is refused here.
  if (text.size() > kMaxScriptBytes) throw BadScript{"the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB"};
  std::string error;
  json root = engine::Json::Parse(text, &error);
  // Any other error text is put after "the script ", so it has to read as the rest of a sentence.
  if (root.is_discarded()) throw BadScript{error == "not valid JSON" ? "the script is not valid JSON" : "the script " + error};
  if (!root.is_object()) throw BadScript{"the script must be a JSON object with \"steps\""};
  Script s;
  if (root.contains("seed")) {
    // -1 is stored as a signed number and 1.0 as a floating one, so both are refused. Reading
    // straight into uint64_t keeps every digit of a large seed, which a double would not.
    if (!root["seed"].is_number_unsigned()) throw BadScript{"\"seed\" must be a whole number of 0 or more"};
    s.seed = root["seed"].get<uint64_t>();
  }
  // Parsed before the steps because close_ad steps look at s.ads.
  if (root.contains("ads")) s.ads = ParseAds(root["ads"]);
  if (!root.contains("steps") || !root["steps"].is_array()) throw BadScript{"the script needs a \"steps\" list"};
  Catalogues cat;
  for (size_t i = 0; i < root["steps"].size(); ++i) {
    const json& j = root["steps"][i];
    StepReader r(j, i);
    if (!j.is_object()) r.Fail("a step must be a JSON object");
    std::string a = r.String("action");
    Step st{};
    if (a == "load_scene") {
      st.action = Action::LoadScene;
      st.name = r.String("name");
      if (!engine::Resources::IsSafePath(st.name) || !engine::SceneManager::SceneExists(st.name))
        r.Fail("no scene named " + engine::Quoted(st.name));
    } else if (a == "earn_gold") {
      st.action = Action::EarnGold;
      st.number = r.Number("amount");
      // The upper limit also keeps the later cast to int in range. Comparing with the floor
      // refuses fractions such as 2.5.
      if (st.number < 0 || st.number > 1e9 || st.number != std::floor(st.number))
        r.Fail("\"amount\" must be a whole number from 0 to 1000000000");
    } else if (a == "choose") {
      st.action = Action::Choose;
      st.map = r.OptionalString("map");
      st.vehicle = r.OptionalString("vehicle");
      st.skin = r.OptionalString("skin");
      st.kit = r.OptionalString("kit");
      if (j.contains("background")) {
        double bg = r.Number("background");
        // An accepted background is never negative, which leaves -1 free to mean that none was
        // given.
        if (bg < 0 || bg >= BackGroundFollow::kEnvironmentCount || bg != std::floor(bg))
          r.Fail("\"background\" must be a whole number from 0 to " +
                 std::to_string(BackGroundFollow::kEnvironmentCount - 1));
        st.background = static_cast<int>(bg);
      }
      if (st.map.empty() && st.vehicle.empty() && st.skin.empty() && st.kit.empty() && st.background < 0)
        r.Fail("give at least one of \"map\", \"vehicle\", \"skin\", \"kit\", \"background\"");
      // A map needs its template only: the test suite's plain ground is a map outside the catalogue.
      if (!st.map.empty() && !HasTemplate("Environment/Maps", st.map))
        r.Fail("unknown map id " + engine::Quoted(st.map));
      // A vehicle must be both in the catalogue and present as a template. Skins and kits below
      // are looked up in their catalogues only.
      if (!st.vehicle.empty() && (!cat.vehicles.count(st.vehicle) || !HasTemplate("Characters/Vehicles", st.vehicle)))
        r.Fail("unknown vehicle id " + engine::Quoted(st.vehicle));
      if (!st.skin.empty() && !cat.skins.count(st.skin)) r.Fail("unknown skin id " + engine::Quoted(st.skin));
      if (!st.kit.empty() && !cat.kits.count(st.kit)) r.Fail("unknown kit id " + engine::Quoted(st.kit));
    } else if (a == "place_prop") {
      st.action = Action::PlaceProp;
      st.id = r.String("id");
      st.x = r.Number("x");
      st.y = r.Number("y");
      st.flag = j.contains("flip") && r.Bool("flip");  // true faces left
      if (!Catalogues::Read("Configs/Environment.PropList").count(st.id) || !HasTemplate("Environment/Props", st.id))
        r.Fail("unknown prop id \"" + st.id + "\"");
    } else if (a == "tap") {
      st.action = Action::Tap;
      st.x = r.Number("x");
      st.y = r.Number("y");
    } else if (a == "choose_prop") {
      st.action = Action::ChooseProp;
      st.id = r.String("id");
      // Only the catalogue is asked here. Missing templates come to light when the step runs,
      // through CanPick in DoChooseProp.
      if (!Catalogues::Read("Configs/Environment.PropList").count(st.id)) r.Fail("unknown prop id \"" + st.id + "\"");
    } else if (a == "buy") {
      st.action = Action::Buy;
      st.name = r.String("kind");
      st.id = r.String("id");
      // Null for any other kind. DoBuy relies on this check, since it treats whatever is neither
      // skin nor vehicle as a kit.
      const std::set<std::string>* ids = st.name == "skin" ? &cat.skins : st.name == "vehicle" ? &cat.vehicles
                                         : st.name == "kit"  ? &cat.kits : nullptr;
      if (!ids) r.Fail("\"kind\" must be \"skin\", \"vehicle\" or \"kit\"");
      if (!ids->count(st.id)) r.Fail("unknown " + st.name + " id " + engine::Quoted(st.id));
    } else if (a == "insurance") {
      st.action = Action::Insurance;
      st.flag = r.Bool("on");
    } else if (a == "push") {
      st.action = Action::Push;
      st.number = r.Number("force");
    } else if (a == "hold" || a == "press") {
      st.action = a == "hold" ? Action::Hold : Action::Press;
      st.widget = r.String("widget");
      if (st.widget.empty()) r.Fail("\"widget\" must not be empty");
      if (a == "hold") {
        st.number = r.Number("seconds");
        if (st.number < 0 || st.number > 3600) r.Fail("\"seconds\" must be from 0 to 3600");
      }
    } else if (a == "eject") {
      st.action = Action::Eject;
    } else if (a == "use_kit") {
      st.action = Action::UseKit;
    } else if (a == "wait") {
      st.action = Action::Wait;
      st.number = r.Number("seconds");
      if (st.number < 0 || st.number > 3600) r.Fail("\"seconds\" must be from 0 to 3600");
    } else if (a == "wait_run_end") {
      st.action = Action::WaitRunEnd;
      st.number = j.contains("timeout") ? r.Number("timeout") : 120;
      if (st.number <= 0 || st.number > 3600) r.Fail("\"timeout\" must be above 0 and at most 3600");
    } else if (a == "next_run") {
      st.action = Action::NextRun;
    } else if (a == "close_ad") {
      st.action = Action::CloseAd;
      st.flag = j.contains("early") && r.Bool("early");
      st.number = j.contains("timeout") ? r.Number("timeout") : 60;
      if (st.number <= 0 || st.number > 3600) r.Fail("\"timeout\" must be above 0 and at most 3600");
      if (!s.ads) r.Fail("needs \"ads\" in the script");
    } else if (a == "save_replay" || a == "play_replay") {
      // The file is first opened when the step runs, so play_replay can name a file that an
      // earlier save_replay writes.
      st.action = a == "save_replay" ? Action::SaveReplay : Action::PlayReplay;
      st.file = r.String("file");
      if (st.file.empty()) r.Fail("\"file\" must not be empty");
    } else if (a == "screenshot") {
      st.action = Action::Screenshot;
      st.file = r.String("file");
      if (st.file.empty()) r.Fail("\"file\" must not be empty");
      s.wantsPictures = true;
    } else {
      r.Fail("unknown action " + engine::Quoted(a));
    }
    s.steps.push_back(std::move(st));
  }
  return s;
}

// Runs the parsed session on a booted game.
class Session {
 public:
  explicit Session(std::ostream& err) : err_(err) {}

  // A failed step does not stop the session: the later ones still run, and the return value
  // becomes 1. The ad services are started before the first step so that no ad shown by a step is
  // missed.
  int Run(const Script& script) {
    if (script.ads) WatchAds(*script.ads, script.seed);
    int rc = 0;
    for (size_t i = 0; i < script.steps.size(); ++i)
      if (!Do(script.steps[i], i)) rc = 1;
    return rc;
  }
  // Reads the wallet, the events, the clock and the state hash from the running game, so it has to
  // be called before ShutdownGame.
  json Result() const {
    json out;
    json runs = json::array();
    for (const RunRecord& r : runs_)
      runs.push_back({{"map", *r.map}, {"vehicle", *r.vehicle}, {"totalScore", r.totalScore},
                      {"boneBreakingScore", r.boneBreakingScore}, {"boneBroken", r.boneBroken},
                      {"vehicleBreakingScore", r.vehicleBreakingScore}, {"vehiclePartBroken", r.vehiclePartBroken},
                      {"flipScore", r.flipScore}, {"spinCount", r.spinCount}, {"dameFromProps", r.dameFromProps},
                      {"totalTime", r.totalTime}, {"goldEarned", r.goldEarned},
                      {"goldFromInsurance", r.goldFromInsurance}, {"bestScore", r.bestScore},
                      {"propsPlaced", r.propsPlaced}, {"shotsFired", r.shotsFired}});
    out["runs"] = std::move(runs);
    out["gold"] = Vorlo::WalletManager::GetInWallet("gold");
    out["events"] = Vorlo::AnalyticsLogger::sentEvents();
    // The key appears whenever the script asked for ads, even with an empty list. "replays"
    // appears only once a replay has played.
    if (adsOn_) out["ads"] = adsShown_;
    if (!replays_.empty()) out["replays"] = replays_;
    out["frames"] = engine::Time::frameCount();
    out["simulated_seconds"] = Round3(engine::Time::realtimeSinceStartup());
    // Sixteen hex digits and the closing zero. The hash goes out as a string because JSON readers
    // that hold numbers as doubles lose digits above 2^53.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(engine::Engine::Get().StateHash()));
    out["state_hash"] = hash;
    return out;
  }

 private:
  // Three decimals: 1.23456 becomes 1235 / 1000 = 1.235.
  static double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }
  static DismountManager* Manager() { return DismountManager::instance(); }

  // Looks for a completed run after each frame, not after the batch: Record adds at most one entry
  // per look and reads the statistics as they stand at that moment.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Engine::Get().RunFrame();
      Record();
    }
  }
  // Clock seconds (unscaled), frame by frame, stopping early when asked.
  template <class Stop>
  bool RunFor(double seconds, Stop stop) {
    // The small tolerance stops the loop when summed frame times land a rounding error short of
    // the end, which would otherwise cost one more frame. With 0 seconds no frame runs and the
    // answer is false. stop is asked only after a frame, so a caller whose condition may already
    // hold must test it first.
    double end = engine::Time::realtimeSinceStartup() + seconds;
    while (engine::Time::realtimeSinceStartup() < end - 1e-9) {
      Frames(1);
      if (stop()) return true;
    }
    return false;
  }

  // A run that completed since the last look goes into the result.
  void Record() {
    DismountManager* m = Manager();
    // A scene may have no manager. The count is compared with the last one seen, so a run that
    // stays completed over many frames is recorded once.
    if (!m || m->completedRuns() <= seenRuns_) return;
    seenRuns_ = m->completedRuns();
    ++finishedSinceWait_;
    auto* s = m->characterStatistics();
    RunRecord r;
    // insert hands back the existing entry when the id is known. Elements of a std::set never move
    // as it grows, so the stored pointers stay valid as long as ids_ does.
    r.map = &*ids_.insert(Wreckfall::Environment::MapManager::currentMapID()).first;
    // A demonstration vehicle takes precedence over the player's active one, so the result names
    // what was really driven.
    const std::string vehicle = !m->demoVehicle.empty()
                                    ? m->demoVehicle
                                    : Wreckfall::Character::VehicleManager::itemListReader().GetActiveID();
    r.vehicle = &*ids_.insert(vehicle).first;
    // Without statistics the numbers stay 0, but the run is still listed.
    if (s) {
      r.totalScore = s->totalScore();
      r.boneBreakingScore = s->boneBreakingScore();
      r.boneBroken = s->boneBroken();
      r.vehicleBreakingScore = s->vehicleBreakingScore();
      r.vehiclePartBroken = s->vehiclePartBroken();
      r.flipScore = s->flipScore();
      r.spinCount = s->GetSpinCount();
      r.dameFromProps = Round3(s->dameFromProps());
      r.totalTime = Round3(s->totalTime());
      r.goldEarned = s->goldEarned();
      r.goldFromInsurance = s->goldFromInsurance();
    }
    r.bestScore = Wreckfall::Character::StatisticsModule::HighScore::GetHighScore(*r.map);
    r.propsPlaced = std::move(propsPlaced_);
    // A moved-from vector is only promised to be in some valid state, so it is emptied explicitly
    // before the next run adds to it.
    propsPlaced_.clear();
    // shotsFired is a running total, so each run gets the difference: totals of 12 and then 20
    // give 12 shots for the first run and 8 for the second.
    r.shotsFired = Wreckfall::Environment::Obstacles::WeaponAutoAtk::shotsFired() - shotsBefore_;
    shotsBefore_ = Wreckfall::Environment::Obstacles::WeaponAutoAtk::shotsFired();
    runs_.push_back(std::move(r));
  }

  // The centre of an active widget of the loaded scenes, as laid out now; none when missing or hidden.
  static std::optional<engine::Vec2> WidgetCentre(const std::string& name) {
    engine::GameObject* g = engine::SceneManager::Find(name);
    auto* rect = g ? g->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    // Layout is brought up to date before the rectangle is read; otherwise the centre could be
    // that of an earlier position.
    engine::UI::UpdateLayout();
    engine::Rect r = rect->screenRect();
    return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
  }

  // A short tap at a world point through the real input: down, one frame, up, one frame.
  bool DoTap(const Step& st, size_t i) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return Warn(i, "tap: no camera in this scene");
    engine::Vec2 at = cam->WorldToScreenPoint({static_cast<float>(st.x), static_cast<float>(st.y), 0}).xy();
    // The far edges are outside: on a screen 1280 wide, 1279.5 is accepted and 1280 is refused.
    if (at.x < 0 || at.y < 0 || at.x >= engine::Screen::width() || at.y >= engine::Screen::height())
      return Warn(i, "tap: the point is off screen");
    // The press and the release each get a frame of their own, so that the game can see the
    // pointer down before it is up again.
    engine::Input::InjectPointerDown(at);
    Frames(1);
    engine::Input::InjectPointerUp(at);
    Frames(1);
    return true;
  }

  // A tap on the prop's item in the open prop list, scrolled into view first.
  bool DoChooseProp(const Step& st, size_t i) {
    using Wreckfall::UI::PopupPropSelect;
    // The list must already be open; this step does not open it. Success is judged by what the
    // popup holds after the tap, not by the tap having been sent.
    PopupPropSelect* popup = PopupPropSelect::instance();
    if (!popup || !popup->gameObject()->activeInHierarchy())
      return Warn(i, "choose_prop: the prop list is not open (press \"bt_props\")");
    int index = PopupPropSelect::IndexOf(st.id);
    engine::GameObject* item = popup->Item(index);
    auto* rect = item ? item->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return Warn(i, "choose_prop: no item for " + st.id);
    if (engine::ScrollRect* scroll = popup->scrollRect.get()) {
      int columns = 2, count = popup->propCount;
      // The grid's own column count replaces the assumed 2. It is kept at 1 or more because it
      // divides below.
      if (auto* content = popup->rectContentScrollview.get())
        if (auto* grid = content->gameObject()->GetComponent<engine::GridLayoutGroup>())
          columns = std::max(1, grid->constraintCount);
      // Rounds up, so a half-filled last row counts: 7 props in 2 columns make (7 + 1) / 2 = 4
      // rows.
      int rows = (count + columns - 1) / columns;
      // Any movement left over is stopped first, or the list could drift on after the position is
      // set.
      scroll->StopMovement();
      // 1 is the first row and 0 the last. With 4 rows and 2 columns, index 5 lies in row 2 and
      // gives 1 - 2 / 3 = 0.33. The division index / columns is meant to drop the remainder. A
      // single row takes 1 directly, since rows - 1 would divide by zero.
      scroll->SetVerticalNormalizedPosition(rows > 1 ? 1.0f - static_cast<float>(index / columns) / (rows - 1) : 1.0f);
    }
    engine::UI::UpdateLayout();
    engine::Rect r = rect->screenRect();
    engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::InjectPointerDown(at);
    Frames(1);
    engine::Input::InjectPointerUp(at);
    Frames(1);
    // The tap worked if the popup now holds this prop. Otherwise the checks below look for the
    // reason, from missing templates to a video price of -1, and the last message covers the rest.
    if (popup->propHoldingIndex == index) return true;
    if (!popup->CanPick(index)) return Warn(i, "choose_prop: " + st.id + " cannot be picked yet (its templates are missing)");
    if (Wreckfall::UI::PopupPropSelect::itemListReader().GetPrice(st.id) == -1)
      return Warn(i, "choose_prop: " + st.id + " needs a rewarded video and none is loaded");
    return Warn(i, "choose_prop: the tap did not reach " + st.id);
  }

  // A tap on an item of the skin, vehicle or kit panel, through the tab bar and the real pointer path.
  bool DoBuy(const Step& st, size_t i) {
    using namespace Wreckfall;
    using UI::TagManager;
    // Buys as a player would: opens the tab, scrolls the item into view and taps it. Ownership is
    // asked before and after, so the verdict comes from the save data and not from the tap.
    auto* tags = TagManager::instance();
    if (!tags || !tags->gameObject()->activeInHierarchy()) return Warn(i, "buy: no tab bar on screen (before the push only)");
    const TagManager::Tab tab = st.name == "skin" ? TagManager::Character : st.name == "vehicle" ? TagManager::Vehicle
                                                                                              : TagManager::Kit;
    // Toggled only when closed, because a toggle on the open tab would not leave it open. The
    // frame after it lets the panel come up before its items are looked for.
    if (!tags->IsOpen(tab)) tags->ToggleTab(tab);
    Frames(1);
    Vorlo::ItemListReader& reader = st.name == "skin" ? Character::BodyModule::SkinManager::itemListReader()
                                    : st.name == "vehicle" ? Character::VehicleManager::itemListReader()
                                                           : Character::KitManager::itemListReader();
    // Skins and vehicles are owned once and for all, but a kit is unlocked for a particular map,
    // so the map being played goes into the question (0 without a helper). The first kit of the
    // list counts as owned everywhere.
    auto owned = [&] {
      if (st.name != "kit") return reader.IsIDOwned(st.id);
      auto* helper = Environment::VexoHelper::instance();
      return st.id == reader.GetIDList().front() ||
             Vorlo::VexoSaveManager::IsKitUnlock(st.id, helper ? helper->mapPlaying : 0);
    };
    // Something already owned needs no tap, and the step succeeds without spending anything.
    if (owned()) return true;
    engine::GameObject* item = nullptr;
    int index = 0;
    const auto ids = reader.GetIDList();
    // Finds the position of the id in the reader's list, which the panels use as their item index.
    // An id that is not in the list leaves index at the list's size.
    for (; index < static_cast<int>(ids.size()) && ids[static_cast<size_t>(index)] != st.id; ++index) {}
    if (st.name == "skin" && UI::SkinTag::instance()) item = UI::SkinTag::instance()->Item(index);
    if (st.name == "vehicle" && UI::VehicleTag::instance()) item = UI::VehicleTag::instance()->Item(index);
    if (st.name == "kit" && UI::UIKitTag::instance()) item = UI::UIKitTag::instance()->Item(index);
    auto* rect = item ? item->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return Warn(i, "buy: no item for " + st.id + " in the " + st.name + " panel");
    // The scroll view is looked for two levels above the item, and each parent is tested since
    // either may be absent. Without one the item is tapped where it stands.
    if (auto* scroll = item->transform().parent() && item->transform().parent()->parent()
                           ? item->transform().parent()->parent()->gameObject()->GetComponent<engine::ScrollRect>()
                           : nullptr) {
      // The panels are taken as two columns wide. 5 items make (5 + 1) / 2 = 3 rows, and index 3
      // lies in row 1, which gives the position 1 - 1 / 2 = 0.5.
      int rows = (static_cast<int>(ids.size()) + 1) / 2;
      scroll->StopMovement();
      scroll->SetVerticalNormalizedPosition(rows > 1 ? 1.0f - static_cast<float>(index / 2) / (rows - 1) : 1.0f);
    }
    engine::UI::UpdateLayout();
    engine::Rect r = rect->screenRect();
    engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::InjectPointerDown(at);
    Frames(1);
    engine::Input::InjectPointerUp(at);
    Frames(1);
    // Asked again after the tap: only now owned means bought. The two messages below tell an item
    // offered by video (price -1) from one the balance did not allow.
    if (owned()) return true;
    if (reader.GetPrice(st.id) == -1) return Warn(i, "buy: " + st.id + " is tried by video, never bought");
    return Warn(i, "buy: " + st.id + " refused: it costs " + std::to_string(reader.GetPrice(st.id)) +
                       " and the balance after reservations is " +
                       std::to_string(Game::DismountFinance::GetBalanceAfterReserved()));
  }

  // Returns false in every case, so a failing step can warn and give up in one statement; Run
  // turns that into exit code 1. Steps are numbered from 1, as in the parser's messages.
  bool Warn(size_t i, const std::string& what) {
    // Every message may hold outside text (the place_prop id): no raw control characters reach the terminal.
    err_ << "wreckfall: step " << (i + 1) << ": " << engine::Escaped(what, 4096) << "\n";
    return false;
  }

  // Returns true when the step was carried out and false after a warning. m is null in a scene
  // without a run, so each case that needs it tests it first. It is fetched once, before the step,
  // and must not be used after a scene load.
  bool Do(const Step& st, size_t i) {
    using namespace Wreckfall;
    DismountManager* m = Manager();
    switch (st.action) {
      case Action::LoadScene:
        engine::SceneManager::LoadScene(st.name);
        // The switch happens at the end of the frame; the scene's first frame then resets the run.
        Frames(3);
        return true;
      case Action::EarnGold: {
        const int amount = static_cast<int>(st.number);
        // Read before the attempt so that the message can name the balance the gold was to be
        // added to.
        const int before = Vorlo::WalletManager::GetInWallet("gold");
        auto rc = Vorlo::WalletManager::EarnToWallet("gold", amount);
        if (rc == Vorlo::DataTypes::ReturnCode::OK) return true;
        // The parser has already refused negative and fractional amounts, so a wrong parameter is
        // put down to the sum: 2000000000 held plus 1000000000 earned would pass 2147483647.
        std::string why = rc == Vorlo::DataTypes::ReturnCode::ERROR_WRONG_PARAMETER
                              ? "the balance of " + std::to_string(before) + " would pass the largest balance, 2147483647"
                              : "the balance did not come out as expected";
        return Warn(i, "earn_gold: the wallet refused " + std::to_string(amount) + " gold: " + why + " (" +
                           Vorlo::DataTypes::ToString(rc) + ")");
      }
      case Action::Choose: {
        // As the free-choice popups do: the ids become active, and a run not yet pushed is rebuilt.
        if (!st.map.empty()) Environment::MapManager::itemListReader().SetActiveID(st.map);
        if (!st.vehicle.empty()) Character::VehicleManager::itemListReader().SetActiveID(st.vehicle);
        if (!st.skin.empty()) Character::BodyModule::SkinManager::itemListReader().SetActiveID(st.skin);
        if (!st.kit.empty()) {
          Character::KitManager::itemListReader().SetActiveID(st.kit);
          // The popup keeps a selection of its own beside the active id, so both are set.
          if (auto* popup = UI::PopupKitSelect::instance()) popup->selectedKit = st.kit == "none" ? "" : st.kit;
        }
        if (st.background >= 0) {
          // As the background popup does: stored for the next scenes, and the scenery switched now.
          engine::KeyValueStore::SetInt(BackGroundFollow::selectKey, st.background);
          if (auto* bg = BackGroundFollow::instance()) bg->ChangerBG(st.background);
        }
        if (m && m->dismountPhase == DismountManager::DismountPhase::READY) {
          m->ResetDismount();
          Frames(2);
        }
        return true;
      }
      case Action::PlaceProp: {
        // The prop is held as a player's choice would hold it, then the tap's placing rules decide.
        auto* popup = UI::PopupPropSelect::instance();
        if (!popup) return Warn(i, "place_prop: no prop list in this scene");
        int index = UI::PopupPropSelect::IndexOf(st.id);
        if (!popup->CanPick(index)) return Warn(i, "place_prop: " + st.id + " is not in the prop list");
        // TryPlaceHeldAt places whatever is held, so the right prop has to be in hand first. One
        // that is held already is left as it is.
        if (popup->propHoldingIndex != index) popup->HoldProp(index);
        auto placed = popup->TryPlaceHeldAt({static_cast<float>(st.x), static_cast<float>(st.y)});
        Frames(1);
        if (placed == UI::PopupPropSelect::PlaceResult::Limit)
          return Warn(i, "place_prop: " + st.id + " refused: ten props stand already");
        if (placed == UI::PopupPropSelect::PlaceResult::CantPlace)
          return Warn(i, "place_prop: " + st.id + " refused: the point is outside the camera limits or the prop would overlap something");
        // The newest placed prop is the registry's last child.
        auto* registry = Game::PropsInMapManager::instance();
        // Null without a registry or while it is empty, in which case there is nothing to flip.
        engine::Transform* last = registry && registry->transform().childCount() > 0
                                      ? registry->transform().GetChild(registry->transform().childCount() - 1)
                                      : nullptr;
        if (st.flag && last) Replay::FlipPlacedProp(registry->transform().childCount() - 1);
        // Reached only by props that were placed. Record moves the list into the next run that
        // completes.
        propsPlaced_.push_back(st.id);
        return true;
      }
      case Action::Tap:
        return DoTap(st, i);
      case Action::ChooseProp:
        return DoChooseProp(st, i);
      case Action::Buy:
        return DoBuy(st, i);
      case Action::Insurance:
        if (!m) return Warn(i, "no run in this scene");
        // The manager is only asked to toggle, so the wanted state is compared first: asking for
        // "on" twice leaves it on.
        if (m->insuranceOn() != st.flag) m->ToggleInsurance();
        return true;
      case Action::Push:
        if (!m || m->dismountPhase != DismountManager::DismountPhase::READY)
          return Warn(i, "no run waiting for a push");
        if (auto* hud = UI::UIGamePlayManager::instance()) {
          // The HUD's own release, so the frozen meter shows the force.
          hud->PushWith(static_cast<float>(st.number));
        } else {
          // With no HUD in the scene, what goes with a push is started here piece by piece: the
          // camera is released, its zoom reset, its control taken from the player and the props
          // made active.
          m->Push(static_cast<float>(st.number));
          if (auto* cam = Cinematography::DismountingCamera::instance()) cam->ReleaseCamera();
          if (auto* zoom = Cinematography::VexoCameraZoom::instance()) zoom->ResetZoom();
          Cinematography::VexoCameraZoom::SetCanControlCamera(false);
          Environment::Obstacles::PropBase::ActiveProp();
        }
        Frames(1);
        return true;
      case Action::Hold:
      case Action::Press: {
        const char* verb = st.action == Action::Hold ? "hold" : "press";
        std::optional<engine::Vec2> at = WidgetCentre(st.widget);
        if (!at) return Warn(i, std::string(verb) + ": no active widget " + engine::Quoted(st.widget) + " on screen");
        // The player's finger through the real input path: down, held, up.
        engine::Input::InjectPointerDown(*at);
        // A press, or a hold of 0 seconds, still keeps the pointer down for one frame. RunFor(0)
        // would run none, and down and up would fall into the same frame.
        if (st.action == Action::Press || st.number <= 0) Frames(1);
        else RunFor(st.number, [] { return false; });
        engine::Input::InjectPointerUp(*at);
        Frames(1);
        return true;
      }
      case Action::Eject: {
        Character::Vehicle* v = Character::VehicleManager::currentVechicle();
        // With no vehicle or no ejector nothing is ejected, yet the step counts as done. The
        // recorder is told before Eject is called, as it is before UseKit in the next case.
        if (v && v->currentPoseEjector()) {
          Replay::Recorder::Ejected(false);
          v->currentPoseEjector()->Eject();
        }
        Frames(1);
        return true;
      }
      case Action::UseKit:
        if (Character::Kit* k = Character::KitManager::currentKit(); k && k->IsKitUsable()) {
          // As the player does it: through the HUD's button, which goes once the kit is spent.
          if (auto* hud = UI::UIGamePlayManager::instance()) {
            hud->UseKit();
          } else {
            Replay::Recorder::KitUsed(false);
            k->UseKit();
          }
        }
        Frames(1);
        return true;
      case Action::Wait:
        RunFor(st.number, [] { return false; });
        return true;
      case Action::WaitRunEnd: {
        // The run may have ended during an earlier step, such as a wait. That end is still on the
        // count and satisfies this step at once, with no frame run. The count goes to 0 instead of
        // down by one, so two runs that ended earlier answer a single wait.
        if (finishedSinceWait_ > 0) {
          finishedSinceWait_ = 0;
          return true;
        }
        bool ended = RunFor(st.number, [this] { return finishedSinceWait_ > 0; });
        finishedSinceWait_ = 0;
        if (!ended) return Warn(i, "the run did not end within " + std::to_string(st.number) + " s");
        return true;
      }
      case Action::NextRun:
        // The results screen's replay. After a demonstration map that replay waits on a rewarded video,
        // which a headless session never gets: do what the video's reward does (the demo stays).
        if (Environment::MapManager::isDemoMap()) {
          if (auto* done = UI::UIComplete::instance()) done->gameObject()->SetActive(false);
          if (auto* hud = UI::UIGamePlayManager::instance()) hud->gameObject()->SetActive(true);
          if (m) m->ResetDismount();
        } else if (auto* done = UI::UIComplete::instance()) {
          // The results screen restarts the run where there is one; a scene without it has the
          // manager reset directly.
          done->Replay();
        } else if (m) {
          m->ResetDismount();
        }
        Frames(2);
        return true;
      case Action::CloseAd:
        return CloseAd(st, i);
      case Action::SaveReplay: {
        auto run = Replay::Recorder::lastRun();
        if (!run) return Warn(i, "save_replay: no run has completed yet");
        std::string error;
        if (!Replay::ReplayStore::Export(*run, st.file, error)) return Warn(i, "save_replay: " + error);
        return true;
      }
      case Action::PlayReplay:
        return PlayReplay(st, i);
      case Action::Screenshot:
        if (!engine::SaveScreenshot(st.file)) return Warn(i, "could not write " + engine::Quoted(st.file));
        return true;
    }
    return true;
  }

  // Plays a replay file through to its last frame and goes back to where the session was.
  bool PlayReplay(const Step& st, size_t i) {
    std::string error;
    std::optional<Wreckfall::Replay::ReplayRun> run = Wreckfall::Replay::ReadReplay(st.file, error);
    // Either call can fail and fills the same error text. Begin is not tried when the file could
    // not be read.
    if (!run || !Wreckfall::Replay::Player::Begin(*run, error)) return Warn(i, "play_replay: " + error);
    // StepFrame drives the replay itself until it reports the end, so Record is not called between
    // these frames.
    while (Wreckfall::Replay::Player::StepFrame()) {}
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Wreckfall::Replay::RunStateHash()));
    // Frame count, divergence and hash are all read before End closes the replay. The entry is
    // added even when the replay diverged, so the result shows where.
    replays_.push_back({{"frames", Wreckfall::Replay::Player::frame()}, {"diverged_at", Wreckfall::Replay::Player::divergedAt()},
                        {"run_hash", hash}});
    const int diverged = Wreckfall::Replay::Player::divergedAt();
    Wreckfall::Replay::Player::End();
    // 0 means the replay followed its recording to the end; any other value is the frame where it
    // left it.
    if (diverged) return Warn(i, "play_replay: the replay left its recording at frame " + std::to_string(diverged));
    return true;
  }

  // The full-screen ads and banners shown, with the clock second they showed at.
  void WatchAds(const engine::AdSdk::Settings& settings, uint64_t seed) {
    adsOn_ = true;
    // The settings are copied because the caller's are const. The script's seed goes into them, so
    // the same script gets the same ads.
    engine::AdSdk::Settings seeded = settings;
    seeded.seed = seed;
    Wreckfall::Ads::StartAdServices(seed, seeded);
    using engine::AdSdk::Format;
    for (Format f : {Format::Interstitial, Format::Rewarded, Format::AppOpen, Format::Banner}) {
      // The handlers keep a pointer to this session, so it must outlive the ad events.
      // RunScriptText sees to that by shutting the game down before the session goes out of scope.
      auto record = [this, f](const std::string& unit, const engine::AdSdk::AdInfo& info) {
        adsShown_.push_back({{"format", engine::AdSdk::ToString(f)}, {"unit", unit},
                             {"creative", info.creativeIdentifier},
                             {"at", Round3(engine::Time::realtimeSinceStartup())}});
      };
      // Full-screen ads are noted when they are displayed, banners when their revenue is reported.
      if (f == Format::Banner) engine::AdSdk::events(f).revenuePaid.Add(record);
      else engine::AdSdk::events(f).displayed.Add(record);
    }
  }

  // Presses the card's close button once closing costs nothing (rewarded: once the reward is in), or at
  // once with early.
  bool CloseAd(const Step& st, size_t i) {
    if (!engine::AdSdk::fullScreenAdShowing()) return Warn(i, "close_ad: no ad on screen");
    // An ad that has gone by itself also counts as closable, which ends the wait. "early" matters
    // for a rewarded ad only: it is closed as soon as the button is up, reward or not. The other
    // formats wait for the button either way.
    auto closable = [&] {
      auto on = engine::AdSdk::showing();
      if (!on) return true;
      if (st.flag) return engine::AdSdk::closeButtonUp();
      return on->format == engine::AdSdk::Format::Rewarded ? on->rewardGranted : engine::AdSdk::closeButtonUp();
    };
    // closable is asked first because RunFor would run a frame before asking.
    if (!closable() && !RunFor(st.number, closable))
      return Warn(i, "close_ad: the ad could not be closed within " + std::to_string(st.number) + " s");
    // The ad may have gone during the wait, and then there is no button left to press.
    if (!engine::AdSdk::fullScreenAdShowing()) return true;
    engine::Vec2 at = engine::AdSdk::closeButtonRect().center();
    engine::Input::InjectPointerDown(at);
    Frames(1);
    engine::Input::InjectPointerUp(at);
    Frames(2);
    return true;
  }

  std::ostream& err_;
  bool adsOn_ = false;
  json adsShown_ = json::array();
  json replays_ = json::array();
  // A run's result kept as plain numbers (about a tenth of a JSON object's size), turned into JSON once
  // at the end: a session of thousands of runs stays small.
  struct RunRecord {
    const std::string* map = nullptr;  // into ids_: a session's runs share a handful of ids
    const std::string* vehicle = nullptr;
    int totalScore = 0, boneBreakingScore = 0, boneBroken = 0, vehicleBreakingScore = 0, vehiclePartBroken = 0,
        flipScore = 0, spinCount = 0, goldEarned = 0, goldFromInsurance = 0, bestScore = 0, shotsFired = 0;
    double dameFromProps = 0, totalTime = 0;
    std::vector<std::string> propsPlaced;
  };
  std::set<std::string> ids_;
  std::deque<RunRecord> runs_;  // grows in fixed blocks, never by doubling
  // The manager's count of completed runs at the last look.
  int seenRuns_ = 0;
  // Runs recorded since the last wait_run_end step.
  int finishedSinceWait_ = 0;
  // Props placed and shots fired since the last run completed.
  std::vector<std::string> propsPlaced_;
  int shotsBefore_ = 0;
};

// Ids are checked against the content before the game (and its save) starts.
std::optional<Script> ReadScript(std::string_view scriptText, const ScriptOptions& options, std::string& error) {
  // Must come before the parse, since the ids are looked up in these roots. An empty content
  // folder means the one built in.
  engine::Resources::SetRoots(options.contentDir.empty()
                                  ? std::vector<std::filesystem::path>{WF_DEFAULT_CONTENT_DIR}
                                  : std::vector<std::filesystem::path>{options.contentDir});
  try {
    return ParseScript(scriptText);
  } catch (const BadScript& bad) {
    error = "wreckfall: bad script: " + engine::Escaped(bad.message, 4096);
    return std::nullopt;
  }
}

}  // namespace

// Parses without booting the game. An empty result means the script is good; otherwise it is the
// full message with the program's prefix.
std::string CheckScriptText(std::string_view scriptText, const ScriptOptions& options) {
  std::string error;
  ReadScript(scriptText, options, error);
  return error;
}

// Returns 0 when every step was done, 1 when some step failed and 2 when the script was refused.
// In the last case the game never starts and nothing is written to out.
int RunScriptText(std::string_view scriptText, const ScriptOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  std::optional<Script> read = ReadScript(scriptText, options, error);
  if (!read) {
    err << error << "\n";
    return 2;
  }
  const Script& script = *read;
  // Started after the parse, so wall_seconds covers booting and the session but not reading the
  // script, nor the shutdown.
  auto wallStart = std::chrono::steady_clock::now();
  BootOptions bo;
  bo.headless = true;
  bo.inMemoryStore = options.inMemoryStore;
  bo.dataDir = options.dataDir;
  bo.contentDir = options.contentDir;
  // A seed from the caller wins over the script's, which is 1 when the script names none.
  bo.seed = options.seed.value_or(script.seed);
  bo.width = options.width;
  bo.height = options.height;
  BootGame(bo);
  Session session(err);
  int rc = session.Run(script);
  // Taken before ShutdownGame because it asks the running game for its values.
  json result = session.Result();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  result["wall_seconds"] = std::round(wall * 1000.0) / 1000.0;
  // Floating point differs between platforms, so a result names the one it came from.
  result["build"] = std::string(WF_VERSION) + "-" + engine::kPlatformName;
  ShutdownGame();
  out << result.dump(2) << "\n";
  return rc;
}

int RunScript(const std::filesystem::path& scriptFile, const ScriptOptions& options) {
  std::ifstream in(scriptFile, std::ios::binary);
  if (!in) {
    std::cerr << "wreckfall: cannot read script " << engine::Quoted(scriptFile.string()) << "\n";
    return 2;
  }
  // Read no more than the limit allows: a device such as /dev/zero never ends.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cut to what was read: a file of 300 bytes leaves 300, while a file over the limit leaves one
  // byte too many, which ParseScript refuses.
  text.resize(static_cast<size_t>(in.gcount()));
  // A file shorter than the buffer sets the end and fail flags in the normal course of things, so
  // only bad() is taken as a read error.
  if (in.bad()) {
    std::cerr << "wreckfall: cannot read script " << engine::Quoted(scriptFile.string()) << "\n";
    return 2;
  }
  return RunScriptText(text, options, std::cout, std::cerr);
}

}  // namespace wreckfall::app
