/*
 * Keeps one process-wide table of what each component type declares, filled by static initialisers
 * and searched by type name.
 */
#include "engine/core/component_contract.h"

#include <map>

namespace engine::ComponentContracts {
namespace {
// Built on first call, so declarations from other files' static initialisers find it ready.
std::map<std::string, Contract, std::less<>>& All() {
  static std::map<std::string, Contract, std::less<>> all;
  return all;
}
}  // namespace

bool DeclareChildren(const char* type, std::initializer_list<const char*> names) {
  auto& c = All()[type];
  for (const char* n : names) c.children.emplace_back(n);
  return true;
}

bool DeclareResource(const char* type, const char* field, ResourceKind kind) {
  All()[type].resources.push_back({field, kind});
  return true;
}

const Contract* Find(std::string_view type) {
  auto& all = All();
  auto it = all.find(type);
  return it == all.end() ? nullptr : &it->second;
}

}  // namespace engine::ComponentContracts
