/*
 * Turns the command line into an Options value, or into a message for the user. CLI11 handles the
 * shape of the line, while numbers, sizes and folder names are taken as plain strings and checked
 * afterwards, so that their messages can be worded here. Both kinds of failure end the same way:
 * an empty result with error set.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>

namespace wreckfall::app {

// An option added to ParseOptions must be added here by hand, since CLI11's own help is switched
// off.
std::string UsageText() {
  return "usage: wreckfall [options]\n"
         "  --help               show this help\n"
         "  --version            print the version\n"
         "  --headless           run without a window on a virtual clock\n"
         "  --seed N             seed of the random source (default 1)\n"
         "  --data-dir DIR       where the save file lives\n"
         "  --cache-dir DIR      where drawn pictures are kept between launches (default: the user's\n"
         "                       cache folder, or DIR/cache under --data-dir)\n"
         "  --content DIR        content folder to load from\n"
         "  --scene NAME         scene to start in\n"
         "  --frames N           stop after N frames\n"
         "  --script FILE        run a scripted session (headless) and print its result as JSON\n"
         "  --screenshot FILE    write the last frame as a PNG\n"
         "  --replay FILE        play a recorded run (headless: to its end, printing its state hash)\n"
         "  --clip OUT.gif       with --replay: film the run's crash into an animated GIF (.webp: WebP),\n"
         "                       headless\n"
         "  --size WxH           window or offscreen size (default 1280x720)\n"
         "  --check-content      check the content folder (with --content DIR: that one) and exit:\n"
         "                       0 clean, 1 problems found (one line each), 2 bad usage\n"
         "  --fullscreen         start the window full screen\n"
         "  --verbose            print the framework's info and verbose lines\n";
}

namespace {
// The whole string must be used up: "12" parses, while "12x", "+12", " 12" and an empty string
// fail, as does a number too large for T. An unsigned T refuses a minus sign.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Our own messages for values; CLI11 reports what it finds wrong with the shape of the line.
struct BadValue {
  std::string message;
};
}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  CLI::App cli("Wreckfall", "wreckfall");
  cli.set_help_flag();  // the help text is ours (UsageText)
  cli.allow_windows_style_options(false);
  // Kept as text so that ParseNumber, not CLI11, judges them.
  std::string seed, frames, size;
  cli.add_flag("-h,--help", o.help);
  cli.add_flag("--version", o.version);
  cli.add_flag("--headless", o.headless);
  cli.add_flag("--check-content", o.checkContent);
  cli.add_flag("--fullscreen", o.fullscreen);
  cli.add_flag("--verbose", o.verbose);
  CLI::Option* seedOpt = cli.add_option("--seed", seed);
  CLI::Option* framesOpt = cli.add_option("--frames", frames);
  CLI::Option* sizeOpt = cli.add_option("--size", size);
  CLI::Option* contentOpt = cli.add_option("--content", o.contentDir);
  CLI::Option* scriptOpt = cli.add_option("--script", o.script);
  CLI::Option* replayOpt = cli.add_option("--replay", o.replay);
  CLI::Option* clipOpt = cli.add_option("--clip", o.clip);
  cli.add_option("--data-dir", o.dataDir);
  cli.add_option("--cache-dir", o.cacheDir);
  cli.add_option("--screenshot", o.screenshot);
  cli.add_option("--scene", o.scene);
  // An option given twice keeps its last value: --seed 1 --seed 2 gives 2. The loop reaches only
  // options already added, so a new one belongs above it.
  for (CLI::Option* opt : cli.get_options()) opt->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  // CLI11 wants the arguments last-first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
    // Returned before the value checks, so --help still works beside a bad --size.
    if (o.help || o.version) return o;
    // An option converts to true when it was on the line, which tells a missing one from one given
    // an empty value.
    if (*seedOpt) {
      if (!ParseNumber(seed, o.seed)) throw BadValue{"--seed needs a whole number, got '" + seed + "'"};
      o.seedGiven = true;
    }
    // A negative number parses as an int, so it needs its own test; -1 stays reserved for no
    // --frames.
    if (*framesOpt && (!ParseNumber(frames, o.frames) || o.frames < 0))
      throw BadValue{"--frames needs a whole number >= 0, got '" + frames + "'"};
    if (*sizeOpt) {
      // "1280x720" splits at the first x into 1280 and 720. In "1280x720x2" the second half is
      // "720x2", which ParseNumber refuses.
      auto x = size.find('x');
      if (x == std::string::npos || !ParseNumber(size.substr(0, x), o.width) ||
          !ParseNumber(size.substr(x + 1), o.height) || o.width < 64 || o.height < 64 || o.width > 8192 ||
          o.height > 8192)
        throw BadValue{"--size needs WIDTHxHEIGHT (64..8192), got '" + size + "'"};
    }
    if (*contentOpt) {
      std::error_code ec;
      // An error from the file system counts as no folder.
      if (o.contentDir.empty() || !std::filesystem::is_directory(o.contentDir, ec))
        throw BadValue{"--content needs a content folder, '" + o.contentDir + "' is not one"};
    }
    if (*scriptOpt && o.script.empty()) throw BadValue{"--script needs a file name, got an empty one"};
    if (*replayOpt && o.replay.empty()) throw BadValue{"--replay needs a file name, got an empty one"};
    if (*clipOpt && o.clip.empty()) throw BadValue{"--clip needs a file name, got an empty one"};
    if (*clipOpt && !*replayOpt) throw BadValue{"--clip films a replay: give it --replay FILE"};
    // A clip is drawn offscreen: no window is needed for it.
    if (*clipOpt) o.headless = true;
  } catch (const BadValue& bad) {
    error = bad.message;
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    // Missing values and unknown options arrive here.
    error = e.what();
    return std::nullopt;
  }
  return o;
}

}  // namespace wreckfall::app
