// Catalogues: the shipped lists, order and queries, active choices and ownership that survive a restart,
// per-map kit unlocks, and what a broken or missing list gives.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/kv_store.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/catalogue/vexo_save_manager.h"
#include "framework/configuration_temp_content.h"
#include "framework/framework_fixture.h"
#include "framework/economy/inventory_manager.h"
#include "framework/utilities/supporter.h"
#include "support/engine_fixture.h"

namespace {

using Vorlo::ItemListReader;

// Runs the item list reader against the shipped catalogues and against small lists written for one
// test. A Catalogue bundles the four constructor arguments that Open turns into a fresh reader, so
// a test can drop one reader and ask another what was really stored. Restart shuts the engine down
// and starts it again on the same data folder, optionally with other content roots, which is how
// persistence and replaced lists are checked. Tests that bring their own list must write it,
// restart onto its folder and only then build the reader.
struct Catalogue {
  // Has no extension: the tests below write "Configs/List.json" and open it as "Configs/List".
  const char* path;
  // Joined with an item ID to form its inventory key, so "WF_Skin_" and "knight" give
  // "WF_Skin_knight". Changing a prefix would orphan what players already own.
  const char* prefix;
  // Names the setting that holds the active ID; the store itself keeps it under "GSM_SettingKey_"
  // followed by this text.
  const char* settingKey;
  // Returned as the active ID while nothing has been chosen, even if the list itself could not be
  // read.
  const char* defaultId;
};
// The five catalogues as the game creates them.
const Catalogue kSkins{"Configs/Character.BodyModule.SkinList", "WF_Skin_", "WF_SkinManager_activeSkinID", "default"};
const Catalogue kVehicles{"Configs/Character.VehicleList", "WF_Vehicle_", "WF_VehicleManager_activeVehicleID",
                          "default"};
const Catalogue kKits{"Configs/Character.KitList", "WF_Kit_", "WF_KitManager_activeKit", "none"};
const Catalogue kMaps{"Configs/Environment.MapList", "WF_Map_", "WF_MapManager_activeMapID", "map001"};
const Catalogue kProps{"Configs/Environment.PropList", "WF_Prop_", "WF_PropManager_activeKit", "none"};

std::unique_ptr<ItemListReader> Open(const Catalogue& c) {
  return std::make_unique<ItemListReader>(c.path, c.prefix, c.settingKey, c.defaultId);
}

// A persistent store in a folder of its own, so that a restart finds what the last launch wrote.
class CatalogueTest : public wftest::EngineTest {
 protected:
  // Both options are needed: a store held in memory would not outlast Shutdown, and the folder is
  // fresh for each fixture, so one test never sees the choices of another.
  void Configure(engine::EngineOptions& o) override {
    o.inMemoryStore = false;
    o.dataDir = data.root();
  }
  void Restart(std::vector<std::filesystem::path> contentRoots = {}) {
    // Taken as a copy before Shutdown, so the data folder set in Configure carries over and the
    // new engine opens the same store.
    engine::EngineOptions o = engine::Engine::Get().options();
    // An empty argument keeps the current roots, so a plain Restart() still reads the shipped
    // lists.
    if (!contentRoots.empty()) o.contentRoots = std::move(contentRoots);
    engine::Engine::Get().Shutdown();
    engine::Engine::Get().Init(o);
    // Cleared after Init, so later checks see only what was logged once the engine was running
    // again.
    logs.clear();
    warnings.clear();
  }
  wftest::TempContent data;
};

TEST_F(CatalogueTest, ShippedListsHoldTheIdsTheGameReliesOnWithNamesAndNotes) {
  struct Case {
    Catalogue catalogue;
    std::vector<std::string> mustHold;
    // A lower bound, so that a list may grow without a change here; the map order further down is
    // compared exactly and does need one.
    size_t atLeast;
  };
  const Case cases[] = {
      {kSkins, {"default"}, 8},
      {kVehicles, {"default", "bicycle", "rocket_sled"}, 3},
      {kKits, {"none", "ball", "bomb", "missile", "pinwheel"}, 5},
      {kMaps, {"map001", "map002", "map003", "map004"}, 4},
      {kProps, {"Ak47M", "TNT", "Saw", "TeleportGate"}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.catalogue.path);
    auto reader = Open(c.catalogue);
    // Stops the test here on failure, because the loop below dereferences optionals that are empty
    // for an unread list.
    ASSERT_TRUE(reader->isLoaded());
    EXPECT_GE(static_cast<size_t>(reader->GetCount()), c.atLeast);
    for (const auto& id : c.mustHold) EXPECT_TRUE(reader->IsAValidID(id)) << id;
    bool anyByVideo = false;
    for (const auto& id : reader->GetIDList()) {
      // Dereferencing is fine here because the ID comes from the reader's own list; an unknown ID
      // would give nullopt.
      EXPECT_FALSE(Vorlo::Supporter::IsStrNull(*reader->GetDisplayName(id))) << id;
      EXPECT_FALSE(Vorlo::Supporter::IsStrNull(*reader->GetNote(id))) << id;
      // A price of -1 marks an item tried by video, 0 is free and anything above is a cost, so
      // lower values have no meaning.
      EXPECT_GE(reader->GetPrice(id), -1) << id;
      anyByVideo |= reader->GetPrice(id) == -1;
    }
    // Compares pointers, not text. It works because the cases are copies of the constants above
    // and share their path pointers; a path built at run time would not match.
    bool offersVideoItems = c.catalogue.path == kSkins.path || c.catalogue.path == kKits.path ||
                            c.catalogue.path == kProps.path;
    if (offersVideoItems) EXPECT_TRUE(anyByVideo) << "some items are tried by a rewarded video";
  }
  // The starter items cost nothing; maps are listed in their playing order.
  EXPECT_EQ(Open(kSkins)->GetPrice("default"), 0);
  EXPECT_EQ(Open(kVehicles)->GetPrice("default"), 0);
  EXPECT_EQ(Open(kMaps)->GetIDList(), (std::vector<std::string>{"map001", "map002", "map003", "map004", "map005",
                                                               "map006", "map007", "map008"}));
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(CatalogueTest, QueriesFollowTheFileOrderAndUnknownIdsAnswerNothing) {
  wftest::TempContent content;
  content.Write("Configs/List.json", R"({"infos": [
      {"ID": "A", "displayName": "Alpha", "price": 10, "note": "first"},
      {"ID": "B", "displayName": "Bravo", "price": -1, "note": "by video"},
      {"ID": "C", "displayName": "Charlie", "price": 2147483647, "note": ""}]})");
  Restart({content.root()});
  // Set up before the reader so that it covers everything the reader logs from construction on,
  // including the "Found 3 IDs" line checked below.
  wftest::InfoLinesOn info;
  ItemListReader reader("Configs/List", "WF_Test_", "WF_Test_active", "A");
  EXPECT_EQ(reader.GetIDList(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(reader.GetCount(), 3);
  EXPECT_EQ(reader.GetDisplayName("B"), "Bravo");
  EXPECT_EQ(reader.GetNote("A"), "first");
  EXPECT_EQ(reader.GetPrice("B"), -1);
  // The largest 32-bit signed value must come through unchanged; one test below shows 4294967296
  // being dropped.
  EXPECT_EQ(reader.GetPrice("C"), 2147483647);
  // An unknown ID gives the same -1 as the video item "B", so a caller that must tell them apart
  // has to ask IsAValidID first.
  EXPECT_EQ(reader.GetPrice("Z"), -1);
  EXPECT_EQ(reader.GetDisplayName("Z"), std::nullopt);
  EXPECT_FALSE(reader.IsAValidID("Z"));
  EXPECT_FALSE(reader.IsAValidID("a")) << "IDs are case-sensitive";
  EXPECT_EQ(reader.GetInvKey("C"), "WF_Test_C");
  EXPECT_TRUE(Logged("Found 3 IDs in the list 'Configs/List': A, B, C"));
  EXPECT_TRUE(warnings.empty());
}

TEST_F(CatalogueTest, ActiveChoicesOwnershipAndKitUnlocksSurviveARestart) {
  {
    // The readers live in an inner scope and are gone before Restart, so what is read afterwards
    // can only come from the store.
    auto maps = Open(kMaps);
    auto kits = Open(kKits);
    EXPECT_EQ(maps->GetActiveID(), "map001");
    EXPECT_EQ(kits->GetActiveID(), "none");
    EXPECT_FALSE(engine::KeyValueStore::HasKey("GSM_SettingKey_WF_MapManager_activeMapID"))
        << "a default is not written until something is chosen";
    maps->SetActiveID("map003");
    EXPECT_EQ(maps->GetActiveID(), "map003");

    auto skins = Open(kSkins);
    // Without ownership the call returns false and leaves the active ID alone; SetActiveID, used
    // for the map above, asks for no ownership.
    EXPECT_FALSE(skins->SetActiveIDIfOwned("knight"));
    EXPECT_EQ(skins->GetActiveID(), "default");
    // Ownership is recorded under the reader's inventory key, the link between the list and the
    // inventory: IsIDOwned finds it after the restart.
    Vorlo::InventoryManager::EarnInventoryKey(skins->GetInvKey("knight"), true);
    EXPECT_TRUE(skins->SetActiveIDIfOwned("knight"));

    // The unlock belongs to the pair of kit and number and is stored as "KitKey|none|2", so
    // neither another number nor another kit is opened by it.
    Vorlo::VexoSaveManager::SetKits("none", 2);
    EXPECT_TRUE(Vorlo::VexoSaveManager::IsKitUnlock("none", 2));
    EXPECT_FALSE(Vorlo::VexoSaveManager::IsKitUnlock("none", 1));
    EXPECT_FALSE(Vorlo::VexoSaveManager::IsKitUnlock("bomb", 2));
  }
  Restart();
  EXPECT_EQ(Open(kMaps)->GetActiveID(), "map003");
  EXPECT_EQ(engine::KeyValueStore::GetString("GSM_SettingKey_WF_MapManager_activeMapID"), "map003");
  auto skins = Open(kSkins);
  EXPECT_EQ(skins->GetActiveID(), "knight");
  EXPECT_TRUE(skins->IsIDOwned("knight"));
  EXPECT_EQ(engine::KeyValueStore::GetString("GSM_InventoryKey_WF_Skin_knight"), "true");
  EXPECT_FALSE(skins->IsIDOwned("zombie"));
  // A per-map unlock is a raw integer entry of the platform store, not a setting.
  EXPECT_TRUE(Vorlo::VexoSaveManager::IsKitUnlock("none", 2));
  EXPECT_EQ(engine::KeyValueStore::GetInt("KitKey|none|2"), 1);
  EXPECT_FALSE(Vorlo::VexoSaveManager::IsKitUnlock("none", 1));
}

TEST_F(CatalogueTest, AStoredChoiceOutsideTheListIsStillReturned) {
  // The active ID is not checked against the list; the screens decide what to do with it.
  Open(kVehicles)->SetActiveID("hovercraft");
  Restart();
  // A new reader on the restarted engine gives back the stored text instead of falling back to
  // "default".
  EXPECT_EQ(Open(kVehicles)->GetActiveID(), "hovercraft");
}

TEST_F(CatalogueTest, AMissingOrUnreadableListWarnsAndAnswersNothing) {
  wftest::TempContent content;
  content.Write("Configs/Blank.json", "  \n\t ");
  content.Write("Configs/Broken.json", R"({"infos": [ {"ID": "A", )");
  content.Write("Configs/WrongShape.json", R"({"items": []})");
  content.Write("Configs/NotAnObject.json", R"([1, 2, 3])");
  Restart({content.root()});
  // In turn: no file, only white space, text cut short, an object without "infos", an array at the
  // top, and a path that leaves the content folder. All six must end in the same unloaded state.
  for (const char* path : {"Configs/Missing", "Configs/Blank", "Configs/Broken", "Configs/WrongShape",
                           "Configs/NotAnObject", "../outside"}) {
    SCOPED_TRACE(path);
    warnings.clear();
    ItemListReader reader(path, "WF_X_", "WF_X_active", "fallback");
    EXPECT_FALSE(reader.isLoaded());
    EXPECT_TRUE(Logged(std::string("Errors happened when trying to read ") + path +
                       ". Errors are expected to arrive soon."));
    EXPECT_EQ(reader.GetCount(), 0);
    EXPECT_TRUE(reader.GetIDList().empty());
    EXPECT_FALSE(reader.IsAValidID("A"));
    EXPECT_EQ(reader.GetPrice("A"), -1);
    EXPECT_TRUE(Logged("List hasn't been initialized. Returning price = -1"));
    EXPECT_EQ(reader.GetDisplayName("A"), std::nullopt);
    EXPECT_EQ(reader.GetNote("A"), std::nullopt);
    EXPECT_TRUE(Logged("List hasn't been initialized. Returning null values."));
    // The choice still works from its default.
    EXPECT_EQ(reader.GetActiveID(), "fallback");
  }
  // Checked after the loop: each turn clears only the warnings, so lines logged for earlier paths
  // can still be found.
  EXPECT_TRUE(Logged("Invalid string read from resources path Configs/Blank"));
  EXPECT_TRUE(Logged("Invalid string read from resources path Configs/Broken"));
}

TEST_F(CatalogueTest, ItemsThatDoNotFitAreDroppedAndTheRestKept) {
  wftest::TempContent content;
  // Only the first "keep" and "plain" survive. A blank or absent ID, an absent or fractional
  // price, a price beyond 32 bits, a name that is not text and an entry that is no object each
  // cost just that entry.
  content.Write("Configs/Mixed.json", R"({"infos": [
      {"ID": "keep", "displayName": "Kept", "price": 5, "note": "n"},
      {"ID": "keep", "displayName": "Second copy", "price": 0, "note": "n"},
      {"ID": "  ", "displayName": "Blank id", "price": 1, "note": "n"},
      {"displayName": "No id", "price": 1, "note": "n"},
      {"ID": "noprice", "displayName": "No price", "note": "n"},
      {"ID": "fraction", "displayName": "Half", "price": 2.5, "note": "n"},
      {"ID": "huge", "displayName": "Huge", "price": 4294967296, "note": "n"},
      {"ID": "badname", "displayName": 7, "price": 1, "note": "n"},
      "not an item",
      {"ID": "plain", "price": 3}]})");
  Restart({content.root()});
  ItemListReader reader("Configs/Mixed", "WF_X_", "WF_X_active", "keep");
  EXPECT_EQ(reader.GetIDList(), (std::vector<std::string>{"keep", "plain"}));
  EXPECT_EQ(reader.GetDisplayName("keep"), "Kept") << "the first of two equal IDs wins";
  EXPECT_EQ(reader.GetDisplayName("plain"), "") << "name and note may be left out";
  EXPECT_EQ(reader.GetPrice("noprice"), -1) << "an item without a price is not offered as a video item";
  // Ten entries less the two kept leaves eight, which matches one warning for each dropped entry.
  EXPECT_EQ(warnings.size(), 8u);
}

TEST_F(CatalogueTest, WithSeveralContentRootsTheLastReadableListWins) {
  wftest::TempContent first, second, third;
  first.Write("Configs/L.json", R"({"infos": [{"ID": "one", "displayName": "", "price": 0, "note": ""}]})");
  second.Write("Configs/L.json", R"({"infos": [{"ID": "two", "displayName": "", "price": 0, "note": ""}]})");
  third.Write("Configs/L.json", "");
  // Lists are not merged: "two" replaces "one" because its root comes later, while the empty third
  // file does not hide it.
  Restart({first.root(), second.root(), third.root()});
  ItemListReader reader("Configs/L", "p_", "k", "d");
  EXPECT_EQ(reader.GetIDList(), std::vector<std::string>{"two"}) << "a blank text later on is skipped";
}

}  // namespace
