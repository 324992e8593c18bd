// Content packs over the shipped content: a folder pack overrides a file, a zip pack adds one, and packs
// that break the content or reach outside it are refused with their problems while the game starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/bootstrap.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

uint32_t Crc32(const std::string& s) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}
// A zip of stored (uncompressed) files: enough for a pack.
void WriteZip(const fs::path& p, const std::vector<std::pair<std::string, std::string>>& files) {
  std::string out, central;
  auto u16 = [](std::string& s, uint16_t v) { s += char(v & 255); s += char(v >> 8); };
  auto u32 = [&](std::string& s, uint32_t v) { u16(s, uint16_t(v & 0xFFFF)); u16(s, uint16_t(v >> 16)); };
  for (auto& [name, data] : files) {
    uint32_t offset = uint32_t(out.size()), crc = Crc32(data), size = uint32_t(data.size());
    u32(out, 0x04034b50); u16(out, 20); u16(out, 0); u16(out, 0); u16(out, 0); u16(out, 0x21);
    u32(out, crc); u32(out, size); u32(out, size); u16(out, uint16_t(name.size())); u16(out, 0);
    out += name + data;
    u32(central, 0x02014b50); u16(central, 20); u16(central, 20); u16(central, 0); u16(central, 0);
    u16(central, 0); u16(central, 0x21); u32(central, crc); u32(central, size); u32(central, size);
    u16(central, uint16_t(name.size())); u16(central, 0); u16(central, 0); u16(central, 0); u16(central, 0);
    u32(central, 0); u32(central, offset);
    central += name;
  }
  uint32_t at = uint32_t(out.size());
  out += central;
  u32(out, 0x06054b50); u16(out, 0); u16(out, 0); u16(out, uint16_t(files.size())); u16(out, uint16_t(files.size()));
  u32(out, uint32_t(central.size())); u32(out, at); u16(out, 0);
  Write(p, out);
}

TEST(ContentPacks, OverrideAndAddWhileBrokenAndEscapingPacksAreRefused) {
  fs::path data = fs::temp_directory_path() / ("wf_packs_" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::path packs = data / "packs";
  // a_override: a folder pack replacing a shipped file.
  Write(packs / "a_override" / "game_products.csv", "name,p gold,p rv,r inventory_key,r gold,note\n");
  // b_added.zip: a zip pack adding a file and a template.
  WriteZip(packs / "b_added.zip",
           {{"Packs/hello.txt", "hello from a zip"},
            {"Packs/Crate.json", R"({"name": "Crate", "components": [{"type": "SpriteRenderer", "sprite": "Packs/none"}]})"}});
  // c_broken: a template with an unknown component type. (The zip's template above is broken too.)
  Write(packs / "c_broken" / "Packs" / "Bad.json", R"({"name": "Bad", "components": [{"type": "NoSuchThing"}]})");
  // d_escape: a resource path that leaves the content, and a link to a file outside it.
  Write(packs / "d_escape" / "Packs" / "Sneaky.json",
        R"({"name": "Sneaky", "components": [{"type": "SpriteRenderer", "sprite": "../../../etc/passwd"}]})");
  Write(data / "secret.txt", "outside");
  fs::create_symlink(data / "secret.txt", packs / "d_escape" / "Packs" / "secret.txt");
  // e_good.zip: a clean zip pack.
  WriteZip(packs / "e_good.zip", {{"Packs/welcome.txt", "welcome"}});

  std::vector<std::string> warnings;
  engine::Log::SetSink([&](engine::LogLevel l, std::string_view m) {
    if (l == engine::LogLevel::Warning) warnings.emplace_back(m);
  });
  wreckfall::app::BootOptions bo;
  bo.inMemoryStore = false;
  bo.dataDir = data;
  wreckfall::app::BootGame(bo);

  auto overridden = engine::Resources::LoadText("game_products");
  ASSERT_TRUE(overridden.has_value());
  EXPECT_EQ(*overridden, "name,p gold,p rv,r inventory_key,r gold,note\n") << "the folder pack's file wins";
  EXPECT_EQ(engine::Resources::LoadText("Packs/welcome").value_or(""), "welcome") << "the zip pack's file is added";
  EXPECT_FALSE(engine::Resources::LoadText("Packs/hello").has_value()) << "a broken zip pack is not mounted";
  EXPECT_FALSE(engine::Resources::LoadText("Packs/Bad").has_value());
  EXPECT_FALSE(engine::Resources::LoadText("Packs/Sneaky").has_value());
  EXPECT_FALSE(engine::Resources::LoadText("Packs/secret").has_value());

  auto logged = [&](const std::string& needle) {
    for (auto& w : warnings)
      if (w.find(needle) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("content pack 'b_added.zip' refused"));
  EXPECT_TRUE(logged("Packs/Crate.json: /components/0/sprite: names no sprite: 'Packs/none'"));
  EXPECT_TRUE(logged("content pack 'c_broken' refused"));
  EXPECT_TRUE(logged("Packs/Bad.json: /components/0/type: unknown component type 'NoSuchThing'"));
  EXPECT_TRUE(logged("content pack 'd_escape' refused"));
  EXPECT_TRUE(logged("'../../../etc/passwd' leaves the content folders"));
  EXPECT_TRUE(logged("Packs/secret.txt: a symbolic link"));
  EXPECT_FALSE(logged("content pack 'a_override' refused"));
  EXPECT_FALSE(logged("content pack 'e_good.zip' refused"));

  // The game starts on the shipped content with the good packs.
  EXPECT_TRUE(engine::SceneManager::LoadScene("HomeScene"));
  engine::Engine::Get().RunFrames(5);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "HomeScene");
  wreckfall::app::ShutdownGame();
  engine::Log::SetSink(nullptr);
  fs::remove_all(data);
}

}  // namespace
