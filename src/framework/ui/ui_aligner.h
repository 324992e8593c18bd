// Lays out its UI rectangle once from arithmetic expressions over the device's sizes, then removes itself.
//
// Variables: "pw"/"ph" the parent rectangle's size, "cw"/"ch" the nearest canvas's, "sw"/"sh" the pixel size
// of the own image's sprite, "dw"/"dh" the parent image's sprite fitted inside the parent rectangle with its
// aspect kept. A variable that cannot be known reads as NaN.
// Results: posX/posY → anchored position, width/height → size delta, left/bottom → lower-left offset,
// right/top → upper-right offset (negated). A blank expression keeps the current value, and so does one
// that fails to parse or comes out NaN or infinite (warned once per aligner).
// Timing: order < 0 aligns at creation, otherwise `order` frames after its first frame. The component then
// goes, but its expressions run again whenever the screen changes size mid-scene (LayoutRefresh).
//
// Template fields: "posX", "posY", "width", "height", "top", "bottom", "left", "right", "order".
#pragma once
#include <optional>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/component.h"
#include "engine/core/templates.h"

namespace Vorlo {

class UIAligner : public engine::Component {
 public:
  WF_COMPONENT_NAME(UIAligner)

  std::string posX, posY, width, height, top, bottom, left, right;
  int order = 0;

  struct Expressions {
    std::string posX, posY, width, height, top, bottom, left, right;
  };
  Expressions expressions() const;

  // Evaluates one expression after replacing the variables; empty for a blank one, NaN on failure.
  std::optional<float> Evaluate(const std::string& expression);
  // Aligns now and removes the component.
  void Align();
  // Writes expressions that reproduce the current layout as fractions of the canvas; empties all eight.
  void SetStringParameters();
  void ClearStringParameters();

  void Awake() override;
  void Start() override;
  void Serialize(engine::Archive& a) override;

 private:
  bool warned_ = false;
  bool aligned_ = false;
};

}  // namespace Vorlo
