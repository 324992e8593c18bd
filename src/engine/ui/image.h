// An image widget: a sprite (or plain colour) stretched over its rectangle, tinted by its colour. A
// filled image shows only part of itself: a horizontal or vertical share from one edge, or a radial
// sweep around the centre, as fillAmount (0..1) says.
#pragma once
#include <memory>
#include <string>

#include "engine/core/templates.h"
#include "engine/ui/graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
 public:
  WF_COMPONENT_NAME(Image)
  // Sliced and Tiled draw as Simple.
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  // Radial90 and Radial180 sweep like Radial360.
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // fillOrigin values: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
  // Radial360 Bottom 0 / Right 1 / Top 2 / Left 3.

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();
  // fillAmount clamped to 0..1.
  void SetFillAmount(float f);

  void Draw(const UIDrawContext& context) override;
  void Serialize(Archive& a) override;

 private:
  std::shared_ptr<Sprite> sprite_;
};

}  // namespace engine
