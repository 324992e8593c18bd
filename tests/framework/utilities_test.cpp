/*
 * Checks the framework's small helpers for strings, angles, colours, bits, transforms, files,
 * containers and singletons by calling them directly, with much weight on empty, reversed and
 * out-of-range input. The fixture supplies the temporary root directory, the data folder and the
 * captured log. The tests don't build on one another: whatever objects or files they need, they
 * create themselves. Results are compared as values, except for file writes, which are read back
 * from disk, and colour parsing, where the log is checked too.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/game_object.h"
#include "framework/framework_fixture.h"
#include "framework/utilities/common_extension.h"
#include "framework/utilities/fenwick_tree.h"
#include "framework/utilities/file_supporter.h"
#include "framework/utilities/filterer.h"
#include "framework/utilities/peekable_queue.h"
#include "framework/utilities/supporter.h"
#include "framework/utilities/transform_utility.h"
#include "framework/utilities/u_behavior.h"

namespace {

using Vorlo::Supporter;
namespace fs = std::filesystem;

class UtilitiesTest : public wftest::FrameworkTest {};

// A file that can't be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an error of its own.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(UtilitiesTest, IsStrNull) {
  // The last two are spaces outside ASCII, in UTF-8: the no-break space and the ideographic space,
  // the latter followed by a plain one.
  for (const char* blank : {"", " ", "   ", "\t\r\n", "\xC2\xA0", "\xE3\x80\x80 "})
    EXPECT_TRUE(Supporter::IsStrNull(blank)) << "'" << blank << "'";
  EXPECT_TRUE(Supporter::IsStrNull(static_cast<const char*>(nullptr)));
  // A lone \xC2 is only the first byte of the no-break space and must not pass as blank. \xC3\xA9
  // is a letter.
  for (const char* text : {"a", " a ", "_", "\xC2", "\xC3\xA9"})
    EXPECT_FALSE(Supporter::IsStrNull(text)) << "'" << text << "'";
}

TEST_F(UtilitiesTest, ZRotate) {
  // Angles run counterclockwise from straight up, and up itself gives 360, not 0. For (5, 5) the
  // usual angle from the x axis is 45; 45 - 90 = -45, which wraps to 315. Length doesn't matter
  // until the vector is nearly zero; then the second argument is returned, here -1, which no real
  // angle can equal.
  struct Case { engine::Vec2 dir; float expected; } cases[] = {
      {{1, 0}, 270}, {{0, 1}, 360}, {{-1, 0}, 90}, {{0, -1}, 180}, {{5, 5}, 315}, {{-3, -3}, 135},
      {{0, 0}, -1}, {{1e-6f, 0}, -1},
  };
  for (auto& c : cases) EXPECT_NEAR(Supporter::ZRotate(c.dir, -1), c.expected, 1e-3f) << c.dir.x << "," << c.dir.y;
}

TEST_F(UtilitiesTest, CutOffInclusiveTakesTheEndsInEitherOrder) {
  using Vorlo::CommonExtension::CutOffInclusive;
  // The larger bound comes first here. std::clamp requires the lower one first, so it can't simply
  // stand in for this helper.
  EXPECT_EQ(CutOffInclusive(12, 10, 0), 10);
  EXPECT_EQ(CutOffInclusive(-3, 10, 0), 0);
  EXPECT_EQ(CutOffInclusive(5, 0, 10), 5);
  EXPECT_EQ(CutOffInclusive(5, 5, 5), 5);
  EXPECT_FLOAT_EQ(CutOffInclusive(1.5f, 1.0f, -1.0f), 1.0f);
  EXPECT_FLOAT_EQ(CutOffInclusive(-0.25f, 1.0f, -1.0f), -0.25f);
}

TEST_F(UtilitiesTest, BreadthFirstSearchesIncludeChildrenOfInactiveObjects) {
  using namespace Vorlo::TransformUtility;
  // root ─ a (inactive) ─ x (tag T) ─ x
  //      └ b ─ c ─ x (tag T)
  auto* root = engine::GameObject::Create("root");
  // In this test root is a game object and hides the fixture's directory of the same name.
  auto* a = engine::GameObject::Create("a", &root->transform());
  auto* b = engine::GameObject::Create("b", &root->transform());
  auto* hidden = engine::GameObject::Create("x", &a->transform());
  auto* deep = engine::GameObject::Create("x", &hidden->transform());
  auto* visible = engine::GameObject::Create("x", &engine::GameObject::Create("c", &b->transform())->transform());
  // Only a is switched off. The two objects named x below it are still active themselves and count
  // as inactive through their parent.
  a->SetActive(false);
  hidden->SetTag("T");
  visible->SetTag("T");

  EXPECT_EQ(FindFirstChildWithName(&root->transform(), "x", true), &hidden->transform());
  // Without inactive objects the whole branch under a is skipped, so the match is the deeper x
  // under c.
  EXPECT_EQ(FindFirstChildWithName(&root->transform(), "x", false), &visible->transform());
  // The search begins with the starting transform itself, not with its children.
  EXPECT_EQ(FindFirstChildWithName(&root->transform(), "root", false), &root->transform());
  // Level by level: a and b, then the first x and c, then their children. The child of x comes
  // before the child of c because its parent was visited first.
  EXPECT_EQ(FindChildrenWithName(&root->transform(), "x", true),
            (std::vector<engine::Transform*>{&hidden->transform(), &deep->transform(), &visible->transform()}));
  EXPECT_EQ(FindChildrenWithName(&root->transform(), "x", false), (std::vector<engine::Transform*>{&visible->transform()}));
  EXPECT_EQ(FindFirstChildWithTag(&root->transform(), "T", false), &visible->transform());
  EXPECT_EQ(FindChildrenWithTag(&root->transform(), "T", true).size(), 2u);
  EXPECT_EQ(FindFirstChildWithName(&root->transform(), "none", true), nullptr);

  // Despite its name, this climbs to the top of the hierarchy.
  EXPECT_EQ(GetLowestAncestor(&deep->transform()), &root->transform());
  EXPECT_TRUE(IsDescendantOf(&deep->transform(), &a->transform()));
  // A transform counts as its own descendant.
  EXPECT_TRUE(IsDescendantOf(&a->transform(), &a->transform()));
  EXPECT_FALSE(IsDescendantOf(&a->transform(), &deep->transform()));
}

TEST_F(UtilitiesTest, CentreTransformKeepsChildrenInPlace) {
  auto* parent = engine::GameObject::Create("p");
  // The rotation makes local and world offsets differ. Correcting the children by the plain world
  // shift of the parent would then move them.
  parent->transform().SetLocalRotation(30);
  auto* c1 = engine::GameObject::Create("c1", &parent->transform());
  auto* c2 = engine::GameObject::Create("c2", &parent->transform());
  c1->transform().SetPosition(engine::Vec3{2, 0, 0});
  c2->transform().SetPosition(engine::Vec3{4, 6, 0});
  // The parent goes to the mean of its children, ((2 + 4) / 2, (0 + 6) / 2) = (3, 3), while the
  // children keep their world positions and their order.
  Vorlo::TransformUtility::CentreTransform(&parent->transform());
  EXPECT_NEAR(parent->transform().position().x, 3, 1e-4f);
  EXPECT_NEAR(parent->transform().position().y, 3, 1e-4f);
  EXPECT_NEAR(c1->transform().position().x, 2, 1e-4f);
  EXPECT_NEAR(c2->transform().position().y, 6, 1e-4f);
  EXPECT_EQ(parent->transform().GetChild(0), &c1->transform());
}

TEST_F(UtilitiesTest, FenwickTreePrefixSums) {
  Vorlo::FenwickTree t(5);
  t.Update(0, 1);
  t.Update(3, 2);
  // Get sums positions 0 up to and including its argument: only the 1 at position 0 here, then 1 +
  // 2 = 3 once position 3 is included.
  EXPECT_EQ(t.Get(2), 1);
  EXPECT_EQ(t.Get(4), 3);
  EXPECT_EQ(t.Get(-1), 0);
  // Positions outside the tree neither hang nor write past it.
  t.Update(-1, 100);
  t.Update(5, 100);
  // An index past the end gives the total of the whole tree. It is still 3, so neither update of
  // 100 was counted.
  EXPECT_EQ(t.Get(99), 3);
}

TEST_F(UtilitiesTest, PeekableQueueGrowsAndPeeksFromBothEnds) {
  Vorlo::PeekableQueue<char> q(2);
  EXPECT_TRUE(q.Enqueue('A'));
  EXPECT_TRUE(q.Enqueue('B'));
  // Taking A out lets C wrap round into the freed slot, so the queue is full and wrapped when D
  // arrives. Growing must then carry over B and C in queue order, not in storage order.
  EXPECT_TRUE(q.Dequeue());
  EXPECT_TRUE(q.Enqueue('C'));
  EXPECT_TRUE(q.Enqueue('D'));  // full at 2: grows to 4
  EXPECT_EQ(q.capacity(), 4);
  ASSERT_EQ(q.Count(), 3);
  std::string oldestFirst, newestFirst;
  for (int i = 0; i < 3; ++i) {
    oldestFirst += *q.PeekOldestOnwardsAt(i, false);
    newestFirst += *q.PeekLatestBackwardsAt(i, false);
  }
  EXPECT_EQ(oldestFirst, "BCD");
  EXPECT_EQ(newestFirst, "DCB");
  // The flag decides what an index past the end gives: nothing when false, the element at the far
  // end when true. That is the newest, D, when counting from the oldest, and the oldest, B, when
  // counting back.
  EXPECT_FALSE(q.PeekOldestOnwardsAt(3, false).has_value());
  EXPECT_EQ(q.PeekOldestOnwardsAt(3, true), 'D');
  EXPECT_EQ(q.PeekLatestBackwardsAt(7, true), 'B');
  EXPECT_FALSE(q.PeekLatestBackwardsAt(-1, false).has_value());
  // Wrapping past the end of the ring many times keeps the order.
  for (char c = 'E'; c <= 'Z'; ++c) {
    // Adding before removing raises the count from 3 to 4 and back, which just fits, so the
    // capacity must still be 4 after the loop.
    q.Enqueue(c);
    q.Dequeue();
  }
  EXPECT_EQ(q.capacity(), 4);
  EXPECT_EQ(q.PeekOldestOnwardsAt(0, false), 'X');
  EXPECT_EQ(q.PeekLatestBackwardsAt(0, false), 'Z');
  EXPECT_TRUE(q.Dequeue() && q.Dequeue() && q.Dequeue());
  EXPECT_FALSE(q.Dequeue());
  // A capacity of zero selects the default of 1024.
  EXPECT_EQ(Vorlo::PeekableQueue<int>(0).capacity(), 1024);
}

TEST_F(UtilitiesTest, FileSupporterWritesOnlyInsideTheDataFolder) {
  using Vorlo::FileSupporter::WriteFile;
  fs::path data = Vorlo::FileSupporter::dataFolder();
  ASSERT_FALSE(data.empty());
  EXPECT_TRUE(WriteFile("exports/run/result.json", std::string_view("{}"), false));
  EXPECT_EQ(ReadFile(data / "exports/run/result.json"), "{}");
  // The last argument allows overwriting. Without it an existing file is refused and keeps its
  // content.
  EXPECT_FALSE(WriteFile("exports/run/result.json", std::string_view("new"), false));
  EXPECT_EQ(ReadFile(data / "exports/run/result.json"), "{}");
  EXPECT_TRUE(WriteFile("exports/run/result.json", std::vector<uint8_t>{'o', 'k'}, true));
  EXPECT_EQ(ReadFile(data / "exports/run/result.json"), "ok");

  fs::path outside = root / "outside";
  fs::create_directories(outside);
  // A path through this link contains no "..", so only resolving it reveals that it leaves the
  // data folder.
  fs::create_symlink(outside, data / "link");
  std::string absolute = (outside / "abs.txt").string();
  for (const char* bad : {"../outside/x.txt", "a/../../outside/x.txt", "link/x.txt", "link", "", "  ", "dir/",
                          "a\\..\\x.txt"}) {
    // Overwriting is allowed here, so a refusal has to come from the path and not from a file that
    // already exists.
    EXPECT_FALSE(WriteFile(bad, std::string_view("bad"), true)) << bad;
  }
  // Joining an absolute path to a folder with std::filesystem drops the folder, so such a path
  // needs a refusal of its own.
  EXPECT_FALSE(WriteFile(absolute, std::string_view("bad"), true));
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_FALSE(fs::exists(root / "x.txt"));
}

TEST_F(UtilitiesTest, ReadResourcesTextCallsBackPerText) {
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read.
  std::ofstream(root / "content" / "note.txt") << "hello";
  std::vector<std::string> texts;
  Vorlo::FileSupporter::ReadResourcesText("note", [&](const std::string& t) { texts.push_back(t); });
  Vorlo::FileSupporter::ReadResourcesText("missing", [&](const std::string& t) { texts.push_back(t); });
  Vorlo::FileSupporter::ReadResourcesText("note", nullptr);
  EXPECT_EQ(texts, (std::vector<std::string>{"hello"}));
}

TEST_F(UtilitiesTest, SupporterSmallRules) {
  std::string s = Supporter::RandomString(400, true, true, true, false, true);
  EXPECT_EQ(s.size(), 400u);
  std::set<char> seen(s.begin(), s.end());
  for (char c : seen) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_') << c;
  // With 400 draws from 63 characters, nearly all are expected to turn up, so 50 leaves ample room
  // for chance.
  EXPECT_GT(seen.size(), 50u);  // draws from the whole 63-character pool
  // With every character group off there is nothing to draw from, and the result is empty whatever
  // the length.
  EXPECT_EQ(Supporter::RandomString(16, false, false, false, false, false), "");
  EXPECT_EQ(Supporter::RandomString(-1, true, true, true, true, true), "");

  engine::Color c{1, 0.5f, 0.25f, 0};
  EXPECT_EQ(Supporter::ColorToString(c), "1 0.5 0.25 0");
  EXPECT_EQ(Supporter::StringToColor("1 0.5 0.25 0", {}), c);
  engine::Color fallback{0, 0, 1, 1};
  // Exactly four numbers with single spaces between them are accepted. These have too few, too
  // many, a double space, a comma or no numbers.
  for (const char* bad : {"1 0.5 0.25", "1 0.5 0.25 0 1", "1  0.5 0.25 0", "1,0 0 0 0", "a b c d"})
    EXPECT_EQ(Supporter::StringToColor(bad, fallback), fallback) << bad;
  EXPECT_EQ(CountLogged("Cannot convert 1 0.5 0.25 to color. Returning fallbacks"), 1u);

  // 33 modulo 32 is 1, so setting bit 33 sets bit 1.
  EXPECT_TRUE(Supporter::GetBit(Supporter::SetBit(0, 33), 1));  // index modulo 32
  EXPECT_EQ(Supporter::ToggleBit(Supporter::SetBit(0, 31), 31), 0);
  // NaN leaves a member as it is: x stays 1 and y becomes 5.
  engine::Vec2 v = Supporter::alterMember(engine::Vec2{1, 2}, std::nanf(""), 5);
  EXPECT_EQ(v, (engine::Vec2{1, 5}));
}

struct Solo : Vorlo::UBehavior<Solo> {};

TEST_F(UtilitiesTest, UBehaviorTheLastCreatedWins) {
  EXPECT_EQ(Solo::instance(), nullptr);
  auto* first = engine::GameObject::Create("one")->AddComponent<Solo>();
  EXPECT_EQ(Solo::instance(), first);
  auto* second = engine::GameObject::Create("two")->AddComponent<Solo>();
  EXPECT_EQ(Solo::instance(), second);
  // The first object still exists, but the instance doesn't fall back to it and becomes null.
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Solo::instance(), nullptr);
}

TEST_F(UtilitiesTest, FilterAndPresence) {
  using namespace Vorlo;
  std::vector<int> v{1, 5, 10, 15, 20};
  EXPECT_EQ(Filterer::Filter(v, Filterer::IsGreaterThan, 9), (std::vector<int>{10, 15, 20}));
  EXPECT_EQ(Filterer::Filter(v, Filterer::IsBetweenExclusive, 1, 15), (std::vector<int>{5, 10}));
  // A divisor of zero matches nothing; the helper must not carry out the division.
  EXPECT_EQ(Filterer::Filter(v, [](int x, int y) { return Filterer::IsDivisibleBy(x, y); }, 0), std::vector<int>{});

  auto* g = engine::GameObject::Create("g");
  engine::Weak<engine::GameObject> w(g);
  int calls = 0;
  // Each callback adds a different power of ten, so the sum tells which ones ran: 1 for the live
  // object, 1000 from IfNull after its destruction, and neither the 10 nor the 100.
  CommonExtension::IfNotNull(w, [&](const auto& x) { calls += x ? 1 : 100; });
  engine::DestroyImmediate(g);
  CommonExtension::IfNotNull(w, [&] { calls += 10; });
  CommonExtension::IfNull(w, [&] { calls += 1000; });
  EXPECT_EQ(calls, 1001);
}

}  // namespace
