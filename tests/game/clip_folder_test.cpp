// Where clips go: the user's pictures folder as the desktop names it, a "Wreckfall" folder in it, and a
// file named by the time it was saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "clips/clip_settings.h"
#include "engine/platform/pictures_folder.h"

namespace {

// The text is a whole settings file, not one line of it, so a case can hold comments, other
// entries or the same entry twice.
struct EntryCase {
  const char* text;
  const char* want;  // "" for no usable entry
};

// The parser is given the text and the home folder as arguments, so these cases touch neither the
// disk nor the environment.
TEST(ClipFolderEntry, ReadsTheDesktopsOwnFile) {
  const std::filesystem::path home = "/home/ana";
  // Paths compare part by part, so the expected /home/ana/Fotos for "$HOME/a/../Fotos" also
  // requires the ".." to be folded away.
  const EntryCase cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ana/Pictures"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
       "/home/ana/Bilder"},
      {"XDG_PICTURES_DIR=\"/media/photos/my \\\"best\\\"\"", "/media/photos/my \"best\""},
      {"  XDG_PICTURES_DIR=\"$HOME/a/../Fotos\"", "/home/ana/Fotos"},
      {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"", "/home/ana/New"},  // the last wins
      {"XDG_PICTURES_DIR=\"Pictures\"", ""},         // relative: not allowed
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", ""},      // not $HOME
      {"XDG_PICTURES_DIR=$HOME/Pictures", ""},       // must be quoted
      {"XDG_PICTURES_DIR=\"$HOME/Pictures", ""},     // unclosed
      {"#XDG_PICTURES_DIR=\"$HOME/Pictures\"", ""},  // a comment
      {"", ""},
  };
  for (const EntryCase& c : cases)
    EXPECT_EQ(engine::PicturesEntry(c.text, home), std::filesystem::path(c.want)) << c.text;
}

// Sets environment variables for one test and puts them back.
class ClipFolder : public ::testing::Test {
 protected:
  // Setting nullopt removes the variable. The old value is copied into a string first, because the
  // pointer from getenv may not survive the setenv that follows.
  void Set(const char* name, const std::optional<std::string>& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  void SetUp() override {
    home = std::filesystem::temp_directory_path() /
           ("wf_clip_home_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / ".config");
    // From here on the machine's own desktop settings cannot reach a test: home is the scratch
    // folder, and both XDG variables are unset until a test sets them.
    Set("HOME", home.string());
    Set("XDG_CONFIG_HOME", std::nullopt);
    Set("XDG_PICTURES_DIR", std::nullopt);
  }
  void TearDown() override {
    // Undone newest first, because a name may be set twice. NoHomeNoPicturesFolder records the
    // real HOME, then the scratch one; restoring in recorded order would leave HOME at the deleted
    // scratch folder.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
      else unsetenv(it->first.c_str());
    }
    // The C library keeps the zone it last read, so restoring TZ alone could leave later tests on
    // UTC.
    tzset();
    std::filesystem::remove_all(home);
  }
  std::filesystem::path home;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ClipFolder, PicturesFolderPrefersTheFileThenTheVariableThenPictures) {
  // Nothing has created this folder, so the fallback is named whether or not it exists.
  EXPECT_EQ(engine::PicturesFolder(), home / "Pictures");
  EXPECT_EQ(Wreckfall::Clips::DefaultClipFolder(), home / "Pictures" / "Wreckfall");
  Set("XDG_PICTURES_DIR", "/srv/shots");
  EXPECT_EQ(engine::PicturesFolder(), std::filesystem::path("/srv/shots"));
  // The unnamed stream closes at the end of the statement, so the text is on disk before the next
  // call reads it. The variable still says /srv/shots, which shows that the file wins.
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Images\"\n";
  EXPECT_EQ(engine::PicturesFolder(), home / "Images");
  // XDG_CONFIG_HOME moves the file.
  std::filesystem::create_directories(home / "conf");
  std::ofstream(home / "conf" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/elsewhere\"\n";
  // The earlier file in .config still names Images, so this result can only come from the moved
  // one.
  Set("XDG_CONFIG_HOME", (home / "conf").string());
  EXPECT_EQ(Wreckfall::Clips::DefaultClipFolder(), std::filesystem::path("/srv/elsewhere/Wreckfall"));
}

TEST_F(ClipFolder, NoHomeNoPicturesFolder) {
  Set("HOME", std::nullopt);
  EXPECT_TRUE(engine::PicturesFolder().empty());
  // Without a pictures folder the result must stay empty; a bare "Wreckfall" would be a path
  // relative to the working directory.
  EXPECT_TRUE(Wreckfall::Clips::DefaultClipFolder().empty());
}

TEST_F(ClipFolder, ClipNamesCarryTheLocalTimeAndNeverReplaceAClip) {
  // The name uses local time, so the zone is fixed to make the expected text the same on every
  // machine.
  Set("TZ", "UTC");
  tzset();
  const std::time_t when = 1798194061;  // 2026-12-25 10:21:01 UTC
  const auto folder = home / "clips";
  std::filesystem::create_directories(folder);
  const auto first = Wreckfall::Clips::NewClipPath(folder, when);
  EXPECT_EQ(first, folder / "Wreckfall_2026-12-25_10-21-01.gif");
  // The test takes the name itself, then asks again for the same second: the suffix starts at _2,
  // and moves to _3 once that is taken too.
  std::ofstream(first) << "taken";
  EXPECT_EQ(Wreckfall::Clips::NewClipPath(folder, when), folder / "Wreckfall_2026-12-25_10-21-01_2.gif");
  std::ofstream(folder / "Wreckfall_2026-12-25_10-21-01_2.gif") << "taken";
  EXPECT_EQ(Wreckfall::Clips::NewClipPath(folder, when), folder / "Wreckfall_2026-12-25_10-21-01_3.gif");
}

}  // namespace
