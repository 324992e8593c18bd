// Scripts that must be refused unread, and steps whose failure must not be reported as success.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/script_driver.h"
#include "script_session.h"

namespace {

}  // namespace

TEST(ScriptFailures, OversizedOrOverNestedScriptsAreRefusedBeforeParsing) {
  struct Case {
    std::string script;
    const char* needle;
  };
  // The text stops inside an open string, and the first case fills it with as many spaces as the
  // limit, so the whole script is over it. It is still valid JSON, so nothing but its size can
  // refuse it. In the second case 600 brackets inside one object pass the 512 levels.
  const std::string steps = R"({"steps": [{"action": "wait", "seconds": 1}], "pad": ")";
  const Case cases[] = {
      {steps + std::string(wreckfall::app::kMaxScriptBytes, ' ') + "\"}", "the script is larger than 4 MB"},
      {R"({"steps": [], "x": )" + std::string(600, '[') + std::string(600, ']') + "}",
       "the script nests deeper than 512 levels"},
  };
  for (const Case& c : cases) {
    wftest::ScriptOutcome o = wftest::RunScriptSession(c.script);
    EXPECT_EQ(o.rc, 2);
    EXPECT_NE(o.err.find(c.needle), std::string::npos) << o.err.substr(0, 200);
    EXPECT_TRUE(o.result.is_null());
  }
  // A file that never ends is read no further than the limit.
  wreckfall::app::ScriptOptions o;
  o.inMemoryStore = true;
  EXPECT_EQ(wreckfall::app::RunScript("/dev/zero", o), 2);
}

TEST(ScriptFailures, RefusedGoldFailsTheStepWithTheReason) {
  // Two billion fit in the balance; the third billion would pass the largest one and is refused.
  wftest::ScriptOutcome o = wftest::RunScriptSession(R"({"steps": [
    {"action": "earn_gold", "amount": 1000000000},
    {"action": "earn_gold", "amount": 1000000000},
    {"action": "earn_gold", "amount": 1000000000}]})");
  EXPECT_EQ(o.rc, 1);
  EXPECT_EQ(o.err.find("step 1"), std::string::npos) << o.err;
  EXPECT_EQ(o.err.find("step 2"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("step 3: earn_gold: the wallet refused 1000000000 gold: the balance of"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("would pass the largest balance"), std::string::npos) << o.err;
  ASSERT_TRUE(o.result.is_object());
  // The balance is read as 64 bits so a value past the 32-bit range would show as it is. It must
  // hold both accepted billions and stay below 2147483648, one more than the largest 32-bit signed
  // integer.
  EXPECT_GE(o.result["gold"].get<int64_t>(), 2000000000);
  EXPECT_LT(o.result["gold"].get<int64_t>(), 2147483648);
}

// On Linux /dev/full opens like a normal file and writing to it then fails with no space left, so
// the step must look at the result of the write and not just of the open.
TEST(ScriptFailures, ScreenshotToAFullDiskFailsTheStep) {
  wftest::ScriptOutcome o = wftest::RunScriptSession(R"({"steps": [
    {"action": "load_scene", "name": "PlayingScene"},
    {"action": "screenshot", "file": "/dev/full"}]})");
  EXPECT_EQ(o.rc, 1);
  EXPECT_NE(o.err.find("step 2: could not write \"/dev/full\""), std::string::npos) << o.err;
  EXPECT_TRUE(o.result.is_object()) << "the result is still printed";
}

TEST(ScriptFailures, IdsFromTheScriptAreEchoedEscapedAndCapped) {
  struct Case {
    std::string script;
    std::string needle;
  };
  // 1 << 20 is 1048576 bytes, under the 4 MB script limit, so the id gets as far as the lookup.
  // The message may then hold its first 80 characters and its size.
  const std::string huge(1 << 20, 'h');
  const Case cases[] = {
      {"{\"steps\": [{\"action\": \"fly\\u0000\\u001b[2J\\nnow\"}]}",
       "step 1 (fly\\x00\\x1b[2J\\nnow): unknown action \"fly\\x00\\x1b[2J\\nnow\""},
      {"{\"steps\": [{\"action\": \"choose\", \"vehicle\": \"" + huge + "\"}]}",
       "unknown vehicle id \"" + std::string(80, 'h') + "\"\xe2\x80\xa6 (1048576 bytes)"},
      {R"({"steps": [{"action": "load_scene", "name": "PlayingScene"}, {"action": "press", "widget": "bt\u001b[0m"}]})",
       "no active widget \"bt\\x1b[0m\" on screen"},
  };
  for (const Case& c : cases) {
    wftest::ScriptOutcome o = wftest::RunScriptSession(c.script);
    EXPECT_NE(o.rc, 0);
    EXPECT_NE(o.err.find(c.needle), std::string::npos) << o.err.substr(0, 300);
    // A raw escape byte could be obeyed by the terminal that shows the message, so it must appear
    // as the text \x1b.
    EXPECT_EQ(o.err.find('\x1b'), std::string::npos);
    EXPECT_LT(o.err.size(), 4000u);
  }
}
