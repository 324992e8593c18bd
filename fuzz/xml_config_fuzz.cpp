// Fuzzes the XML configuration through the configuration classes: the input becomes, in turn, the
// "currency_default_values", "scene_config" and "ad_config" resource of a scratch content folder, and
// every value is read. Defaults must stay sound: no negative currency default, no blank scene name.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "framework/configuration/ad_configuration.h"
#include "framework/configuration/product_configuration.h"
#include "framework/configuration/scene_configuration.h"

namespace fs = std::filesystem;

namespace {
const fs::path& Root() {
  static const fs::path root = [] {
    fs::path p = fs::temp_directory_path() / ("wf-xml-fuzz-" + std::to_string(getpid()));
    fs::create_directories(p);
    // The shipped product table names the currencies whose defaults the XML gives.
    fs::copy_file(fs::path(WF_DEFAULT_CONTENT_DIR) / "game_products.csv", p / "game_products.csv",
                  fs::copy_options::overwrite_existing);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return p;
  }();
  return root;
}
void Write(const char* name, std::string_view text) {
  std::ofstream(Root() / name, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Vorlo::Configuration;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const char* names[] = {"currency_default_values.xml", "scene_config.xml", "ad_config.xml"};
  for (const char* name : names) {
    std::error_code ec;
    for (const char* other : names) fs::remove(Root() / other, ec);
    Write(name, text);
    engine::Resources::SetRoots({Root()});
    engine::Resources::ClearCache();
    engine::ProcessState::ResetAll();
    for (const auto& [currency, value] : ProductConfiguration::currencies())
      if (value < 0 || currency.empty()) std::abort();
    if (SceneConfiguration::Str_HomeSceneName().empty()) std::abort();
    (void)SceneConfiguration::Str_RateUsPrefabResourcePath();
    (void)AdConfiguration::MaxSdkKey();
    for (int n = 0; n < 2; ++n)
      for (int t = 0; t < 4; ++t)
        (void)AdConfiguration::GetAdIDs(static_cast<Vorlo::MediationNetwork>(n), static_cast<Vorlo::AdsType>(t));
    (void)AdConfiguration::afterRewardedAdCoolDown();
  }
  return 0;
}
