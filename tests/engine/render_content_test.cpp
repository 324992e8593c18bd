// Sprites from content (SVG, PNG, sidecars, sheets, folders), render fields in templates, the animator,
// and screenshots.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/core/templates.h"
#include "engine/render/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprites.h"
#include "engine/render_fixture.h"

using namespace engine;
using wftest::PixelIs;
namespace fs = std::filesystem;

namespace {

class RenderContentTest : public wftest::RenderTest {
 protected:
  void Configure(EngineOptions& o) override {
    scratch = fs::temp_directory_path() / ("wf_render_" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    // Shots has to exist beforehand, because SaveScreenshot returns false when the target's folder
    // is missing.
    fs::create_directories(scratch / "Shots");
    // With scratch as a second root, files written during a test load by their path below it, such
    // as "Shots/frame" or "Broken/bad".
    o.contentRoots = {WF_DEFAULT_CONTENT_DIR, scratch};
  }
  void TearDown() override {
    // The base class shuts down first, so the scratch root is still on disk while it does.
    RenderTest::TearDown();
    fs::remove_all(scratch);
  }
  fs::path scratch;
};

TEST_F(RenderContentTest, SvgRasterisesAtItsPixelsPerUnit) {
  // 100 × 50 SVG pixels: one unit by half a unit at the default 100 pixels per unit.
  auto bar = Sprites::Load("Tests/Sprites/bar");
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->texture()->width(), 100);
  EXPECT_EQ(bar->texture()->height(), 50);
  EXPECT_FLOAT_EQ(bar->size().x, 1.0f);
  EXPECT_FLOAT_EQ(bar->size().y, 0.5f);
  EXPECT_EQ(bar->pivot(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(bar->name(), "bar");
  EXPECT_EQ(bar->texture()->GetPixel32(10, 25), wftest::kRed);
  EXPECT_EQ(bar->texture()->GetPixel32(90, 25), wftest::kBlue);
  EXPECT_EQ(Sprites::Load("Tests/Sprites/bar"), bar);  // cached

  // The sidecar doubles the detail, not the size; its pivot and filter apply.
  auto fine = Sprites::Load("Tests/Sprites/fine");
  ASSERT_TRUE(fine);
  // 200 pixels across one unit means 200 pixels per unit, twice the default, so a sprite's size
  // has to be worked out from its own density.
  EXPECT_EQ(fine->texture()->width(), 200);
  EXPECT_EQ(fine->texture()->height(), 100);
  EXPECT_FLOAT_EQ(fine->size().x, 1.0f);
  EXPECT_EQ(fine->pivot(), Vec2(0, 0));
  EXPECT_EQ(fine->texture()->filterMode(), FilterMode::Point);
}

TEST_F(RenderContentTest, SheetRectsAreNamedAndCountFromTheTopAsDrawn) {
  auto top = Sprites::Load("Tests/Sprites/sheet#top");
  auto bottom = Sprites::Load("Tests/Sprites/sheet#bottom");
  ASSERT_TRUE(top && bottom);
  EXPECT_EQ(top->texture(), bottom->texture());
  // "top" is drawn at y 0..60 from the top of a 100 pixel image: 40..100 from the bottom.
  EXPECT_EQ(top->rect(), (Rect{0, 40, 100, 60}));
  EXPECT_EQ(bottom->rect(), (Rect{0, 0, 100, 40}));
  // GetPixel32 counts rows from the bottom, as the rects do: row 70 falls in the 40..100 of "top",
  // row 20 in the 0..40 of "bottom".
  EXPECT_EQ(top->texture()->GetPixel32(50, 70), wftest::kRed);
  EXPECT_EQ(bottom->texture()->GetPixel32(50, 20), wftest::kBlue);
  EXPECT_EQ(top->resourcePath(), "Tests/Sprites/sheet#top");
  EXPECT_EQ(Sprites::Load("Tests/Sprites/sheet")->name(), "bottom");  // the first rect by name
  EXPECT_EQ(Sprites::Load("Tests/Sprites/sheet#nope"), nullptr);

  // Drawn: the sheet's "top" rect alone, 1 × 0.6 units.
  auto* sr = AddSprite(nullptr, {0, 0, 0});
  sr->sprite = top;
  camera->orthographicSize = 1;  // 100 screen pixels per unit
  auto f = Frame();
  // With a centred pivot the sprite covers 100 × 60 screen pixels around (100, 100), reaching 50
  // to each side and 30 up and down. So 27 is still inside, while 33 and 53 are just outside;
  // colour there would mean that more of the sheet was drawn than the rect.
  EXPECT_TRUE(PixelIs(f, 100, 100, wftest::kRed));
  EXPECT_TRUE(PixelIs(f, 100, 100 + 27, wftest::kRed));
  EXPECT_TRUE(PixelIs(f, 100, 100 - 33, wftest::kBlack));
  EXPECT_TRUE(PixelIs(f, 100 + 53, 100, wftest::kBlack));
}

TEST_F(RenderContentTest, FoldersListTheirSpritesByNameAndTellMissingFromEmpty) {
  bool found = false;
  auto set = Sprites::LoadAll("Tests/Sprites/Set", &found);
  EXPECT_TRUE(found);
  ASSERT_EQ(set.size(), 3u);
  EXPECT_EQ(set[0]->name(), "a_crate");
  EXPECT_EQ(set[1]->name(), "b_wheel");
  EXPECT_EQ(set[2]->name(), "c_flag");

  auto all = Sprites::LoadAll("Tests/Sprites");
  std::vector<std::string> names;
  for (auto& s : all) names.push_back(s->name());
  // The order is by file first and by rect name within a sheet, so "bottom" comes after "fine".
  // The sprites in the Set subfolder are absent: LoadAll does not descend into folders.
  EXPECT_EQ(names, (std::vector<std::string>{"bar", "fine", "bottom", "right", "top"}));

  // The list is empty in all three calls below, so only the flag tells a folder without sprites
  // from a path that leads to none.
  EXPECT_TRUE(Sprites::LoadAll("Tests/Sprites/Empty", &found).empty());
  EXPECT_TRUE(found);
  EXPECT_TRUE(Sprites::LoadAll("Tests/Sprites/Missing", &found).empty());
  EXPECT_FALSE(found);
  EXPECT_TRUE(Sprites::LoadAll("../Tests", &found).empty());
  EXPECT_FALSE(found);
}

TEST_F(RenderContentTest, BadPathsAndFilesAreRefusedWithAWarning) {
  fs::create_directories(scratch / "Broken");
  std::ofstream(scratch / "Broken" / "bad.png") << "not a picture";
  // Two paths that leave the content roots, one with nothing behind it, and one file that exists
  // but can't be decoded.
  for (const char* path : {"../content/Tests/Sprites/bar", "/etc/passwd", "Tests/Sprites/none", "Broken/bad"}) {
    SCOPED_TRACE(path);
    // Cleared in each round, so the warning has to come from this path and not from the one
    // before.
    warnings.clear();
    EXPECT_EQ(Sprites::Load(path), nullptr);
    EXPECT_FALSE(warnings.empty());
  }
}

TEST_F(RenderContentTest, ScreenshotIsAPngOfTheFrameThatLoadsBackAsASprite) {
  AddSprite(Solid(40, 40, Color::Red()), {-2, 0, 0});
  AddSprite(Solid(40, 40, Color(0, 0, 1)), {2, 0, 0});
  RunFrames(2);
  ASSERT_TRUE(SaveScreenshot(scratch / "Shots" / "frame.png"));
  auto shot = Sprites::Load("Shots/frame");  // the scratch root
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->texture()->width(), kSize);
  EXPECT_EQ(shot->texture()->height(), kSize);
  // Red on the left and blue on the right show that the saved picture is not mirrored. Both
  // samples lie on the middle row, so they say nothing about its vertical direction.
  EXPECT_EQ(shot->texture()->GetPixel32(Sx(-2), Sy(0)), wftest::kRed);
  EXPECT_EQ(shot->texture()->GetPixel32(Sx(2), Sy(0)), wftest::kBlue);
  EXPECT_EQ(shot->texture()->GetPixel32(5, 5), wftest::kBlack);
  EXPECT_FALSE(SaveScreenshot(scratch / "no" / "such" / "dir" / "x.png"));
}

TEST_F(RenderContentTest, HeadlessRunThatSkipsDrawingStillRendersForAPicture) {
  PresentationOptions o;
  o.width = 64;
  o.height = 48;
  o.renderEveryFrame = false;
  InstallPresentation(o);
  AddSprite(Solid(400, 400, Color(0, 1, 0)), {0, 0, 0});
  RunFrames(3);
  // The frames before were told not to draw, so the capture has to render the scene itself, at the
  // 64 × 48 set above. The square is 4 units wide and covers the middle pixel (32, 24).
  auto f = CaptureFrame();
  EXPECT_EQ(f.width, 64);
  EXPECT_EQ(f.height, 48);
  EXPECT_TRUE(PixelIs(f, 32, 24, wftest::kGreen));
}

TEST_F(RenderContentTest, TemplateFieldsBuildRenderersAndClonesShareCodeMadeSprites) {
  auto t = Templates::Parse(R"({"name": "thing", "components": [
      {"type": "SpriteRenderer", "sprite": "Tests/Sprites/bar", "color": [1, 0, 0, 1], "sortingOrder": 3,
       "flipX": true},
      {"type": "MeshRenderer", "vertices": [[0, 0], [1, 0], [0, 1]], "triangles": [0, 1, 2], "color": [0, 0, 1, 1]},
      {"type": "ParticleSystem", "startLifetime": [0.5, 2], "bursts": [[0, 5]], "loop": false,
       "playOnAwake": false, "simulationSpace": 1}]})");
  ASSERT_TRUE(t);
  GameObject* g = Instantiate(*t);
  ASSERT_TRUE(g);
  auto* sr = g->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(sr && sr->sprite);
  // Equal as the same cached sprite, so the template's path goes through the same cache as a
  // direct load.
  EXPECT_EQ(sr->sprite, Sprites::Load("Tests/Sprites/bar"));
  EXPECT_EQ(sr->color, Color::Red());
  EXPECT_EQ(sr->sortingOrder, 3);
  EXPECT_TRUE(sr->flipX);
  auto* mr = g->GetComponent<MeshRenderer>();
  ASSERT_TRUE(mr && mr->mesh);
  EXPECT_EQ(mr->mesh->triangles, (std::vector<int>{0, 1, 2}));
  auto* ps = g->GetComponent<ParticleSystem>();
  ASSERT_TRUE(ps);
  // The pair [0.5, 2] in the template is a range, and its upper end is the longest lifetime.
  EXPECT_FLOAT_EQ(ps->maxStartLifetime(), 2);
  EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
  ASSERT_EQ(ps->bursts.size(), 1u);
  // A burst is written as a time and a count: [0, 5] is five particles at time 0.
  EXPECT_EQ(ps->bursts[0].count, 5);
  EXPECT_FALSE(ps->isPlaying());

  // A sprite made in code (a painted copy) survives cloning as the same sprite.
  auto painted = Sprite::Create(Solid(8, 8, Color(0, 1, 0)));
  sr->sprite = painted;
  GameObject* copy = Instantiate(*g);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite, painted);
  // Three vertices show that the clone's mesh was filled; the next check shows that it is a
  // separate object, so replacing vertices in one leaves the other alone.
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->mesh->vertices.size(), 3u);
  EXPECT_NE(copy->GetComponent<MeshRenderer>()->mesh, mr->mesh);  // its own mesh
}

TEST_F(RenderContentTest, AnimatorPlaysFramesKeysAndTransitions) {
  auto* g = GameObject::Create("anim");
  auto* sr = g->AddComponent<SpriteRenderer>();
  auto* an = g->AddComponent<Animator>();
  auto set = Sprites::LoadAll("Tests/Sprites/Set");
  AnimationState walk;
  walk.name = "Walk";
  walk.frames = set;
  walk.fps = 10;
  an->AddState(walk);
  AnimationState bob;
  bob.name = "Bob";
  bob.loop = false;
  bob.next = "Walk";
  bob.animatePosition = true;
  // Each key is a time and a position: y goes from 0 to 2 within one second, which is also how
  // long this state lasts.
  bob.keys = {{0, {0, 0}}, {1, {0, 2}}};
  an->AddState(bob);
  // The fields are from, to, trigger, bool name and the value the bool must have. An empty name
  // leaves that condition out, and "Any" matches whichever state is playing.
  an->AddTransition({"Walk", "Bob", "jump", "", true});
  an->AddTransition({"Any", "Walk", "", "walking", true});

  an->Play("Walk");
  // Play shows the first frame at once, before any engine frame has run.
  EXPECT_EQ(sr->sprite, set[0]);
  RunSeconds(0.15);  // frame 1 at 10 frames per second
  EXPECT_EQ(sr->sprite, set[1]);
  // 0.35 seconds in all at 10 frames per second is frame 3, and 3 modulo the 3 sprites is 0.
  RunSeconds(0.2);   // wraps around to frame 0
  EXPECT_EQ(sr->sprite, set[0]);

  an->SetTrigger("jump");
  // A trigger is acted on in the next frame's update, not inside SetTrigger.
  RunFrames(1);
  EXPECT_EQ(an->currentState(), "Bob");
  RunSeconds(0.5);
  // Halfway through the second, y is halfway from 0 to 2. At 2 units per second the tolerance of
  // 0.05 allows for 25 milliseconds, room for the frame that started the state.
  EXPECT_NEAR(g->transform().localPosition().y, 1.0f, 0.05f);
  RunSeconds(0.6);  // a one-shot goes on to its next state
  EXPECT_EQ(an->currentState(), "Walk");
  an->Play("Bob");
  // Bob has only just started and would not end by itself for a second, so one frame later only
  // the "Any" transition can have led to Walk.
  an->SetBool("walking", true);
  RunFrames(1);
  EXPECT_EQ(an->currentState(), "Walk");
  warnings.clear();
  an->Play("Nope");
  // An unknown name leaves the current state playing and only warns.
  EXPECT_EQ(an->currentState(), "Walk");
  EXPECT_FALSE(warnings.empty());
}

}  // namespace
