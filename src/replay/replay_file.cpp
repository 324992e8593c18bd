/*
 * Turns a ReplayRun into JSON text and back, and stores that text on disk. WriteReplay sends the
 * output of ToText through a temporary file; ReadReplay passes what it reads to FromText, which
 * checks size, version and build before the fields. The two text functions mirror each other key
 * by key, so a change to one needs its match in the other. A failed field check throws Damaged,
 * which FromText catches; callers get an empty optional or false, with a message in error.
 */
#include "replay/replay_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/json_reader.h"
#include "engine/core/program_build.h"
#include "engine/platform/web_switch.h"

namespace Wreckfall::Replay {
namespace {

using json = nlohmann::json;

// What a file must hold; any miss is a damaged file.
struct Damaged {};

// Indexed by the enum value when writing and cast back from the index when reading, so the order
// must match ReplayInput::Kind. Renaming an entry makes files that hold the old name unreadable.
constexpr const char* kKindNames[] = {"push",        "eject",       "use_kit",     "pose",        "place_prop",
                                      "flip_prop",   "clear_props", "camera_move", "camera_zoom", "camera_press"};
// Same rule as the kind names: the position is the Phase value, and ParsePhase tries exactly these
// three.
constexpr const char* kPhaseNames[] = {"begin", "update", "after"};
Phase ParsePhase(const std::string& name) {
  for (int i = 0; i < 3; ++i)
    if (name == kPhaseNames[i]) return static_cast<Phase>(i);
  throw Damaged{};
}
constexpr int kKindCount = static_cast<int>(sizeof kKindNames / sizeof kKindNames[0]);

// Zero-padded to 16 lower-case digits, the only form ParseHex accepts; the buffer's 17th byte is
// for the terminator.
std::string Hex(uint64_t v) {
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
  return s;
}


// The key is checked first because operator[] on a const json must not be given a missing one. The
// result refers into j, so j has to outlive it.
const json& Need(const json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) throw Damaged{};
  return j[key];
}
// Whole numbers pass too. A NaN or an infinity is dumped as null by the JSON library, so a run
// holding one is refused when read back.
float Float(const json& j, const char* key) {
  const json& v = Need(j, key);
  if (!v.is_number()) throw Damaged{};
  return v.get<float>();
}
// Both bounds are inclusive, and a number written with a fraction, such as 3.0, is refused.
int64_t Int(const json& j, const char* key, int64_t min, int64_t max) {
  const json& v = Need(j, key);
  if (!v.is_number_integer()) throw Damaged{};
  int64_t n = v.get<int64_t>();
  if (n < min || n > max) throw Damaged{};
  return n;
}
std::string String(const json& j, const char* key) {
  const json& v = Need(j, key);
  if (!v.is_string()) throw Damaged{};
  return v.get<std::string>();
}
bool Bool(const json& j, const char* key) {
  const json& v = Need(j, key);
  if (!v.is_boolean()) throw Damaged{};
  return v.get<bool>();
}
// Each digit shifts the value four bits and fills the low end: fourteen zeros and "ff" give 15,
// then 15 * 16 + 15 = 255. Upper-case digits are refused.
uint64_t ParseHex(const json& v) {
  if (!v.is_string() || v.get_ref<const std::string&>().size() != 16) throw Damaged{};
  uint64_t n = 0;
  for (char c : v.get_ref<const std::string&>()) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) throw Damaged{};
    n = n << 4 | static_cast<uint64_t>(d);
  }
  return n;
}

constexpr int64_t kMaxFrames = 90 * 60 * 60;  // an hour of frames: far beyond any run

}  // namespace

// Joins version, platform and up to 16 characters of the build note, the last part left out when
// the note is empty. FromText compares the whole string, so a difference in one part is enough to
// refuse a replay.
std::string BuildId() {
  // The version alone would let a replay recorded by an earlier build of it play on, and drift.
  std::string id = std::string(WF_VERSION) + "-" + engine::kPlatformName;
  if (const std::string& note = engine::ProgramBuildNote(); !note.empty()) id += "-" + note.substr(0, 16);
  return id;
}

std::string ToText(const ReplayRun& r) {
  json j;
  j["version"] = kReplayVersion;
  j["build"] = r.build;
  j["seed"] = r.seed;
  j["random"] = Hex(r.randomState);
  j["clock"] = {{"time", r.clock.time},           {"deltaTime", r.clock.deltaTime},
                {"unscaledTime", r.clock.unscaledTime}, {"unscaledDeltaTime", r.clock.unscaledDeltaTime},
                {"fixedTime", r.clock.fixedTime}, {"fixedDeltaTime", r.clock.fixedDeltaTime},
                {"timeScale", r.clock.timeScale}, {"frameCount", r.clock.frameCount}};
  j["resetPhase"] = kPhaseNames[static_cast<int>(r.resetPhase)];
  j["resetTimeScale"] = r.resetTimeScale;
  j["resetFixedDeltaTime"] = r.resetFixedDeltaTime;
  j["slowMotion"] = {{"lastEnd", r.slowLastEnd}, {"breaks", r.slowBreaks}};
  json memory = json::object();
  // The JSON object is sorted by key, so the entries come back in name order, not in the order
  // they had in the run.
  for (auto& [name, value] : r.memory) memory[name] = value;
  j["memory"] = std::move(memory);
  j["map"] = r.map;
  j["vehicle"] = r.vehicle;
  j["skin"] = r.skin;
  j["kit"] = r.kit;
  j["poseKit"] = r.poseKit;
  j["scenery"] = r.scenery;
  j["camera"] = {{"x", r.cameraX}, {"y", r.cameraY}, {"size", r.cameraSize}, {"vx", r.cameraVX}, {"vy", r.cameraVY}};
  // Frame steps run-length coded: a headless run is one run of 1/90 s.
  json steps = json::array();
  // Steps of 0.5, 0.5 and 0.25 become [2, 0.5] and [1, 0.25]. Equality is exact, so no step is
  // altered by merging, and n starts at 1, so the loop moves on every time.
  for (size_t i = 0; i < r.frameSeconds.size();) {
    size_t n = 1;
    while (i + n < r.frameSeconds.size() && r.frameSeconds[i + n] == r.frameSeconds[i]) ++n;
    steps.push_back({n, r.frameSeconds[i]});
    i += n;
  }
  j["frameSeconds"] = std::move(steps);
  json inputs = json::array();
  for (const ReplayInput& in : r.inputs) {
    json e = {{"frame", in.frame}, {"phase", kPhaseNames[static_cast<int>(in.phase)]},
              {"kind", kKindNames[static_cast<int>(in.kind)]}, {"x", in.x}, {"y", in.y}};
    // The id and index are written only when they mean something; the reader treats a missing id
    // as empty and asks for an index only on flip_prop.
    if (!in.id.empty()) e["id"] = in.id;
    if (in.kind == ReplayInput::Kind::FlipProp) e["index"] = in.index;
    inputs.push_back(std::move(e));
  }
  j["inputs"] = std::move(inputs);
  j["endFrame"] = r.endFrame;
  j["stopped"] = r.stopped;
  json hashes = json::array();
  for (uint64_t h : r.hashes) hashes.push_back(Hex(h));
  j["hashes"] = std::move(hashes);
  j["totalScore"] = r.totalScore;
  return j.dump();
}

std::optional<ReplayRun> FromText(const std::string& text, std::string& error) {
  if (text.size() > kMaxReplayBytes) {
    error = "this replay file is too large to be a replay";
    return std::nullopt;
  }
  std::string parseError;
  json j = engine::Json::Parse(text, &parseError);
  if (j.is_discarded() || !j.is_object()) {
    error = "this replay file is damaged or cut short";
    return std::nullopt;
  }
  // Version and build are tested ahead of the other fields, so a replay from another build gets
  // its own message instead of being called damaged.
  if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<int64_t>() != kReplayVersion) {
    error = "this replay file has a version this game cannot play (it plays version " +
            std::to_string(kReplayVersion) + ")";
    return std::nullopt;
  }
  if (!j.contains("build") || !j["build"].is_string() || j["build"].get<std::string>() != BuildId()) {
    // The foreign build name is cut to 40 characters to keep the message short, and "?" stands in
    // for one that is missing or not a string.
    error = "this replay was recorded by another build of the game (" +
            (j.contains("build") && j["build"].is_string() ? j["build"].get<std::string>().substr(0, 40) : "?") +
            "); it can only be played by the build that recorded it (this is " + BuildId() + ")";
    return std::nullopt;
  }
  try {
    ReplayRun r;
    r.build = String(j, "build");
    const json& seed = Need(j, "seed");
    if (!seed.is_number_unsigned()) throw Damaged{};
    r.seed = seed.get<uint64_t>();
    r.randomState = ParseHex(Need(j, "random"));
    const json& c = Need(j, "clock");
    r.clock.time = Float(c, "time");
    r.clock.deltaTime = Float(c, "deltaTime");
    r.clock.unscaledTime = Float(c, "unscaledTime");
    r.clock.unscaledDeltaTime = Float(c, "unscaledDeltaTime");
    r.clock.fixedTime = Float(c, "fixedTime");
    r.clock.fixedDeltaTime = Float(c, "fixedDeltaTime");
    r.clock.timeScale = Float(c, "timeScale");
    // Half the integer range leaves room to count on from the stored frame without overflow.
    r.clock.frameCount = Int(c, "frameCount", 0, INT64_MAX / 2);
    // The fixed step must be above zero, while a time scale of zero is accepted. The reset values
    // below follow the same rule.
    if (!(r.clock.fixedDeltaTime > 0) || r.clock.timeScale < 0) throw Damaged{};
    r.resetPhase = ParsePhase(String(j, "resetPhase"));
    r.resetTimeScale = Float(j, "resetTimeScale");
    r.resetFixedDeltaTime = Float(j, "resetFixedDeltaTime");
    if (!(r.resetFixedDeltaTime > 0) || r.resetTimeScale < 0) throw Damaged{};
    const json& slow = Need(j, "slowMotion");
    r.slowLastEnd = Float(slow, "lastEnd");
    const json& breaks = Need(slow, "breaks");
    if (!breaks.is_array() || breaks.size() != 5) throw Damaged{};
    for (const json& b : breaks) {
      if (!b.is_number()) throw Damaged{};
      r.slowBreaks.push_back(b.get<float>());
    }
    const json& memory = Need(j, "memory");
    if (!memory.is_object() || memory.size() > 256) throw Damaged{};
    for (auto it = memory.begin(); it != memory.end(); ++it) {
      if (!it.value().is_number()) throw Damaged{};
      r.memory.emplace_back(it.key(), it.value().get<float>());
    }
    r.map = String(j, "map");
    r.vehicle = String(j, "vehicle");
    r.skin = String(j, "skin");
    r.kit = String(j, "kit");
    r.poseKit = String(j, "poseKit");
    r.scenery = static_cast<int>(Int(j, "scenery", -1, 64));
    const json& cam = Need(j, "camera");
    r.cameraX = Float(cam, "x");
    r.cameraY = Float(cam, "y");
    r.cameraSize = Float(cam, "size");
    r.cameraVX = Float(cam, "vx");
    r.cameraVY = Float(cam, "vy");
    const json& steps = Need(j, "frameSeconds");
    if (!steps.is_array()) throw Damaged{};
    for (const json& s : steps) {
      if (!s.is_array() || s.size() != 2 || !s[0].is_number_unsigned() || !s[1].is_number()) throw Damaged{};
      uint64_t n = s[0].get<uint64_t>();
      float dt = s[1].get<float>();
      // Empty runs are refused, and a step may last from 0 to 1 second, both included.
      if (n == 0 || r.frameSeconds.size() + n > static_cast<uint64_t>(kMaxFrames) || !(dt >= 0) || dt > 1) throw Damaged{};
      // Undoes the run coding of ToText: [3, 0.5] appends 0.5 three times.
      r.frameSeconds.insert(r.frameSeconds.end(), n, dt);
    }
    r.endFrame = static_cast<int>(Int(j, "endFrame", 1, kMaxFrames));
    // The end frame is stored beside the steps, so the two must agree; the input and hash checks
    // below rely on it.
    if (r.endFrame != r.frames()) throw Damaged{};
    const json& inputs = Need(j, "inputs");
    if (!inputs.is_array()) throw Damaged{};
    for (const json& e : inputs) {
      ReplayInput in;
      in.frame = static_cast<int>(Int(e, "frame", 0, r.endFrame));
      std::string kind = String(e, "kind");
      int k = 0;
      while (k < kKindCount && kind != kKindNames[k]) ++k;
      // The search ran past the last name, so the kind is unknown; this must be ruled out before
      // the index is cast to the enum.
      if (k == kKindCount) throw Damaged{};
      in.kind = static_cast<ReplayInput::Kind>(k);
      in.x = Float(e, "x");
      in.y = Float(e, "y");
      in.phase = ParsePhase(String(e, "phase"));
      // Frame 0 takes only inputs of the "after" phase.
      if (in.phase != Phase::After && in.frame == 0) throw Damaged{};
      if (e.contains("id")) in.id = String(e, "id");
      if (in.kind == ReplayInput::Kind::PlaceProp && in.id.empty()) throw Damaged{};
      if (in.kind == ReplayInput::Kind::FlipProp) in.index = static_cast<int>(Int(e, "index", 0, 1000));
      // Inputs keep their order in time.
      if (!r.inputs.empty()) {
        const ReplayInput& last = r.inputs.back();
        // Frames may not go back, nor may phases within a frame: after frame 5 "update", frame 5
        // "begin" is refused, while a second "update" passes and keeps its place.
        if (in.frame < last.frame || (in.frame == last.frame && in.phase < last.phase)) throw Damaged{};
      }
      r.inputs.push_back(std::move(in));
    }
    r.stopped = Bool(j, "stopped");
    const json& hashes = Need(j, "hashes");
    // There is one hash fewer than frames: an end frame of 100 needs 99.
    if (!hashes.is_array() || static_cast<int>(hashes.size()) != r.endFrame - 1) throw Damaged{};
    for (const json& h : hashes) r.hashes.push_back(ParseHex(h));
    r.totalScore = static_cast<int>(Int(j, "totalScore", INT32_MIN, INT32_MAX));
    return r;
  } catch (const Damaged&) {
  } catch (const json::exception&) {
  }
  // A failed check and an exception from the JSON library both end up here; the half-filled run is
  // already gone.
  error = "this replay file is damaged";
  return std::nullopt;
}

// Writes to a ".part" file beside the target and renames it at the end, so a failed write leaves
// an earlier replay at that path as it was. A folder that could not be created shows up as a
// failed open.
bool WriteReplay(const ReplayRun& run, const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temp = file;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << ToText(run);
    // Flushing pushes buffered text out, so that a write error shows in the test that follows.
    out.flush();
    if (!out) {
      error = "could not write " + file.string();
      // Closed before the removal, since some platforms refuse to delete an open file; the
      // enclosing block closes it before the rename for the same reason.
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // The message is built first because the removal below overwrites ec.
    error = "could not write " + file.string() + ": " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::optional<ReplayRun> ReadReplay(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the replay file " + file.string();
    return std::nullopt;
  }
  // No more than a replay can be: a device such as /dev/zero never ends.
  std::string text(kMaxReplayBytes + 1, '\0');
  // A shorter file ends the read early, and gcount gives the real length. The one extra byte lets
  // FromText see that a file is over the limit.
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return FromText(text, error);
}

}  // namespace Wreckfall::Replay
