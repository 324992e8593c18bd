// The content checker on the shipped content (clean) and on a small broken tree (every kind of problem).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/content_check.h"
#include "support/engine_fixture.h"

namespace fs = std::filesystem;
using wreckfall::app::CheckContent;
using wreckfall::app::ContentReport;
using wreckfall::app::FormatProblem;

namespace {

// Joins the entries one to a line, both for failure messages and so that a test can search all of
// them at once.
std::string Lines(const std::vector<wreckfall::app::ContentProblem>& ps) {
  std::string out;
  for (auto& p : ps) out += FormatProblem(p) + "\n";
  return out;
}

class ContentCheckTest : public wftest::EngineTest {};

TEST_F(ContentCheckTest, ShippedContentIsClean) {
  ContentReport r = CheckContent({WF_DEFAULT_CONTENT_DIR});
  EXPECT_TRUE(r.clean()) << Lines(r.problems);
  // Planned props and kits show as notes and nothing else does.
  for (auto& n : r.notes) {
    // A note passes only if it meets both checks: it comes from one of these two lists, and it
    // says the item is not built yet.
    EXPECT_TRUE(n.file == "Configs/Environment.PropList.json" || n.file == "Configs/Character.KitList.json")
        << FormatProblem(n);
    EXPECT_NE(n.message.find("not built yet"), std::string::npos) << FormatProblem(n);
  }
}

TEST_F(ContentCheckTest, EveryKindOfProblemInABrokenTreeIsReported) {
  // A copy, so a link pointing out of it can be added without keeping one in the source tree.
  fs::path root = fs::temp_directory_path() / ("wf_content_check_" + std::to_string(::getpid()));
  // Process ids are reused, so a run that died early may have left a tree here, and creating the
  // link would then fail on the existing name.
  fs::remove_all(root);
  fs::copy(std::string(WF_TEST_DATA_DIR) + "/content_check_broken", root, fs::copy_options::recursive);
  // The name is appended to the root's own text, which makes the file a sibling of the tree and
  // not a member of it. It holds valid JSON, so the link itself is what is left to complain about.
  fs::path outside = root.string() + "_outside.json";
  { std::ofstream(outside) << "{}"; }
  fs::create_symlink(outside, root / "Characters" / "Vehicles" / "escape.json");

  ContentReport r = CheckContent({root});
  // P is the path to the cart's grandchildren: P + "0/tag" is /children/0/children/0/tag, the tag
  // of the first one.
  const std::string V = "Characters/Vehicles/cart.json", P = "/children/0/children/";
  // File and path must match exactly, while the message need only appear somewhere in the reported
  // one.
  struct Want { std::string file, path, message; };
  // An empty path stands for a problem with the file as a whole, such as the link or the missing
  // GroundStartPoint. The mass ratio is the larger over the smaller, 50 / 2 = 25.0. Two entries
  // share /infos/0/ID and differ only in message, so one bad ID must be able to give several
  // problems.
  const Want wants[] = {
      {V, "/components/0", "Vehicle needs a child named 'Poses'"},
      {V, P + "0/tag", "tag '\"Deck\"' is not declared"},
      {V, P + "0/layer", "layer 13 is not declared"},
      {V, P + "0/components/1/sprite", "names no sprite: 'Characters/Vehicles/no_such_picture'"},
      {V, P + "1/components/2/sprite", "'../../outside/picture' leaves the content folders"},
      {V, P + "1/components/1/connectedBody", "joined masses 2 and 50 are 25.0:1 apart"},
      {V, P + "2/components/0/mass", "negative mass -3"},
      {V, P + "3/components/0/gravityScale", "needs a finite number"},
      {V, P + "3/components/1/connectedBody", "'VehicleParts/nothing' names no object"},
      {V, P + "4/components/0/type", "unknown component type 'Turbocharger'"},
      {V, P + "4/components/1/sise", "BoxCollider2D has no field 'sise'"},
      {"Characters/Vehicles/escape.json", "", "a symbolic link"},
      {"Environment/Maps/flat.json", "/children/0/template", "names no template: 'Environment/Maps/no_such_piece'"},
      {"Environment/Maps/flat.json", "", "needs a child named 'GroundStartPoint'"},
      {"Configs/Character.VehicleList.json", "/infos/1/ID", "'ghost_cart' has no template"},
      {"Configs/Character.BodyModule.SkinList.json", "/infos/0/ID", "'plain' has no preview 'UI/SkinPreviews/plain'"},
      {"Configs/Character.BodyModule.SkinList.json", "/infos/0/ID", "has no picture 'normal_2'"},
      {"Configs/Audio.SoundList.json", "/profiles/0/clipName", "names no sound: 'Audios/missing_clip'"},
  };
  // Each expected problem is looked for in the whole report, so order does not matter and extra
  // problems do not fail the test. A new kind of problem therefore needs its own row here to be
  // covered.
  for (const Want& w : wants) {
    bool found = false;
    for (auto& p : r.problems)
      if (p.file == w.file && p.jsonPath == w.path && p.message.find(w.message) != std::string::npos) found = true;
    // This does not stop the loop, so one run lists every missing problem.
    EXPECT_TRUE(found) << "not reported: " << w.file << ": " << w.path << ": " << w.message << "\nreported:\n"
                       << Lines(r.problems);
  }
  // Planned items are notes, not problems.
  EXPECT_NE(Lines(r.notes).find("'jetpack' is not built yet"), std::string::npos) << Lines(r.notes);
  EXPECT_NE(Lines(r.notes).find("'Spring' is not built yet"), std::string::npos) << Lines(r.notes);
  // An item that is only planned must not also be reported as a problem, since that would make the
  // content count as broken.
  EXPECT_EQ(Lines(r.problems).find("jetpack"), std::string::npos);
  // A problem line names the file and the JSON path.
  EXPECT_EQ(FormatProblem(r.problems.front()).rfind(r.problems.front().file + ": ", 0), 0u);
  fs::remove_all(root);
  // Removing the tree deletes the link but does not follow it, so its target has to be removed
  // separately.
  fs::remove(outside);
}

}  // namespace
