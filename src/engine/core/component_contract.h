// What content must hold for a component type beyond its serialised fields, declared next to the type's
// registration so the content checker can hold every template to it:
//
//   WF_REGISTER_COMPONENT(Vehicle);
//   WF_COMPONENT_CHILDREN(Vehicle, "Poses", "VehicleParts");   // looked up by name under the object
//   WF_COMPONENT_RESOURCE(SpriteRenderer, sprite, Sprite);      // field "sprite" names a sprite
//
// A child name is searched breadth-first among the object's descendants (inactive ones too), the way
// GameObject::FindChild does; "Playing/bt_reset" is a "bt_reset" somewhere under a "Playing". Only names
// the component cannot work without belong here; a declaration costs one static initialiser and nothing
// at run time.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ComponentContracts {

enum class ResourceKind { Sprite, SpriteFolder, Template, Sound, Text };

struct ResourceField {
  std::string field;
  ResourceKind kind;
};

struct Contract {
  std::vector<std::string> children;
  std::vector<ResourceField> resources;
};

bool DeclareChildren(const char* type, std::initializer_list<const char*> names);
bool DeclareResource(const char* type, const char* field, ResourceKind kind);
// nullptr when the type declares nothing.
const Contract* Find(std::string_view type);

}  // namespace engine::ComponentContracts

#define WF_COMPONENT_CHILDREN(Type, ...)                                            \
  static const bool wf_children_##Type = ::engine::ComponentContracts::DeclareChildren( \
      #Type, {__VA_ARGS__})
#define WF_COMPONENT_RESOURCE(Type, field, kind)                                             \
  static const bool wf_resource_##Type##_##field = ::engine::ComponentContracts::DeclareResource( \
      #Type, #field, ::engine::ComponentContracts::ResourceKind::kind)
