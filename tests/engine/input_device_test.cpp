// Device services around input: focus changes, opening web pages, the clock, the screen.
#include <gtest/gtest.h>

#include "engine/platform/device.h"
#include "engine/platform/presentation.h"
#include "engine/platform/screen.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

class DeviceTest : public wftest::EngineTest {
 protected:
  void AfterInit() override { InstallPresentation({}); }
};

TEST_F(DeviceTest, FocusChangesArriveInTheInputPhaseOncePerChange) {
  std::vector<bool> seen;
  Device::focusChanged().Add([&](bool gained) { seen.push_back(gained); });
  Device::InjectFocusChange(false);
  Device::InjectFocusChange(false);  // no change the second time
  // Injected changes wait for the next frame, so the listener has heard nothing yet. Of the two
  // equal injections only one may reach it.
  EXPECT_TRUE(seen.empty());
  RunFrames(1);
  Device::InjectFocusChange(true);
  RunFrames(1);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Device::hasFocus());
}

TEST_F(DeviceTest, OnlyPlainWebAddressesAreOpened) {
  struct Case { const char* url; bool opened; };
  // An address needs an http or https scheme in either case, a host that is not empty, and no
  // space or line break. The URL with three slashes fails because its host is empty.
  const Case cases[] = {
      {"https://example.org/app?id=wreckfall", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n", false},
      {"market://details?id=x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Warnings pile up across cases, so each round starts from none; a refused address must warn
    // and an opened one must not.
    warnings.clear();
    EXPECT_EQ(Device::OpenURL(c.url), c.opened);
    EXPECT_EQ(warnings.empty(), c.opened);
    if (c.opened) {
      EXPECT_EQ(Device::lastOpenedURL(), c.url);
    }
  }
}

TEST_F(DeviceTest, ClockScreenAndSleep) {
  int64_t now = Device::UtcNowMillis();
  EXPECT_GT(now, 1600000000000);  // after 2020
  Device::SetUtcOverride(42);
  EXPECT_EQ(Device::UtcNowMillis(), 42);
  Device::SetUtcOverride(std::nullopt);
  // Clearing the override brings the real clock back. Equality is allowed because both readings
  // can fall within the same millisecond.
  EXPECT_GE(Device::UtcNowMillis(), now);

  EXPECT_EQ(Screen::width(), 1280);
  EXPECT_EQ(Screen::height(), 720);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1280, 720}));
  Screen::SetResolution(640, 1136);
  EXPECT_EQ(Screen::width(), 640);
  // The captured picture has the new height too, so the change reaches what is drawn and not only
  // the reported size.
  EXPECT_EQ(CaptureFrame().height, 1136);
  Device::SetNeverSleep(true);
  EXPECT_TRUE(Device::neverSleep());
  EXPECT_FALSE(Device::isMobile());
}

}  // namespace
