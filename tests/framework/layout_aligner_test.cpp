// UIAligner: every variable, the result groups, blank, bad and NaN expressions, and when it aligns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/ui/ui_aligner.h"
#include "layout_fixture.h"

namespace {

using engine::Vec2;

// Most cases use order -1, which aligns while MakeAligned is still running, so the result can be
// read without a frame. Higher orders need RunFrames.
class AlignerTest : public wftest::LayoutTest {
 protected:
  // A 1280 × 720 canvas; "Parent" 400 × 300 (with the 200 × 100 sprite unless told otherwise); "Target"
  // 100 × 50 at (5, 6) with the same sprite and an aligner with these fields.
  engine::GameObject* MakeAligned(const std::string& alignerFields, bool parentSprite = true) {
    // The sprite decides whether dw and dh have a value: without one there is no shape to fit into
    // the parent, and both give NaN.
    std::string parentImage = parentSprite ? R"({"type": "Image", "sprite": "Art/wide"})" : R"({"type": "Image"})";
    // The screen and the reference resolution are both 1280 × 720, so the scale is 1 and a canvas
    // unit equals a pixel. The expected numbers depend on this.
    engine::GameObject* canvas = Make(R"({"name": "Canvas", "components": [{"type": "Canvas"},
      {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
      "children": [{"name": "Parent", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 300]}, )" + parentImage + R"(],
        "children": [{"name": "Target", "components": [
          {"type": "RectTransform", "anchoredPosition": [5, 6], "sizeDelta": [100, 50]},
          {"type": "Image", "sprite": "Art/wide"},
          {"type": "UIAligner", )" + alignerFields + R"(}]}]}]})");
    // Lays the canvas out without advancing a frame, so a test can tell what is done at creation
    // from what waits for the frame loop.
    engine::UI::UpdateLayout();
    // Null is passed on when the JSON could not be turned into an object.
    return canvas ? canvas->FindChild("Target") : nullptr;
  }
  static engine::RectTransform* Rect(engine::GameObject* g) { return g->GetComponent<engine::RectTransform>(); }
};

// The fields are pasted into the aligner's JSON as they stand. Position and size give the full
// expected result, so parts no expression touches repeat the starting values (5, 6) and 100 × 50.
struct ExpressionCase {
  const char* fields;
  Vec2 position, size;
};

// Traced: pw / 2 = 400 / 2 = 200 and ph - 10 = 290; cw * 0.25 = 320 and ch / 4 = 180; sw + 1 = 201
// and sh * 2 = 200; (pw - cw) / 10 = (400 - 1280) / 10 = -88.
TEST_F(AlignerTest, EachVariableLandsInItsGroup) {
  // Parent 400 × 300, canvas 1280 × 720, own sprite 200 × 100 px; the parent's 2:1 sprite fitted in
  // 400 × 300 is 400 × 200.
  const ExpressionCase cases[] = {
      {R"("order": -1, "posX": "pw / 2", "posY": "ph - 10")", {200, 290}, {100, 50}},
      {R"("order": -1, "width": "cw * 0.25", "height": "ch / 4")", {5, 6}, {320, 180}},
      {R"("order": -1, "width": "sw + 1", "height": "sh * 2")", {5, 6}, {201, 200}},
      {R"("order": -1, "width": "dw", "height": "dh")", {5, 6}, {400, 200}},
      {R"("order": -1, "posX": "(pw - cw) / 10")", {-88, 6}, {100, 50}},  // posY blank: kept
      {R"("order": -1, "height": "-ph")", {5, 6}, {100, -300}},            // a negative is a number too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    engine::GameObject* target = MakeAligned(c.fields);
    ASSERT_NE(target, nullptr);
    EXPECT_NEAR(Rect(target)->anchoredPosition.x, c.position.x, 1e-3);
    EXPECT_NEAR(Rect(target)->anchoredPosition.y, c.position.y, 1e-3);
    EXPECT_NEAR(Rect(target)->sizeDelta.x, c.size.x, 1e-3);
    EXPECT_NEAR(Rect(target)->sizeDelta.y, c.size.y, 1e-3);
    // Removes the whole canvas, not just the target, and runs a frame so that the next case starts
    // without it.
    engine::Destroy(target->transform().root()->gameObject());
    RunFrames(1);
  }
  // Nothing was cleared between the cases, so this covers them all: neither a blank field nor a
  // negative result counts as a failure.
  EXPECT_TRUE(warnings.empty());
}

// Edges are given as insets. Left is 400 / 40 = 10 and goes into offsetMin unchanged; right is 300
// / 10 = 30 and must become -30 in offsetMax, because moving that edge inwards means a smaller
// coordinate. Bottom and top pair up in the same way.
TEST_F(AlignerTest, EdgesSetTheCornerOffsetsRightAndTopNegated) {
  engine::GameObject* target = MakeAligned(R"("order": -1, "left": "pw / 40", "bottom": "20",
                                              "right": "ph / 10", "top": "40")");
  EXPECT_NEAR(Rect(target)->offsetMin().x, 10, 1e-3);
  EXPECT_NEAR(Rect(target)->offsetMin().y, 20, 1e-3);
  EXPECT_NEAR(Rect(target)->offsetMax().x, -30, 1e-3);
  EXPECT_NEAR(Rect(target)->offsetMax().y, -40, 1e-3);
}

TEST_F(AlignerTest, BlankBadAndNaNExpressionsKeepTheLayoutAndTheAlignerStillGoes) {
  struct Case {
    const char* fields;
    bool parentSprite;
    // The expected count for one case; the bare name warnings in the loop is the fixture's own
    // list.
    size_t warnings;
  } cases[] = {
      {R"("order": -1)", true, 0},                                         // all eight blank
      {R"("order": -1, "width": "   ", "top": "")", true, 0},              // white space is blank
      {R"("order": -1, "width": "pw +* 2", "height": "(ph")", true, 1},    // two bad ones: one warning
      {R"("order": -1, "width": "dw", "height": "dh")", false, 1},         // no parent sprite: NaN
      {R"("order": -1, "posX": "1 / 0")", true, 1},                        // infinite
      {R"("order": -1, "width": "unknown * 2")", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    // Must come before MakeAligned, since an aligner of order -1 evaluates its expressions, and
    // warns, during creation.
    warnings.clear();
    engine::GameObject* target = MakeAligned(c.fields, c.parentSprite);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Rect(target)->anchoredPosition, (Vec2{5, 6}));
    EXPECT_EQ(Rect(target)->sizeDelta, (Vec2{100, 50}));
    EXPECT_FALSE(std::isnan(Rect(target)->offsetMin().x));
    EXPECT_EQ(warnings.size(), c.warnings);
    // A failed expression must not keep the component alive: after one frame it has removed
    // itself, just as after a success.
    RunFrames(1);
    EXPECT_EQ(target->GetComponent<Vorlo::UIAligner>(), nullptr) << "an aligner aligns once";
    engine::Destroy(target->transform().root()->gameObject());
    RunFrames(1);
  }
}

TEST_F(AlignerTest, ABadExpressionBesideAGoodOneKeepsOnlyItsOwnValue) {
  // Here pw / 4 is 100, the width the target already has, so this pair mainly shows the height
  // surviving. The second target uses pw / 2 = 200 to show that the good expression is really
  // applied beside the bad one.
  engine::GameObject* target = MakeAligned(R"("order": -1, "width": "pw / 4", "height": "ph ** 2")");
  EXPECT_EQ(Rect(target)->sizeDelta, (Vec2{100, 50}));
  target = MakeAligned(R"("order": -1, "width": "pw / 2", "height": "dh * 0 + NaN")");
  EXPECT_EQ(Rect(target)->sizeDelta, (Vec2{200, 50}));
}

// An order of -1 aligns at creation, 0 in the first frame, and 3 some frames later. The last case
// only brackets the moment: not yet after 2 frames, done after 2 + 4 = 6.
TEST_F(AlignerTest, OrderChoosesWhenItAligns) {
  engine::GameObject* atCreation = MakeAligned(R"("order": -1, "width": "pw")");
  EXPECT_EQ(Rect(atCreation)->sizeDelta.x, 400) << "aligned before its first frame";

  engine::GameObject* firstFrame = MakeAligned(R"("order": 0, "width": "pw")");
  // The layout pass inside MakeAligned has already run, so the width of 100 shows that order 0
  // really waits for a frame.
  EXPECT_EQ(Rect(firstFrame)->sizeDelta.x, 100);
  RunFrames(1);
  EXPECT_EQ(Rect(firstFrame)->sizeDelta.x, 400);

  engine::GameObject* later = MakeAligned(R"("order": 3, "width": "pw")");
  RunFrames(2);
  EXPECT_EQ(Rect(later)->sizeDelta.x, 100);
  RunFrames(4);
  EXPECT_EQ(Rect(later)->sizeDelta.x, 400);
  EXPECT_EQ(later->GetComponent<Vorlo::UIAligner>(), nullptr);
}

TEST_F(AlignerTest, StringParametersReproduceTheLayoutAsCanvasFractions) {
  // No frame runs in this test, so the order of 5 keeps the component in place and Align happens
  // only when called by hand.
  engine::GameObject* target = MakeAligned(R"("order": 5)");
  auto* aligner = target->GetComponent<Vorlo::UIAligner>();
  aligner->SetStringParameters();
  // 100 / 1280 is exactly 5 / 64, so its decimal text is short and can be compared literally. 50 /
  // 720 has no finite decimal, which is why the restored layout is checked with a tolerance.
  EXPECT_EQ(aligner->width, "(cw) * (0.078125)");  // 100 / 1280
  // The rectangle is spoilt on purpose, so the old values can only come back through the generated
  // strings.
  Rect(target)->sizeDelta = {1, 1};
  Rect(target)->anchoredPosition = {0, 0};
  aligner->Align();
  EXPECT_NEAR(Rect(target)->sizeDelta.x, 100, 1e-3);
  EXPECT_NEAR(Rect(target)->sizeDelta.y, 50, 1e-3);
  EXPECT_NEAR(Rect(target)->anchoredPosition.x, 5, 1e-3);
  EXPECT_NEAR(Rect(target)->anchoredPosition.y, 6, 1e-3);
  aligner->ClearStringParameters();
  EXPECT_TRUE(aligner->posX.empty() && aligner->top.empty());
}

}  // namespace
