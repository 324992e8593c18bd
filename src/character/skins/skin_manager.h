// Skins: the pictures that dress a figure. A skin is a folder of sprites "Characters/Skins/<id>/normal"
// named "normal_<index>", one per body part (the index picks the part from spriteNameMap); hit and bone
// overlays ("Characters/Skins/hit", "hit_<index>"; "Characters/Skins/bone", "bone_<index>") are shared by
// every skin. Each picture handed to a part is copied into a texture of its own, so holes and stains painted
// later on one limb never reach another limb or the stored skin.
#pragma once
#include <array>
#include <string_view>

namespace engine {
class GameObject;
}
namespace Vorlo {
class ItemListReader;
}

namespace Wreckfall::Character::BodyModule {

class SkinManager {
 public:
  static constexpr std::string_view rootPath = "Characters/Skins";

  // One row per picture index: the part that receives it, and the size (pixels at 100 per unit) the art is
  // drawn to. Only the part name is used when dressing; the size is for the art tools and content checks.
  struct SpriteNameRow {
    std::string_view partName;
    int pictureWidth;
    int pictureHeight;
  };
  static constexpr std::array<SpriteNameRow, 14> spriteNameMap = {{
      {"head", 72, 72},
      {"vertebra_1", 46, 52},
      {"left_upperarm", 20, 66},
      {"left_lowerarm", 18, 66},
      {"right_upperarm", 20, 66},
      {"right_lowerarm", 18, 66},
      {"vertebra_2", 42, 46},
      {"vertebra_3", 46, 40},
      {"left_thigh", 25, 82},
      {"right_thigh", 25, 82},
      {"left_foot", 40, 16},
      {"left_leg", 22, 78},
      {"right_leg", 22, 78},
      {"right_foot", 40, 16},
  }};

  // The skin catalogue ("Configs/Character.BodyModule.SkinList"; active skin "default" until chosen).
  static Vorlo::ItemListReader& itemListReader();

  // Dresses a figure (its root object; absent: the current vehicle's body) in the active skin, or in the
  // skin on trial when the run has a valid one. Every part found below the root gets fresh copies of its
  // normal, hit and bone pictures; a part the skin has no picture for keeps the one it has. False (with a
  // log line) when there is no figure, no skin id, or one of the picture folders is missing.
  static bool UpdateSkin(engine::GameObject* character = nullptr);
};

}  // namespace Wreckfall::Character::BodyModule
