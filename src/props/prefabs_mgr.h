// A second, small registry of object templates by enumeration value (the meteor's explosion). Templates
// load on first request and stay cached.
#pragma once
#include <map>
#include <string>

#include "engine/core/templates.h"

enum class PrefabName { MeteorExplosion = 0 };

namespace MuroFramework {

class PrefabConfig {
 public:
  static const std::map<PrefabName, std::string>& PrefabPath();
};

class PrefabsMgr {
 public:
  struct PrefabInfo {
    const engine::Template* _prefab = nullptr;
    std::string resoucePath;
    explicit PrefabInfo(std::string path) : resoucePath(std::move(path)) {}
    // Loads on first use; stays empty (and is retried) while the path names no template.
    const engine::Template* ObjectPrefab();
  };

  bool isPreLoaded = false;

  // Fills the table on the first call only.
  static const engine::Template* GetPrefab(PrefabName name);
  static bool isIntitial();
  void Init();
};

}  // namespace MuroFramework
