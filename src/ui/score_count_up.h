// The results screen's count-up: a template in which each "+" marks where a number goes ("Score : +",
// " + (+ times)"), and a routine that counts the numbers up from zero to their final values over a
// duration of real time, one step per frame.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace engine {
class Text;
}

namespace Wreckfall::UI {

// The template with the numbers in the first marks; marks beyond the numbers stay empty and numbers
// beyond the marks are dropped.
std::string FillCountUpTemplate(std::string_view countUpTemplate, const std::vector<int>& values);
// The numbers shown t seconds into a count-up of that duration: whole parts of t × value / duration, the
// exact values once t is past the duration.
std::vector<int> CountUpValuesAt(float t, float duration, const std::vector<int>& values);
// Writes the label every frame (zeros first, the exact values last); a negative duration counts as its
// absolute value. Ends quietly if the label goes away.
engine::Routine AnimateScore(engine::Text* text, float duration, std::string countUpTemplate, std::vector<int> ranges);

}  // namespace Wreckfall::UI
