// The names of the game's sounds, with random variants. The body's cries are throttled game-wide in scaled
// time: a fall cry at most every 0.5 s, an ouch every 1.5 s, a bone crack every 2 s; a throttled name that
// declines returns "" (which PlaySource plays as nothing).
#pragma once
#include <string>

namespace Wreckfall::Audio {

class SoundNames {
 public:
  static constexpr float kFallInterval = 0.5f;
  static constexpr float kOuchInterval = 1.5f;
  static constexpr float kBoneBreakingInterval = 2.0f;

  static const std::string& click();               // "Click"
  static const std::string& arrow_hit();           // "arrow_hit_1".."arrow_hit_2"
  static const std::string& arrow_fire();          // "arrow_fire_1"
  static const std::string& saw_rotating();        // "saw_rotating"
  static const std::string& explosion();           // "explosion_1".."explosion_2"
  static const std::string& vehicle_part_break();  // "vehicle_part_break_1".."vehicle_part_break_4"
  static const std::string& fall();                // "fall_4".."fall_5", throttled
  static const std::string& ouch();                // "ouch_1".."ouch_2", throttled
  static const std::string& timebomb();            // "timebomb_1"
  static const std::string& long_explosion();      // "long_explosion_1"
  static const std::string& background();          // "background"
  static const std::string& helicopter();          // "helicopter"
  static const std::string& bone_breaking();       // "bone_breaking2", throttled
  static const std::string& buyInsurance();        // "buyinsurance"
  // The run-complete sound.
  static const std::string& complete();            // "complete"
};

}  // namespace Wreckfall::Audio
