// Constants of the run shared by the game's modules: physics step, frame rate, push meter, blast force,
// the character's physics layer and the scene tags that code compares against.
#pragma once
#include <array>

namespace Wreckfall {

struct GameConfig {
  static constexpr float MIN_FORCE_PUSH = 0.0f;
  static constexpr float MAX_FORCE_PUSH = 1.0f;
  static constexpr float TIME_FILL_START_BUTTON = 0.4f;
  static constexpr int FORCE_TNT = 3000;
  // Physics step at time scale 1; whenever the time scale changes the step becomes scale × this.
  static constexpr float FIXED_DELTA_TIME = 0.02f;
  static constexpr int TARGET_FRAME_RATE = 90;
};

struct LayerManager {
  static constexpr int Layer_CharacterBody = 6;
  static constexpr int Layer_Default = 0;
  // Vehicle beds and decks: they carry the figure and collide with it.
  static constexpr int Layer_Vehicle = 8;
  // Wheels, posts and frames: the figure passes through them while they are attached (a piece that
  // breaks off moves to the default layer and then collides).
  static constexpr int Layer_VehicleFrame = 9;
  // Prop projectiles: they meet scenery, vehicles and the figure, never each other.
  static constexpr int Layer_Bullet = 10;
  // Every layer content may use (the content checker refuses others): a new layer goes here too.
  static constexpr std::array<int, 5> kDeclared{Layer_Default, Layer_CharacterBody, Layer_Vehicle,
                                                Layer_VehicleFrame, Layer_Bullet};
  // The figure passes through itself and the vehicle's frame; everything else collides as usual.
  static void ConfigureCollisions();
};

struct TagManager {
  static constexpr const char* BodyRoot = "BodyRoot";
  static constexpr const char* ScalingBlock = "ScalingBlock";
  static constexpr const char* TNT = "TNT";
  static constexpr const char* HardTnt = "HardTnt";
  static constexpr const char* Wall = "Wall";
  static constexpr const char* SharpObstace = "SharpEnvObstacles";
  static constexpr const char* Bonfire = "Bonfire";
  static constexpr const char* BodyPart = "BodyPart";
  static constexpr const char* PushablePart = "PushablePart";
  static constexpr const char* TeleportGate = "TeleportGate";
  // Crates made to hold explosives: a hard TNT needs a harder hit from one of them.
  static constexpr const char* TntContain = "TntContain";
  // Every tag code compares against (the content checker refuses others): a new tag goes here too.
  static constexpr std::array<const char*, 11> kDeclared{BodyRoot, ScalingBlock, TNT,      HardTnt,
                                                         Wall,     SharpObstace, Bonfire,  BodyPart,
                                                         PushablePart, TeleportGate, TntContain};
};

}  // namespace Wreckfall
