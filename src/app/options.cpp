#include "app/options.h"

#include <charconv>

namespace wreckfall::app {

std::string UsageText() {
  return "usage: wreckfall [options]\n"
         "  --help               show this help\n"
         "  --version            print the version\n"
         "  --headless           run without a window on a virtual clock\n"
         "  --seed N             seed of the random source (default 1)\n"
         "  --data-dir DIR       where the save file lives\n"
         "  --content DIR        content folder to load from\n"
         "  --scene NAME         scene to start in\n"
         "  --frames N           stop after N frames\n"
         "  --script FILE        run a scripted session (headless) and print its result as JSON\n"
         "  --screenshot FILE    write the last frame as a PNG\n"
         "  --size WxH           window or offscreen size (default 1280x720)\n";
}

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) { error = a + " needs a value"; return false; }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.seed)) { error = "--seed needs a whole number, got '" + v + "'"; return std::nullopt; }
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number >= 0, got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      auto x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
          o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192) {
        error = "--size needs WIDTHxHEIGHT (64..8192), got '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
    else if (a == "--content") { if (!value(o.contentDir)) return std::nullopt; }
    else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
    else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
    else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
    else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace wreckfall::app
