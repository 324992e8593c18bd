// The scenery behind the map: one of six environment templates, chosen by the player (the integer
// "BackGroundSelect" of the key-value store). Every environment but the default one follows the camera
// and grows with its zoom; the default one stays where the scene put it.
#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace Wreckfall::Environment {

class BackGroundFollow : public engine::Component {
 public:
  WF_COMPONENT_NAME(BackGroundFollow)
  static constexpr int kEnvironmentCount = 6;
  static constexpr std::array<const char*, kEnvironmentCount> enviromentPaths{
      "VexoEnviroment/default", "VexoEnviroment/Lava",   "VexoEnviroment/Rainy",
      "VexoEnviroment/Night",   "VexoEnviroment/Forest", "VexoEnviroment/Snow"};
  static constexpr const char* selectKey = "BackGroundSelect";
  // Scale per unit of orthographic size, so the scenery fills the view at every zoom.
  static constexpr float kScalePerOrthoSize = 1.7f / 7.0f;

  static BackGroundFollow* instance();

  // The main camera at creation (taken again if it goes away), and its transform.
  engine::Weak<engine::Camera> cameraMain;
  engine::Transform* cameraT() const;
  int currenEnviromentIndex = 0;
  engine::Weak<engine::GameObject> currenEnviroment;

  // newBgIndex: 0 to 5; another value is refused with a warning.
  void ChangerBG(int newBgIndex);

  void Awake() override;
  void LateUpdate() override;

 private:
  void Show(int index);
  // Where the scene put it: the default scenery is drawn from there, even after another one moved it.
  engine::Vec3 homePosition_{};
  engine::Vec3 homeScale_{1, 1, 1};
  void Follow();
};

}  // namespace Wreckfall::Environment
