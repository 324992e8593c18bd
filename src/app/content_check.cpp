/*
 * Checks the game's content folders without playing and lists what does not fit, each finding with
 * its file and a JSON pointer to the place. CheckContentCommand starts a headless engine,
 * CheckContent points Resources at the folders, and one Checker goes through the file list by kind
 * and then through the catalogues, whose ids must lead to templates, skin folders and previews.
 * Templates take two passes: Build expands them into a tree of Nodes with the templates they name,
 * then CheckNode and CheckComponent compare that tree with the field tables and component
 * contracts. Findings gather in one report instead of ending the run.
 */
#include "app/content_check.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <system_error>

#include "app/content_check_fields.h"
#include "character/skins/skin_manager.h"
#include "engine/core/component_contract.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "run/game_config.h"

namespace fs = std::filesystem;
using nlohmann::json;
namespace Contracts = engine::ComponentContracts;
namespace Fields = wreckfall::app::ContentCheckFields;

namespace wreckfall::app {
namespace {

constexpr float kMaxJoinedMassRatio = 10.0f;
constexpr int kMaxTemplateNesting = 16;  // as deep as the template builder goes
// Content names its resources without an extension. Has tries these in turn and one hit is enough,
// so "UI/Coin" is found as UI/Coin.svg or UI/Coin.png.
const std::vector<std::string> kSpriteExt{".svg", ".png"}, kTemplateExt{".json"}, kSoundExt{".wav", ".ogg"},
    kTextExt{".json", ".xml", ".csv", ".txt"};
const std::set<std::string> kNodeKeys{"name",     "tag",        "layer",    "active", "position",
                                      "rotation", "scale",      "template", "components", "children"};

// Built on the first call and kept for the rest of the run. A tag added to TagManager::kDeclared
// is accepted here with no change to the checker; DeclaredLayers works the same way.
const std::set<std::string>& DeclaredTags() {
  // "Untagged" and "MainCamera" are the engine's own.
  static const std::set<std::string> tags = [] {
    std::set<std::string> t{"Untagged", "MainCamera"};
    for (const char* tag : Wreckfall::TagManager::kDeclared) t.insert(tag);
    return t;
  }();
  return tags;
}
const std::set<int>& DeclaredLayers() {
  static const std::set<int> layers(Wreckfall::LayerManager::kDeclared.begin(),
                                    Wreckfall::LayerManager::kDeclared.end());
  return layers;
}

// An empty base stands for the whole document, so Pointer("", "rects") gives "/rects" and
// Pointer("/infos", 3) gives "/infos/3".
std::string Pointer(const std::string& base, const std::string& key) { return base + "/" + key; }
std::string Pointer(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }
// Keeps a long value from swamping the report: a text of 200 characters comes out as its first
// 120, three dots and the two quote marks.
std::string Quote(const std::string& s) { return "'" + (s.size() > 120 ? s.substr(0, 120) + "..." : s) + "'"; }

// One object of a template with the templates it names expanded: enough to find child names and joined
// bodies. `own` nodes come from the file being checked; the others from templates it names.
struct Node {
  std::string name;
  std::vector<std::unique_ptr<Node>> children;
  bool own = false;
  bool dynamicBody = false;
  float mass = 1;
  Node* refRoot = nullptr;  // what its components' object paths are relative to
  // Borrowed from a parsed document, not owned. The Checker's parsed_ map holds each document
  // until the Checker goes, so this stays valid as long as the tree is used.
  const json* j = nullptr;
  std::string pointer;
};

// Meant for one set of roots: parsed_ is never cleared, so documents read under earlier roots
// would still be answered from it. CheckContent makes a new Checker for each call.
class Checker {
 public:
  ContentReport report;

  void Run(const std::vector<fs::path>& roots) {
    // Links are looked for on disk in the roots themselves, not through the Resources listing that
    // the other checks work from.
    for (const fs::path& r : roots) FindLinks(r);
    // Must come before the checks below, because HasFile and Has answer from this list and not
    // from the disk.
    files_ = engine::Resources::ListAllFiles();
    for (const std::string& f : files_) {
      // Fixtures of the test suite, not game content.
      if (f.rfind("Tests/", 0) == 0 || f.find("/Tests/") != std::string::npos) continue;
      std::string ext = fs::path(f).extension().string();
      if (ext == ".json") CheckJsonFile(f);
      else if (ext == ".xml") CheckXml(f);
    }
    // Kept out of the loop because a catalogue that does not exist would never turn up in the file
    // list; CheckCatalogue can then report it as missing.
    CheckCatalogues();
  }

 private:
  // HasFile does a binary search here, so the list has to be in ascending order. It is used just
  // as ListAllFiles returns it.
  std::vector<std::string> files_;
  std::map<std::string, std::shared_ptr<json>> parsed_;

  void Problem(const std::string& file, const std::string& ptr, const std::string& msg) {
    report.problems.push_back({file, ptr, msg});
  }
  void Note(const std::string& file, const std::string& ptr, const std::string& msg) {
    report.notes.push_back({file, ptr, msg});
  }

  // The error_code overloads keep file system errors from throwing; an error ends the walk, and a
  // root that is not a folder yields nothing. The iterator does not descend into linked folders by
  // default, so such a link is reported once and what lies behind it is not visited.
  void FindLinks(const fs::path& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (it->is_symlink(ec))
        Problem(it->path().lexically_relative(root).string(), "",
                "a symbolic link: the game refuses links, which could lead outside the content folders");
    }
  }

  bool HasFile(const std::string& f) const { return std::binary_search(files_.begin(), files_.end(), f); }
  bool Has(const std::string& path, const std::vector<std::string>& exts) const {
    for (auto& e : exts)
      if (HasFile(path + e)) return true;
    return false;
  }
  // Takes a path with its extension. The answer is null when the file cannot be located, read or
  // parsed, and the null is remembered too, so a bad file named by many templates is read once.
  // The last argument of json::parse turns exceptions off; bad text then gives a discarded value.
  std::shared_ptr<json> Parse(const std::string& file) {
    if (auto it = parsed_.find(file); it != parsed_.end()) return it->second;
    std::shared_ptr<json> j;
    if (auto located = engine::Resources::Locate(file))
      if (auto bytes = engine::Resources::ReadBytes(*located)) {
        json v = json::parse(*bytes, nullptr, false);
        if (!v.is_discarded()) j = std::make_shared<json>(std::move(v));
      }
    parsed_[file] = j;
    return j;
  }

  // ---- resource paths ---------------------------------------------------------------------------

  // "" when the path names a resource of the kind; else why not.
  std::string ResourceMisfit(const std::string& value, Contracts::ResourceKind kind) {
    // An empty value means that no resource is named, which is allowed. Callers that need one must
    // test for that themselves.
    if (value.empty()) return "";
    // The part after '#' picks a rect of a sprite sheet: "UI/Icons#coin" is the picture UI/Icons
    // and its rect "coin". The path alone goes to the lookups.
    std::string file = value.substr(0, value.find('#'));
    if (!engine::Resources::IsSafePath(file)) return "resource path " + Quote(value) + " leaves the content folders";
    using K = Contracts::ResourceKind;
    switch (kind) {
      case K::Sprite:
        if (!Has(file, kSpriteExt)) return "names no sprite: " + Quote(value);
        if (auto hash = value.find('#'); hash != std::string::npos) {
          auto rects = SpriteNames(file);
          if (!rects.count(value.substr(hash + 1))) return "sprite sheet has no rect: " + Quote(value);
        }
        return "";
      case K::SpriteFolder: return engine::Resources::IsFolder(file) ? "" : "names no sprite folder: " + Quote(value);
      case K::Template: return Has(file, kTemplateExt) ? "" : "names no template: " + Quote(value);
      case K::Sound: return Has(file, kSoundExt) ? "" : "names no sound: " + Quote(value);
      case K::Text: return Has(file, kTextExt) ? "" : "names no text resource: " + Quote(value);
    }
    return "";
  }
  // The sprites of a picture: its rects if its sidecar has any, else the picture itself.
  std::set<std::string> SpriteNames(const std::string& pictureWithoutExt) {
    std::set<std::string> names;
    auto side = HasFile(pictureWithoutExt + ".json") ? Parse(pictureWithoutExt + ".json") : nullptr;
    if (side && side->is_object() && side->contains("rects") && (*side)["rects"].is_object())
      for (auto& [k, v] : (*side)["rects"].items()) names.insert(k);
    // A picture without rects counts as one sprite named after its file, so for a plain UI/Coin
    // the value "UI/Coin#Coin" fits and "UI/Coin#Edge" does not.
    if (names.empty()) names.insert(fs::path(pictureWithoutExt).filename().string());
    return names;
  }

  // ---- JSON files ------------------------------------------------------------------------------

  void CheckJsonFile(const std::string& f) {
    auto j = Parse(f);
    if (!j) { Problem(f, "", "not valid JSON"); return; }
    // Run sends only names ending in ".json" here, so cutting five characters leaves the path
    // without its extension.
    std::string stem = f.substr(0, f.size() - 5);
    if (f.rfind("Configs/", 0) == 0) {
      if (f == "Configs/Audio.SoundList.json") CheckSoundList(f, *j);
      return;  // catalogues are checked with their content below
    }
    // A JSON file with the same stem as a picture is that picture's sidecar, as UI/Coin.json is
    // for UI/Coin.png. This test stands before the template test, so such a file is never taken
    // for a template, whatever its keys.
    if (Has(stem, kSpriteExt)) { CheckSidecar(f, *j); return; }
    if (j->is_object() && (j->contains("objects") || j->contains("components") || j->contains("children") ||
                           j->contains("template") || j->contains("name")))
      CheckTemplate(f, *j);
    // Anything else (materials, animator controllers) is read by the resource that names it.
  }

  void CheckSidecar(const std::string& f, const json& j) {
    if (!j.is_object()) { Problem(f, "", "a sprite sidecar must be a JSON object"); return; }
    for (auto& [k, v] : j.items()) {
      std::string p = Pointer("", k);
      if (k == "pixelsPerUnit") {
        // is_number comes first because get<double> throws on a value that is not a number. The
        // same order, type test before reading, is kept in the other value checks.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() <= 0)
          Problem(f, p, "pixelsPerUnit needs a finite number above 0");
      } else if (k == "pivot") {
        if (Fields::Misfit(Fields::Kind::Vec2, v) != "") Problem(f, p, "pivot needs [x, y]");
      } else if (k == "rects") {
        if (!v.is_object()) { Problem(f, p, "rects needs an object of name: [x, y, w, h]"); continue; }
        for (auto& [name, r] : v.items())
          if (!r.is_array() || r.size() != 4 || Fields::Misfit(Fields::Kind::Floats, r) != "")
            Problem(f, Pointer(p, name), "a rect needs [x, y, width, height]");
      } else if (k != "filter") {
        Problem(f, p, "unknown sidecar key " + Quote(k));
      }
    }
  }

  void CheckSoundList(const std::string& f, const json& j) {
    // The contains test is needed before the brackets: on a const json, operator[] requires the
    // key to exist and does not add or report a missing one.
    if (!j.is_object() || !j.contains("profiles") || !j["profiles"].is_array()) {
      Problem(f, "", "needs {\"profiles\": [...]}");
      return;
    }
    std::set<std::string> seen;
    for (size_t i = 0; i < j["profiles"].size(); ++i) {
      const json& e = j["profiles"][i];
      std::string p = Pointer("/profiles", i);
      if (!e.is_object()) { Problem(f, p, "a profile must be an object"); continue; }
      for (auto& [k, v] : e.items()) {
        if (k == "clipName") {
          if (!v.is_string() || v.get<std::string>().find_first_not_of(" \t") == std::string::npos) {
            Problem(f, Pointer(p, k), "needs a clip name");
            continue;
          }
          std::string name = v.get<std::string>();
          // insert answers false in its second part when the name is already in the set, so the
          // first profile of a clip passes and each later one is reported. The clip's file is
          // looked up either way.
          if (!seen.insert(name).second) Problem(f, Pointer(p, k), "clip " + Quote(name) + " is listed twice");
          std::string why = ResourceMisfit("Audios/" + name, Contracts::ResourceKind::Sound);
          if (!why.empty()) Problem(f, Pointer(p, k), why);
        } else if (k == "volume") {
          if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1))
            Problem(f, Pointer(p, k), "volume needs a number from 0 to 1");
        } else if (k == "repeated" || k == "isMusic") {
          if (!v.is_boolean()) Problem(f, Pointer(p, k), "needs true or false");
        } else {
          Problem(f, Pointer(p, k), "unknown key " + Quote(k));
        }
      }
    }
  }

  // ---- templates -------------------------------------------------------------------------------

  void CheckTemplate(const std::string& f, const json& j) {
    // A file comes in two shapes. With "objects" it holds a list of separate root objects and may
    // have no other key at the top; otherwise the file itself is the one root, with an empty
    // pointer.
    std::vector<std::pair<const json*, std::string>> roots;
    if (j.contains("objects")) {
      if (!j["objects"].is_array()) { Problem(f, "/objects", "needs a list of objects"); return; }
      for (size_t i = 0; i < j["objects"].size(); ++i) roots.push_back({&j["objects"][i], Pointer("/objects", i)});
      for (auto& [k, v] : j.items())
        if (k != "objects") Problem(f, Pointer("", k), "unknown key " + Quote(k));
    } else {
      roots.push_back({&j, ""});
    }
    for (auto& [rj, ptr] : roots) {
      // Each root gets a tree of its own and is its own refRoot, so an object path in one entry of
      // "objects" cannot reach into another entry. The whole tree is built before CheckNode runs,
      // because references and child names may lead to nodes that come later.
      auto root = std::make_unique<Node>();
      Build(*rj, *root, true, ptr, root.get(), f, 0);
      CheckNode(f, *root);
    }
  }

  // Expands a node (and what it names) into the tree; reports only what this file itself gets wrong.
  void Build(const json& j, Node& n, bool own, const std::string& ptr, Node* refRoot, const std::string& f,
             int depth) {
    n.own = own;
    n.j = &j;
    n.pointer = ptr;
    n.refRoot = refRoot;
    if (!j.is_object()) {
      if (own) Problem(f, ptr, "an object entry must be a JSON object");
      return;
    }
    if (auto it = j.find("template"); it != j.end() && it->is_string()) {
      std::string ref = it->get<std::string>();
      std::string why = ResourceMisfit(ref, Contracts::ResourceKind::Template);
      if (!why.empty()) {
        if (own) Problem(f, Pointer(ptr, "template"), why);
      } else if (depth >= kMaxTemplateNesting) {
        // depth grows with each named template but not with each child, so a template that names
        // itself, directly or through others, stops being expanded at 16 levels instead of
        // recursing without end.
        if (own) Problem(f, Pointer(ptr, "template"), "templates nest too deeply (a cycle?)");
      } else if (auto inner = Parse(ref + ".json"); inner && inner->is_object()) {
        // The named template is built into this same node, so its name, body and children are
        // there first and the entry's own values are laid over them. Within it, object paths start
        // at this node.
        Build(*inner, n, false, "", &n, ref + ".json", depth + 1);
        // The inner Build wrote its own values into these four fields. They are put back so that
        // the node is again checked and reported as an entry of the file in hand, and its own
        // components refer from the outer root.
        n.own = own;
        n.j = &j;
        n.pointer = ptr;
        n.refRoot = refRoot;
        refRoot = &n;  // children added here refer from the named template's root
      }
    }
    // The entry's own name wins over the named template's. An entry without one keeps the
    // template's name, and gets "GameObject" only when neither gives a name.
    if (auto it = j.find("name"); it != j.end() && it->is_string()) n.name = it->get<std::string>();
    else if (n.name.empty()) n.name = "GameObject";
    if (auto it = j.find("components"); it != j.end() && it->is_array()) {
      for (auto& c : *it) {
        if (!c.is_object() || c.value("type", "") != "RigidBody2D") continue;
        // A missing bodyType counts as 0, the dynamic kind. A RigidBody2D written here replaces
        // what the named template set: without a mass of its own it takes the field's default, not
        // the template's mass.
        n.dynamicBody = c.value("bodyType", 0) == 0;
        if (auto m = c.find("mass"); m != c.end() && m->is_number()) n.mass = m->get<float>();
        else if (auto* fields = Fields::Of("RigidBody2D"); fields && fields->count("mass"))
          n.mass = fields->find("mass")->second.defaultValue.get<float>();
      }
    }
    // Children are added after those of the named template. Both searches below take the first
    // match, so among siblings of the same name the template's child is the one found.
    if (auto it = j.find("children"); it != j.end() && it->is_array()) {
      for (size_t i = 0; i < it->size(); ++i) {
        auto child = std::make_unique<Node>();
        Build((*it)[i], *child, own, Pointer(Pointer(ptr, "children"), i), refRoot, f, depth);
        n.children.push_back(std::move(child));
      }
    }
  }

  // Searches breadth first, so the match nearest to the start wins. The starting node's own name
  // is not compared; a caller that wants it to count must test it, as CheckCatalogue does.
  static Node* FindDescendant(Node& from, const std::string& name) {
    std::vector<Node*> queue{&from};
    for (size_t i = 0; i < queue.size(); ++i) {
      for (auto& c : queue[i]->children) {
        if (c->name == name) return c.get();
        queue.push_back(c.get());
      }
    }
    return nullptr;
  }
  // Follows the path one level at a time: "Arm/Hand" needs a direct child Arm and in it a direct
  // child Hand. An empty path is the starting node itself. After a closing slash start equals the
  // size, and the empty last part is looked up as a name like the others.
  static Node* FindChildPath(Node& from, const std::string& path) {
    if (path.empty()) return &from;
    Node* cur = &from;
    size_t start = 0;
    while (cur && start <= path.size()) {
      size_t slash = path.find('/', start);
      std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      Node* next = nullptr;
      for (auto& c : cur->children)
        if (c->name == part) { next = c.get(); break; }
      cur = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return cur;
  }

  void CheckNode(const std::string& f, Node& n) {
    // Only nodes written in this file are examined, so a mistake inside a shared template is not
    // repeated for each file that names it. The walk still goes through all children.
    if (n.own && n.j && n.j->is_object()) {
      const json& j = *n.j;
      for (auto& [k, v] : j.items()) {
        std::string p = Pointer(n.pointer, k);
        // The tests form one chain, so a key gives at most one problem. Position and scale may be
        // a single number as well as a list.
        if (!kNodeKeys.count(k) && !(n.pointer.empty() && k == "objects")) Problem(f, p, "unknown key " + Quote(k));
        else if (k == "tag" && (!v.is_string() || !DeclaredTags().count(v.get<std::string>())))
          Problem(f, p, "tag " + Quote(v.dump()) + " is not declared");
        else if (k == "layer" && (!v.is_number_integer() || !DeclaredLayers().count(v.get<int>())))
          Problem(f, p, "layer " + v.dump() + " is not declared");
        else if ((k == "position" || k == "scale") && !v.is_number() && Fields::Misfit(Fields::Kind::Vec3, v) != "")
          Problem(f, p, "needs a list of finite numbers [x, y(, z)]");
        else if (k == "rotation" && Fields::Misfit(Fields::Kind::Float, v) != "")
          Problem(f, p, "needs a finite number");
        else if (k == "active" && !v.is_boolean())
          Problem(f, p, "needs true or false");
      }
      if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) Problem(f, Pointer(n.pointer, "components"), "needs a list of components");
        else
          for (size_t i = 0; i < it->size(); ++i)
            CheckComponent(f, n, (*it)[i], Pointer(Pointer(n.pointer, "components"), i));
      }
    }
    for (auto& c : n.children) CheckNode(f, *c);
  }

  void CheckComponent(const std::string& f, Node& n, const json& c, const std::string& p) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      Problem(f, p, "a component needs a \"type\"");
      return;
    }
    std::string type = c["type"].get<std::string>();
    const Fields::Table* fields = Fields::Of(type);
    // Without a field table there is nothing to compare the fields with, so the check of this
    // component ends here. A type without a contract is no problem; it just has no resource or
    // child rules.
    if (!fields) { Problem(f, Pointer(p, "type"), "unknown component type " + Quote(type)); return; }
    const Contracts::Contract* contract = Contracts::Find(type);
    for (auto& [k, v] : c.items()) {
      if (k == "type") continue;
      std::string fp = Pointer(p, k);
      if (k == "enabled") {
        if (!v.is_boolean()) Problem(f, fp, "needs true or false");
        continue;
      }
      auto field = fields->find(k);
      if (field == fields->end()) { Problem(f, fp, type + " has no field " + Quote(k)); continue; }
      std::string why = Fields::Misfit(field->second.kind, v);
      // A value of the wrong kind goes no further. The steps below rely on that: the resource
      // check reads each entry of a list as a string.
      if (!why.empty()) { Problem(f, fp, k + " " + why); continue; }
      if (k == "mass" && v.is_number() && v.get<double>() < 0) Problem(f, fp, "negative mass " + v.dump());
      if (field->second.kind == Fields::Kind::Ref && v.is_string() && n.refRoot &&
          !FindChildPath(*n.refRoot, v.get<std::string>()))
        Problem(f, fp, "object path " + Quote(v.get<std::string>()) + " names no object of the template");
      if (contract)
        for (auto& rf : contract->resources) {
          if (rf.field != k) continue;
          std::vector<std::string> values;
          if (v.is_string()) values.push_back(v.get<std::string>());
          else if (v.is_array())
            for (auto& e : v) values.push_back(e.get<std::string>());
          // A problem in a list points at the entry, for example ".../components/2/frames/0",
          // while a single value points at the field itself.
          for (size_t i = 0; i < values.size(); ++i) {
            std::string rwhy = ResourceMisfit(values[i], rf.kind);
            if (!rwhy.empty()) Problem(f, v.is_array() ? Pointer(fp, i) : fp, rwhy);
          }
        }
    }
    if (contract)
      for (const std::string& path : contract->children) {
        // Unlike an object path, each part may lie at any depth below the one before: "Body/Head"
        // takes the nearest Body under this node, then the nearest Head under that Body. Other
        // nodes named Body are not tried.
        Node* at = &n;
        size_t start = 0;
        while (at && start <= path.size()) {
          size_t slash = path.find('/', start);
          at = FindDescendant(*at, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
          if (slash == std::string::npos) break;
          start = slash + 1;
        }
        if (!at) Problem(f, p, type + " needs a child named " + Quote(path));
      }
    // Joined bodies: Box2D's solver copes badly with mass ratios beyond about 10:1.
    if (auto conn = c.find("connectedBody"); conn != c.end() && conn->is_string() && n.dynamicBody && n.refRoot) {
      Node* other = FindChildPath(*n.refRoot, conn->get<std::string>());
      // Both bodies must be dynamic, and both masses above zero, which also keeps the division
      // below from dividing by zero.
      if (other && other != &n && other->dynamicBody && n.mass > 0 && other->mass > 0) {
        // The larger of the two quotients is the ratio, whichever body is heavier: masses 2 and 30
        // give 15 and are reported, while 3 and 30 give 10 and pass.
        float ratio = std::max(n.mass / other->mass, other->mass / n.mass);
        if (ratio > kMaxJoinedMassRatio) {
          char buf[160];
          std::snprintf(buf, sizeof buf, "joined masses %g and %g are %.1f:1 apart (at most %g:1)", n.mass,
                        other->mass, ratio, kMaxJoinedMassRatio);
          Problem(f, Pointer(p, "connectedBody"), buf);
        }
      }
    }
  }

  // ---- configuration ---------------------------------------------------------------------------

  void CheckXml(const std::string& f) {
    auto located = engine::Resources::Locate(f);
    auto bytes = located ? engine::Resources::ReadBytes(*located) : std::nullopt;
    pugi::xml_document doc;
    if (!bytes || !doc.load_buffer(bytes->data(), bytes->size())) { Problem(f, "", "not well-formed XML"); return; }
    if (f != "scene_config.xml") return;
    for (pugi::xml_node e : doc.document_element().children()) {
      std::string name = e.name(), text = e.text().as_string();
      // "ResourcePath" has 12 characters. The size test must come first, since size() is unsigned
      // and a shorter name would make the subtraction wrap round. An element with no text names no
      // template and is passed over.
      if (name.size() < 12 || name.compare(name.size() - 12, 12, "ResourcePath") != 0 || text.empty()) continue;
      std::string why = ResourceMisfit(text, Contracts::ResourceKind::Template);
      if (!why.empty()) Problem(f, std::string("/") + doc.document_element().name() + "/" + name, why);
    }
  }

  // ---- catalogues ------------------------------------------------------------------------------

  struct Catalogue {
    const char* file;
    // When this is null, skinFolderRoot has to be set, because CheckCatalogue builds a string from
    // it untested. requiredChild works only with a templateRoot, since the child is looked for in
    // that template.
    const char* templateRoot;      // template at root + "/" + id, or
    const char* skinFolderRoot;    // a skin's sprite folder root + "/" + id + "/normal"
    const char* previewRoot;       // preview sprite at root + "/" + id (nullptr: none)
    bool stillBeingBuilt;          // items with nothing made yet are notes
    const char* noneId;            // the "no item" id, which has no content
    const char* requiredChild;     // a child every template of the catalogue needs
  };

  void CheckCatalogues() {
    using Wreckfall::Character::BodyModule::SkinManager;
    static const Catalogue kCatalogues[] = {
        {"Configs/Character.BodyModule.SkinList.json", nullptr, "Characters/Skins", "UI/SkinPreviews", false,
         nullptr, nullptr},
        {"Configs/Character.VehicleList.json", "Characters/Vehicles", nullptr, nullptr, false, nullptr, nullptr},
        {"Configs/Character.KitList.json", "Characters/Kits", nullptr, nullptr, true, "none", nullptr},
        {"Configs/Environment.MapList.json", "Environment/Maps", nullptr, nullptr, false, nullptr,
         "GroundStartPoint"},
        {"Configs/Environment.PropList.json", "Environment/Props", nullptr, "UI/PropPreviews", true, nullptr,
         nullptr},
    };
    for (const Catalogue& cat : kCatalogues) CheckCatalogue(cat);
    // These two overlay maps are not items of the skin list, so they are checked apart. The
    // overlay's name is both its folder and the prefix of its pictures, such as "hit_0".
    for (const char* overlay : {"hit", "bone"}) CheckSkinFolder("Configs/Character.BodyModule.SkinList.json", "",
                                                                std::string(SkinManager::rootPath) + "/" + overlay,
                                                                overlay);
  }

  void CheckCatalogue(const Catalogue& cat) {
    const std::string f = cat.file;
    // Parse gives null for a missing file and for bad JSON alike, so the missing case is told
    // apart first.
    if (!HasFile(f)) { Problem(f, "", "catalogue missing"); return; }
    auto j = Parse(f);
    if (!j) { Problem(f, "", "not valid JSON"); return; }
    if (!j->is_object() || !j->contains("infos") || !(*j)["infos"].is_array()) {
      Problem(f, "", "needs {\"infos\": [...]}");
      return;
    }
    std::set<std::string> ids;
    const json& infos = (*j)["infos"];
    for (size_t i = 0; i < infos.size(); ++i) {
      const json& e = infos[i];
      std::string p = Pointer("/infos", i);
      if (!e.is_object()) { Problem(f, p, "an item must be an object"); continue; }
      for (auto& [k, v] : e.items()) {
        if (k == "ID" || k == "displayName" || k == "note") {
          if (!v.is_string()) Problem(f, Pointer(p, k), "needs a string");
        } else if (k == "price") {
          // -1: earned by watching an advertisement rather than bought.
          if (!v.is_number_integer() || v.get<long long>() < -1 || v.get<long long>() > INT32_MAX)
            Problem(f, Pointer(p, k), "price needs a whole number (-1 for an advertised item)");
        } else {
          Problem(f, Pointer(p, k), "unknown key " + Quote(k));
        }
      }
      std::string id = e.value("ID", std::string());
      if (id.find_first_not_of(" \t") == std::string::npos) { Problem(f, Pointer(p, "ID"), "needs an id"); continue; }
      if (!ids.insert(id).second) { Problem(f, Pointer(p, "ID"), "id " + Quote(id) + " is listed twice"); continue; }
      // The id becomes one step of a path below, so it may hold no slash even where the path would
      // stay inside the content folders.
      if (!engine::Resources::IsSafePath(id) || id.find('/') != std::string::npos) {
        Problem(f, Pointer(p, "ID"), "id " + Quote(id) + " is not a plain name");
        continue;
      }
      // Comes after the id tests, so a second "none" entry is still reported as a duplicate.
      if (cat.noneId && id == cat.noneId) continue;
      std::string templ, folder, preview;
      // hasPreview starts true, so a catalogue without a previewRoot never reports a missing
      // preview.
      bool hasTemplate = false, hasPreview = true;
      if (cat.templateRoot) {
        templ = std::string(cat.templateRoot) + "/" + id;
        hasTemplate = Has(templ, kTemplateExt);
      } else {
        folder = std::string(cat.skinFolderRoot) + "/" + id + "/normal";
        hasTemplate = engine::Resources::IsFolder(folder);
      }
      if (cat.previewRoot) {
        preview = std::string(cat.previewRoot) + "/" + id;
        hasPreview = Has(preview, kSpriteExt);
      }
      std::string what = templ.empty() ? "sprite folder " + Quote(folder) : "template " + Quote(templ);
      // Only an item with nothing made yet is let off with a note. A prop with a preview but no
      // template, or the reverse, is a problem; a kit has no preview, so a missing template alone
      // makes it a note.
      if (!hasTemplate && (!cat.previewRoot || !hasPreview) && cat.stillBeingBuilt) {
        Note(f, Pointer(p, "ID"), Quote(id) + " is not built yet (no " + what + (cat.previewRoot ? " or preview" : "") + ")");
        continue;
      }
      if (!hasTemplate) Problem(f, Pointer(p, "ID"), Quote(id) + " has no " + what);
      if (!hasPreview) Problem(f, Pointer(p, "ID"), Quote(id) + " has no preview " + Quote(preview));
      if (hasTemplate && !folder.empty()) CheckSkinFolder(f, Pointer(p, "ID"), folder, "normal");
      if (hasTemplate && cat.requiredChild) {
        auto tj = Parse(templ + ".json");
        if (!tj) continue;  // reported with the template itself
        Node root;
        // Expanded with own set to false, so this pass reports nothing about the template itself
        // and serves only to find names, including those that come from templates it names.
        Build(*tj, root, false, "", &root, templ + ".json", 0);
        if (root.name != cat.requiredChild && !FindDescendant(root, cat.requiredChild))
          Problem(templ + ".json", "", "needs a child named " + Quote(cat.requiredChild));
      }
    }
  }

  // A skin map: one picture per body part, named <prefix>_<index>.
  void CheckSkinFolder(const std::string& f, const std::string& p, const std::string& folder, const std::string& prefix) {
    using Wreckfall::Character::BodyModule::SkinManager;
    if (!engine::Resources::IsFolder(folder)) {
      Problem(f.empty() ? folder : f, p, "skin map folder " + Quote(folder) + " is missing");
      return;
    }
    std::set<std::string> names;
    for (auto& file : engine::Resources::ListFolder(folder, kSpriteExt)) {
      std::string stem = folder + "/" + file.stem().string();
      // Names from all pictures of the folder are pooled, so the body parts may be separate files,
      // rects of one sheet or a mix of both.
      for (auto& n : SpriteNames(stem)) names.insert(n);
    }
    // The number in a picture's name is the part's position in spriteNameMap, so with prefix
    // "normal" entry 3 needs "normal_3". Adding a part to that map makes each skin and overlay
    // need one more picture, and reordering it changes which part a picture belongs to.
    for (size_t i = 0; i < SkinManager::spriteNameMap.size(); ++i) {
      std::string want = prefix + "_" + std::to_string(i);
      if (!names.count(want))
        Problem(f.empty() ? folder : f, p,
                "skin map " + Quote(folder) + " has no picture " + Quote(want) + " (" +
                    std::string(SkinManager::spriteNameMap[i].partName) + ")");
    }
  }
};

}  // namespace

ContentReport CheckContent(const std::vector<fs::path>& roots) {
  // The roots are state shared by all users of Resources. They are set before the Checker starts,
  // as its lookups go through them, and the caller's own are put back afterwards.
  std::vector<fs::path> before = engine::Resources::roots();
  engine::Resources::SetRoots(roots);
  Checker c;
  c.Run(roots);
  engine::Resources::SetRoots(before);
  // The report is a member of a local object, which a return statement would copy, so the move is
  // spelled out.
  return std::move(c.report);
}

std::string FormatProblem(const ContentProblem& p) {
  std::string line = p.file + ": ";
  if (!p.jsonPath.empty()) line += p.jsonPath + ": ";
  std::string msg;
  // Messages quote values from content, so control characters become '?' and a finding stays on
  // one line. The cast matters where char is signed: bytes of 0x80 and above would be negative
  // there, fall below 0x20 and spoil UTF-8 text.
  for (char ch : p.message) msg += (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ? '?' : ch;
  return line + msg;
}

int CheckContentCommand(const fs::path& contentDir, std::ostream& out) {
  engine::EngineOptions eo;
  eo.headless = true;
  eo.inMemoryStore = true;
  eo.contentRoots = {contentDir};
  engine::Engine::Get().Init(eo);
  ContentReport r = CheckContent({contentDir});
  // The report is held by value and no longer needs the engine, so the engine is shut down before
  // anything is printed.
  engine::Engine::Get().Shutdown();
  for (auto& n : r.notes) out << "note: " << FormatProblem(n) << "\n";
  for (auto& p : r.problems) out << FormatProblem(p) << "\n";
  out << contentDir.string() << ": " << r.problems.size() << " problem(s), " << r.notes.size() << " note(s)\n";
  return r.clean() ? 0 : 1;
}

}  // namespace wreckfall::app
