// Object templates: JSON trees of objects (name, tag, layer, active, position, rotation, scale,
// components with their fields, children) loaded once by resource path and cached. A child may name
// another template ("template": "Effects/Spark") and override its name and pose. A template whose JSON
// nests deeper than Json::kMaxDepth levels (about 250 levels of children) is refused with a warning.
//
// { "name": "Cart", "layer": 0, "position": [0, 2, 0], "rotation": 0, "scale": [1, 1, 1],
//   "components": [ {"type": "RigidBody2D", "mass": 4} ], "children": [ ... ] }
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Archive;

struct TemplateData;  // the parsed tree (internal)

class Template {
 public:
  explicit Template(std::shared_ptr<const TemplateData> data) : data_(std::move(data)) {}
  const std::string& path() const;
  const TemplateData& data() const { return *data_; }

 private:
  std::shared_ptr<const TemplateData> data_;
};

namespace Templates {
// Cached; nullptr (with a warning) if missing, refused or malformed.
const Template* Load(std::string_view resourcePath);
// Parses a template from JSON text (for tests and tools); nullptr with a warning if malformed.
std::shared_ptr<Template> Parse(std::string_view jsonText, std::string_view pathForMessages = "<text>");
void ClearCache();
}  // namespace Templates

// Instantiation builds the objects, resolves references, then wakes the components of active objects.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Vec3 position, float rotation, Transform* parent = nullptr);
// Live clone: serialise, then instantiate.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, Vec3 position, float rotation, Transform* parent = nullptr);
// A live object written as template JSON text.
std::string SerializeToJson(GameObject& root);

// Component type registry: name → factory; the component's Serialize gives its fields.
namespace ComponentRegistry {
using Factory = Component* (*)(GameObject&);
bool Register(const char* name, Factory factory);
Factory Find(std::string_view name);
}  // namespace ComponentRegistry

}  // namespace engine

// Registers a component type under its class name; place once in the type's .cpp file.
// The type must also return that name from typeName() (WF_COMPONENT_NAME does both halves).
#define WF_REGISTER_COMPONENT(Type)                                                                 \
  static const bool wf_registered_##Type = ::engine::ComponentRegistry::Register(                    \
      #Type, [](::engine::GameObject& g) -> ::engine::Component* { return g.AddComponent<Type>(); })
#define WF_COMPONENT_NAME(Type) \
  const char* typeName() const override { return #Type; }
