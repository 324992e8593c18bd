/*
 * Turns template JSON into NodeData trees, builds live objects from those trees, and writes live
 * objects back out in the same JSON form, so that cloning is a write followed by a read. Parsing
 * looks up component factories in a global registry; building calls them and lets each component
 * read its own fields through an archive. References to other objects cannot be filled in while
 * the tree is half built, so they are collected as fixups and resolved afterwards. The order is
 * build inactive, resolve references, set the pose, then activate. Templates loaded by path stay
 * in a shared cache, failures included.
 */
#include "engine/core/templates.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/archive.h"
#include "engine/core/engine_internal.h"
#include "engine/core/game_object.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/quote.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"

using nlohmann::json;

namespace engine {

// One parsed object entry. A plain node uses its values as they are, defaults included; the has
// flags matter for a node with a templateRef, where just the keys present in the JSON override the
// inner template.
struct NodeData {
  std::string name = "GameObject", tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{}, scale{1, 1, 1};
  float rotation = 0;
  // Overrides when the node instantiates another template.
  std::string templateRef;
  bool hasName = false, hasTag = false, hasLayer = false, hasPosition = false, hasRotation = false,
       hasScale = false, hasActive = false;
  // The factory is looked up while parsing, so a type has to be registered before the templates
  // that use it are parsed. fields holds the whole component entry, with "type" and "enabled"
  // among the component's own keys.
  struct Comp {
    std::string type;
    ComponentRegistry::Factory factory = nullptr;
    bool enabled = true;
    json fields;
  };
  std::vector<Comp> components;
  std::vector<NodeData> children;
};

// Instantiate builds the first root alone; InstantiateSceneRoots builds the whole list.
struct TemplateData {
  std::string path;
  std::vector<NodeData> roots;
};

const std::string& Template::path() const { return data_->path; }

// ---- registry ---------------------------------------------------------------------------------------

namespace ComponentRegistry {
// A function-local static is constructed on first use, which lets registrations run from static
// initialisers in other .cpp files, whatever order those run in. std::less<> allows a lookup by
// string_view without building a string.
static std::map<std::string, Factory, std::less<>>& Types() {
  static std::map<std::string, Factory, std::less<>> t;
  return t;
}
// The result is constant: it gives WF_REGISTER_COMPONENT something to initialise a static with.
// Registering a name again replaces the earlier factory.
bool Register(const char* name, Factory factory) {
  Types()[name] = factory;
  return true;
}
Factory Find(std::string_view name) {
  auto& t = Types();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second;
}
}  // namespace ComponentRegistry

// ---- archives ---------------------------------------------------------------------------------------

namespace {
// ref points into a live component, so that field must not move or be destroyed before
// ResolveFixups runs. The path is relative to root.
struct RefFixup {
  ObjectRef* ref;
  std::string path;
  GameObject* root;
};

// Numbers from content converted without undefined behaviour: one that does not fit is a wrong type.
float FloatOf(const json& j) {
  double d = j.get<double>();
  // The range test is for finite values only: 1e39 throws, while an infinity passes through the
  // cast unchanged.
  if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) throw std::range_error("out of range");
  return static_cast<float>(d);
}
int IntOf(const json& j) {
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. A fraction that fits is cut towards zero: 2.9 gives 2.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) throw std::range_error("out of range");
    return static_cast<int>(d);
  }
  if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
    throw std::range_error("out of range");
  // is_number_integer() is also true for unsigned values, which the test above has dealt with, so
  // they are left out here.
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) throw std::range_error("out of range");
  }
  return j.get<int>();
}

// Reads up to n numbers and needs at least minN; extra entries are ignored and missing ones keep
// what out held. [1, 2] read into {0, 0, 5} with n 3 and minN 2 gives {1, 2, 5}. FloatOf can throw
// after some entries are written, so callers pass a local array and copy it on success.
bool ReadVec(const json& j, float* out, int n, int minN) {
  if (!j.is_array() || static_cast<int>(j.size()) < minN) return false;
  for (int i = 0; i < n && i < static_cast<int>(j.size()); ++i) out[i] = FloatOf(j[static_cast<size_t>(i)]);
  return true;
}
// Takes a hex string, with or without '#', or an array of three or four numbers. An array of three
// gets alpha 1, not the alpha that c had. std::stoul throws when it finds no hex digits, which
// ReadArchive::Read reports as a wrong type.
bool ReadColor(const json& j, Color& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    unsigned v = static_cast<unsigned>(std::stoul(s, nullptr, 16));
    // Six digits carry no alpha, so they move up a byte and get a full one: "FF8000" becomes
    // 0xFF8000FF, which splits into 255, 128, 0, 255.
    if (s.size() == 6) v = (v << 8) | 0xFF;
    c = Color::From8((v >> 24) & 255, (v >> 16) & 255, (v >> 8) & 255, v & 255);
    return true;
  }
  float f[4] = {c.r, c.g, c.b, 1};
  if (!ReadVec(j, f, 4, 3)) return false;
  c = {f[0], f[1], f[2], f[3]};
  return true;
}

// Fills a component's fields from its JSON entry. A key that is absent or null leaves the field at
// the value the component already had, and so does one of the wrong type, after a warning. The
// fields, fixup list and name are held by reference and must outlive the archive.
class ReadArchive final : public Archive {
 public:
  ReadArchive(const json& fields, std::vector<RefFixup>& fixups, GameObject* root, const std::string& where)
      : f_(fields), fixups_(fixups), root_(root), where_(where) {}
  bool reading() const override { return true; }
  // fn reports a bad value either by returning false or by throwing, as json's get does; both end
  // in one warning, and reading goes on with the next field.
  template <class Fn>
  void Read(const char* name, Fn fn) {
    auto it = f_.find(name);
    if (it == f_.end() || it->is_null()) return;
    try {
      if (!fn(*it)) Bad(name);
    } catch (const std::exception&) {
      Bad(name);
    }
  }
  void Bad(const char* name) { Log::Warning("template " + where_ + ": field '" + name + "' has the wrong type"); }
  void Field(const char* n, bool& v) override { Read(n, [&](const json& j) { v = j.get<bool>(); return true; }); }
  void Field(const char* n, int& v) override { Read(n, [&](const json& j) { v = IntOf(j); return true; }); }
  void Field(const char* n, float& v) override {
    Read(n, [&](const json& j) {
      // JSON has no number for infinity, so the string "inf" stands for it. Other strings fall
      // through to FloatOf, which throws.
      if (j.is_string() && j.get<std::string>() == "inf") { v = std::numeric_limits<float>::infinity(); return true; }
      v = FloatOf(j);
      return true;
    });
  }
  void Field(const char* n, std::string& v) override {
    Read(n, [&](const json& j) { v = j.get<std::string>(); return true; });
  }
  void Field(const char* n, Vec2& v) override {
    Read(n, [&](const json& j) { float f[2] = {v.x, v.y}; if (!ReadVec(j, f, 2, 2)) return false; v = {f[0], f[1]}; return true; });
  }
  void Field(const char* n, Vec3& v) override {
    Read(n, [&](const json& j) {
      float f[3] = {v.x, v.y, v.z};
      if (!ReadVec(j, f, 3, 2)) return false;
      v = {f[0], f[1], f[2]};
      return true;
    });
  }
  void Field(const char* n, Color& v) override { Read(n, [&](const json& j) { return ReadColor(j, v); }); }
  void Field(const char* n, std::vector<float>& v) override {
    Read(n, [&](const json& j) {
      if (!j.is_array()) return false;
      // Built aside and moved in at the end, so an entry that throws halfway leaves v as it was.
      // The other list readers do the same.
      std::vector<float> out;
      for (const json& e : j) out.push_back(FloatOf(e));
      v = std::move(out);
      return true;
    });
  }
  void Field(const char* n, std::vector<int>& v) override {
    Read(n, [&](const json& j) {
      if (!j.is_array()) return false;
      std::vector<int> out;
      for (const json& e : j) out.push_back(IntOf(e));
      v = std::move(out);
      return true;
    });
  }
  void Field(const char* n, std::vector<std::string>& v) override {
    Read(n, [&](const json& j) { v = j.get<std::vector<std::string>>(); return true; });
  }
  void Field(const char* n, std::vector<Vec2>& v) override {
    Read(n, [&](const json& j) {
      if (!j.is_array()) return false;
      std::vector<Vec2> out;
      for (auto& e : j) {
        // Needs no initial values: with n and minN both 2, ReadVec returns true only after writing
        // both entries.
        float f[2];
        if (!ReadVec(e, f, 2, 2)) return false;
        out.push_back({f[0], f[1]});
      }
      v = std::move(out);
      return true;
    });
  }
  void Field(const char* n, std::vector<Color>& v) override {
    Read(n, [&](const json& j) {
      if (!j.is_array()) return false;
      std::vector<Color> out;
      for (auto& e : j) {
        Color c;
        if (!ReadColor(e, c)) return false;
        out.push_back(c);
      }
      v = std::move(out);
      return true;
    });
  }
  void Field(const char* n, ObjectRef& v) override {
    Read(n, [&](const json& j) {
      // Only the address and the path are noted, since the object named may be a child that is not
      // built yet.
      fixups_.push_back({&v, j.get<std::string>(), root_});
      return true;
    });
  }
  void Field(const char* n, std::vector<ObjectRef>& v) override {
    Read(n, [&](const json& j) {
      auto paths = j.get<std::vector<std::string>>();
      // Sized in full before any address is taken: growing the vector while adding fixups would
      // move its elements and leave the earlier pointers dangling.
      v.assign(paths.size(), ObjectRef{});
      for (size_t i = 0; i < paths.size(); ++i) fixups_.push_back({&v[i], paths[i], root_});
      return true;
    });
  }

 private:
  const json& f_;
  std::vector<RefFixup>& fixups_;
  GameObject* root_;
  const std::string& where_;
};

std::string PathFrom(GameObject* root, GameObject* obj) {
  if (!obj) return {};
  // An object outside the tree has no path from root, so it is named by its instance id. A clone
  // therefore refers to the same outside object as the original does.
  if (!obj->transform().IsChildOf(&root->transform())) return "#id:" + std::to_string(obj->instanceId());
  std::string path;
  // Climbs from obj to root, putting each name in front: a Hand under Arm under the root gives
  // "Arm/Hand". The root's own name is left out, as ResolveFixups searches from the root.
  for (Transform* t = &obj->transform(); t != &root->transform(); t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path;
}

// The writing half of Archive: fields go out under the same keys and in the shapes ReadArchive
// accepts, with references as paths from root.
class WriteArchive final : public Archive {
 public:
  WriteArchive(json& out, GameObject* root) : o_(out), root_(root) {}
  bool reading() const override { return false; }
  void Field(const char* n, bool& v) override { o_[n] = v; }
  void Field(const char* n, int& v) override { o_[n] = v; }
  void Field(const char* n, float& v) override {
    if (std::isinf(v)) o_[n] = "inf";
    else o_[n] = v;
  }
  void Field(const char* n, std::string& v) override { o_[n] = v; }
  void Field(const char* n, Vec2& v) override { o_[n] = {v.x, v.y}; }
  void Field(const char* n, Vec3& v) override { o_[n] = {v.x, v.y, v.z}; }
  void Field(const char* n, Color& v) override { o_[n] = {v.r, v.g, v.b, v.a}; }
  void Field(const char* n, std::vector<float>& v) override { o_[n] = v; }
  void Field(const char* n, std::vector<int>& v) override { o_[n] = v; }
  void Field(const char* n, std::vector<std::string>& v) override { o_[n] = v; }
  void Field(const char* n, std::vector<Vec2>& v) override {
    // Starts as an array so that an empty list is written as []. A default json is null, which
    // ReadArchive would take for an absent field.
    json a = json::array();
    for (auto& p : v) a.push_back({p.x, p.y});
    o_[n] = a;
  }
  void Field(const char* n, std::vector<Color>& v) override {
    json a = json::array();
    for (auto& c : v) a.push_back({c.r, c.g, c.b, c.a});
    o_[n] = a;
  }
  void Field(const char* n, ObjectRef& v) override {
    // A null reference writes no key, because an empty path would be read back as the root itself.
    if (v.get()) o_[n] = PathFrom(root_, v.get());
  }
  void Field(const char* n, std::vector<ObjectRef>& v) override {
    json a = json::array();
    for (auto& r : v) a.push_back(PathFrom(root_, r.get()));
    o_[n] = a;
  }

 private:
  json& o_;
  GameObject* root_;
};

// ---- parsing ----------------------------------------------------------------------------------------

bool ParseNode(const json& j, NodeData& n, const std::string& where) {
  // Returning false drops this entry and everything below it; ParseData and the parent's loop then
  // carry on with the next one.
  if (!j.is_object()) {
    Log::Warning("template " + where + ": an object entry is not a JSON object");
    return false;
  }
  // Accepts two or three numbers, or one number for all axes: 2 gives {2, 2, 2}. With two numbers
  // z keeps its default, so a scale of [2, 2] ends as {2, 2, 1}.
  auto vec3 = [&](const char* key, Vec3& v, bool& has) {
    if (auto it = j.find(key); it != j.end()) {
      float f[3] = {v.x, v.y, v.z};
      if (ReadVec(*it, f, 3, 2)) { v = {f[0], f[1], f[2]}; has = true; }
      else if (it->is_number()) { float s = FloatOf(*it); v = {s, s, s}; has = true; }
      else Log::Warning("template " + where + ": '" + key + "' is not a vector");
    }
  };
  // A wrong type in the node's own keys throws and refuses the whole node. That is stricter than
  // for component fields, which are checked at build time and skipped one by one. A bad child is
  // caught in its own call, so its parent survives.
  try {
    if (auto it = j.find("name"); it != j.end()) { n.name = it->get<std::string>(); n.hasName = true; }
    if (auto it = j.find("tag"); it != j.end()) { n.tag = it->get<std::string>(); n.hasTag = true; }
    if (auto it = j.find("layer"); it != j.end()) { n.layer = IntOf(*it); n.hasLayer = true; }
    if (auto it = j.find("active"); it != j.end()) { n.active = it->get<bool>(); n.hasActive = true; }
    if (auto it = j.find("rotation"); it != j.end()) { n.rotation = FloatOf(*it); n.hasRotation = true; }
    if (auto it = j.find("template"); it != j.end()) n.templateRef = it->get<std::string>();
    vec3("position", n.position, n.hasPosition);
    vec3("scale", n.scale, n.hasScale);
    if (auto it = j.find("components"); it != j.end()) {
      for (auto& cj : *it) {
        NodeData::Comp c;
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
          Log::Warning("template " + where + ": a component has no type");
          continue;
        }
        c.type = cj["type"].get<std::string>();
        c.factory = ComponentRegistry::Find(c.type);
        if (!c.factory) {
          Log::Warning("template " + where + ": unknown component type '" + Escaped(c.type) + "'");
          continue;
        }
        if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean()) c.enabled = e->get<bool>();
        // Copied because the parsed document is gone once ParseData returns, while the template
        // may be built from many times.
        c.fields = cj;
        n.components.push_back(std::move(c));
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      for (auto& cj : *it) {
        NodeData child;
        if (ParseNode(cj, child, where)) n.children.push_back(std::move(child));
      }
    }
  } catch (const std::exception& e) {
    Log::Warning("template " + where + ": " + e.what());
    return false;
  }
  return true;
}

// Two layouts are accepted. An object with an "objects" list gives one root per valid entry, and
// possibly none; anything else is read as a single root, whose failure fails the whole parse.
std::shared_ptr<TemplateData> ParseData(std::string_view text, std::string_view where) {
  std::string error;
  json j = Json::Parse(text, &error);
  std::string w(where);
  if (j.is_discarded()) {
    Log::Warning("template " + w + ": " + error);
    return nullptr;
  }
  auto data = std::make_shared<TemplateData>();
  data->path = w;
  if (j.is_object() && j.contains("objects")) {
    if (!j["objects"].is_array()) {
      Log::Warning("template " + w + ": 'objects' is not a list");
      return nullptr;
    }
    for (auto& oj : j["objects"]) {
      NodeData n;
      if (ParseNode(oj, n, w)) data->roots.push_back(std::move(n));
    }
    return data;
  }
  NodeData n;
  if (!ParseNode(j, n, w)) return nullptr;
  data->roots.push_back(std::move(n));
  return data;
}

// Holding each Template by unique_ptr keeps the raw pointers handed out by Load valid while
// entries are added. A null entry records a load that failed.
std::unordered_map<std::string, std::unique_ptr<Template>>& Cache() {
  static std::unordered_map<std::string, std::unique_ptr<Template>> c;
  return c;
}

// ---- building ---------------------------------------------------------------------------------------

int g_templateDepth = 0;

GameObject* BuildNode(const NodeData& n, Transform* parent, std::vector<RefFixup>& fixups, GameObject* root,
                      const std::string& where);

// Builds a node that names another template. The result is inactive; its wanted active state goes to
// *wantActive when given (top level: activation waits for the references), else it is applied at once
// (nested under an outer root that is itself still inactive, so nothing wakes).
GameObject* BuildTemplateRef(const NodeData& n, Transform* parent, std::vector<RefFixup>& fixups,
                             const std::string& where, bool* wantActive = nullptr) {
  if (g_templateDepth > 16) {
    Log::Warning("template " + where + ": templates nest too deeply (a cycle?)");
    return nullptr;
  }
  // The first use of an inner template loads and parses it here, in the middle of a build; later
  // uses come from the cache.
  const Template* t = Templates::Load(n.templateRef);
  if (!t || t->data().roots.empty()) return nullptr;
  const NodeData& inner = t->data().roots.front();
  ++g_templateDepth;
  // A null root makes the inner node the root of its own tree, so reference paths inside that
  // template are looked up from there and not from the outer object.
  GameObject* g = BuildNode(inner, parent, fixups, nullptr, t->path());  // comes back inactive
  --g_templateDepth;
  if (!g) return nullptr;
  // The outer entry decides only if it has an "active" key; otherwise the inner template's setting
  // holds.
  bool active = n.hasActive ? n.active : inner.active;
  if (wantActive) *wantActive = active;
  else g->SetActive(active);
  if (n.hasName) g->SetName(n.name);
  if (n.hasTag) g->SetTag(n.tag);
  if (n.hasLayer) g->SetLayer(n.layer);
  if (n.hasPosition) g->transform().SetLocalPosition(n.position);
  if (n.hasRotation) g->transform().SetLocalRotation(n.rotation);
  if (n.hasScale) g->transform().SetLocalScale(n.scale);
  // Children listed in the outer entry are added to those the inner template brought. Their
  // references start from g, and their warnings name the outer template.
  for (auto& c : n.children) BuildNode(c, &g->transform(), fixups, g, where);
  return g;
}

// Builds one node and, by recursion, its children. A null root marks the top of a tree: the new
// object becomes the root handed down to the rest and stays inactive until the caller activates
// it.
GameObject* BuildNode(const NodeData& n, Transform* parent, std::vector<RefFixup>& fixups, GameObject* root,
                      const std::string& where) {
  if (!n.templateRef.empty()) return BuildTemplateRef(n, parent, fixups, where);
  GameObject* g = GameObject::Create(n.name, parent);
  if (!root) {
    root = g;
    g->SetActive(false);  // nothing wakes until the whole tree and its references exist
  } else {
    // The root above is still inactive, so this records the node's own state without waking it.
    g->SetActive(n.active);
  }
  g->SetTag(n.tag);
  g->SetLayer(n.layer);
  g->transform().SetLocalPosition(n.position);
  g->transform().SetLocalRotation(n.rotation);
  g->transform().SetLocalScale(n.scale);
  for (auto& c : n.components) {
    Component* comp = c.factory(*g);
    if (!comp) continue;
    // Gets root rather than g, because reference paths start at the top of the tree, not at the
    // object that owns the component.
    ReadArchive ar(c.fields, fixups, root, where);
    comp->Serialize(ar);
    if (!c.enabled) comp->SetEnabled(false);
  }
  for (auto& child : n.children) BuildNode(child, &g->transform(), fixups, root, where);
  return g;
}

// Runs once the tree is complete and before it is activated, so that components wake with their
// references set. An empty path means the root, "#id:42" the live object with id 42, and anything
// else is a path below the root. A reference that is not found becomes null, with a warning.
void ResolveFixups(std::vector<RefFixup>& fixups, const std::string& where) {
  for (auto& f : fixups) {
    GameObject* target = nullptr;
    if (f.path.empty()) target = f.root;
    else if (f.path.rfind("#id:", 0) == 0) target = FindObjectById(std::stoull(f.path.substr(4)));
    else if (Transform* t = f.root->transform().Find(f.path)) target = t->gameObject();
    if (!target) Log::Warning("template " + where + ": reference '" + f.path + "' not found");
    f.ref->object = target;
  }
}

// Builds a whole tree and wakes it. position and rotation, when given, replace the world pose,
// whereas the template's own pose is relative to the parent. They are set before activation, so
// waking components see the final place.
GameObject* InstantiateRoot(const NodeData& n, Transform* parent, const std::string& where,
                            const Vec3* position = nullptr, const float* rotation = nullptr) {
  std::vector<RefFixup> fixups;
  GameObject* g = nullptr;
  if (!n.templateRef.empty()) {
    // A root that only names another template: build that one.
    bool active = true;
    // Passing &active holds activation back, so the references and the pose can be set first.
    g = BuildTemplateRef(n, parent, fixups, where, &active);
    if (!g) return nullptr;
    ResolveFixups(fixups, where);
    if (position) g->transform().SetPosition(*position);
    if (rotation) g->transform().SetRotation(*rotation);
    g->SetActive(active);
    return g;
  }
  g = BuildNode(n, parent, fixups, nullptr, where);
  ResolveFixups(fixups, where);
  if (position) g->transform().SetPosition(*position);
  if (rotation) g->transform().SetRotation(*rotation);
  // Activation runs component code, which may destroy the object. The token is taken beforehand so
  // that the check afterwards need not touch g; a destroyed object is returned as nullptr.
  auto token = g->lifeToken();
  g->SetActive(n.active);
  return *token ? g : nullptr;
}

// Writes the keys ParseNode reads, with the pose relative to the parent. root is passed down
// unchanged, since references are written as paths from the top of the tree.
json SerializeNode(GameObject& g, GameObject& root) {
  json j;
  j["name"] = g.name();
  j["tag"] = g.tag();
  j["layer"] = g.layer();
  j["active"] = g.activeSelf();
  Vec3 p = g.transform().localPosition(), s = g.transform().localScale();
  j["position"] = {p.x, p.y, p.z};
  j["rotation"] = g.transform().localRotation();
  j["scale"] = {s.x, s.y, s.z};
  json comps = json::array();
  for (auto& c : g.components()) {
    // Components about to be destroyed are left out, and so are those with an empty type name,
    // which could not be matched to a factory when read back.
    if (c->destroyRequested() || !*c->typeName()) continue;
    json cj;
    WriteArchive ar(cj, &root);
    c->Serialize(ar);
    // Set after Serialize, so these two keys win over component fields of the same name.
    cj["type"] = c->typeName();
    cj["enabled"] = c->enabled();
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  json kids = json::array();
  // Children already marked for destruction are not written, so a clone does not bring them back.
  for (Transform* t : g.transform().children())
    if (!t->gameObject()->destroyRequested()) kids.push_back(SerializeNode(*t->gameObject(), root));
  j["children"] = std::move(kids);
  return j;
}
}  // namespace

// ---- public -----------------------------------------------------------------------------------------

namespace Templates {
// A failed load is cached as null, so a bad path is read and reported once and then returns
// nullptr quietly until ClearCache. The pointer belongs to the cache.
const Template* Load(std::string_view resourcePath) {
  auto& cache = Cache();
  std::string key(resourcePath);
  if (auto it = cache.find(key); it != cache.end()) return it->second.get();
  std::unique_ptr<Template> t;
  if (auto text = Resources::LoadText(resourcePath)) {
    if (auto data = ParseData(*text, resourcePath)) t = std::make_unique<Template>(data);
  } else if (Resources::IsSafePath(resourcePath)) {
    Log::Warning("template '" + key + "' not found");
  }
  // Taken before the move, which leaves t empty.
  const Template* raw = t.get();
  cache.emplace(key, std::move(t));
  return raw;
}
// Bypasses the cache: each call parses anew, and the caller shares ownership of the result.
std::shared_ptr<Template> Parse(std::string_view text, std::string_view where) {
  auto data = ParseData(text, where);
  return data ? std::make_shared<Template>(data) : nullptr;
}
// Destroys the cached templates, so pointers obtained from Load must not be used afterwards.
// Objects already built are not touched.
void ClearCache() { Cache().clear(); }
}  // namespace Templates

GameObject* Instantiate(const Template& t, Transform* parent) {
  if (t.data().roots.empty()) return nullptr;
  return InstantiateRoot(t.data().roots.front(), parent, t.path());
}
GameObject* Instantiate(const Template& t, Vec3 position, float rotation, Transform* parent) {
  if (t.data().roots.empty()) return nullptr;
  return InstantiateRoot(t.data().roots.front(), parent, t.path(), &position, &rotation);
}
// Each root is built, resolved and activated before the next one is begun, so components waking in
// an early root cannot find the later ones yet.
void InstantiateSceneRoots(const Template& t) {
  for (auto& n : t.data().roots) InstantiateRoot(n, nullptr, t.path());
}

// References to objects outside root are written as instance ids, which mean something only while
// those objects exist.
std::string SerializeToJson(GameObject& root) { return SerializeNode(root, root).dump(); }

// Copies through the JSON tree in memory, without turning it into text, so only what Serialize
// writes is carried over. The suffix is added once: "Cart" gives "Cart(Clone)", and a clone of
// that keeps the name. With no position or rotation given, the original's local pose is applied
// under the new parent.
static GameObject* Clone(GameObject& original, Transform* parent, const Vec3* position, const float* rotation) {
  std::string where = "clone of " + original.name();
  NodeData n;
  ParseNode(SerializeNode(original, original), n, where);
  if (!original.name().ends_with("(Clone)")) n.name = original.name() + "(Clone)";
  return InstantiateRoot(n, parent, where, position, rotation);
}
GameObject* Instantiate(GameObject& original, Transform* parent) { return Clone(original, parent, nullptr, nullptr); }
GameObject* Instantiate(GameObject& original, Vec3 position, float rotation, Transform* parent) {
  return Clone(original, parent, &position, &rotation);
}

}  // namespace engine
