/*
 * The count-up is split into two pure functions, one for the numbers at a moment and one for the
 * text, and a routine that joins them once per frame until the duration has passed.
 */
#include "ui/score_count_up.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace Wreckfall::UI {

// Cuts the template at each mark, then joins the pieces with numbers between them: "Score : +"
// with {12} gives "Score : " and "", hence "Score : 12".
std::string FillCountUpTemplate(std::string_view countUpTemplate, const std::vector<int>& values) {
  std::vector<std::string_view> pieces;
  size_t from = 0;
  for (size_t plus; (plus = countUpTemplate.find('+', from)) != std::string_view::npos; from = plus + 1)
    pieces.push_back(countUpTemplate.substr(from, plus - from));
  pieces.push_back(countUpTemplate.substr(from));
  std::string out;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    out += pieces[i];
    if (i < values.size()) out += std::to_string(values[i]);
  }
  out += pieces.back();
  return out;
}

// Example: t 0.5, duration 2 and value 30 give 7.5, shown as 7. The duration test avoids a
// division by zero when both are 0.
std::vector<int> CountUpValuesAt(float t, float duration, const std::vector<int>& values) {
  std::vector<int> shown(values.size());
  for (size_t i = 0; i < values.size(); ++i)
    shown[i] = t > duration    ? values[i]
               : duration <= 0 ? 0
                               : static_cast<int>(std::trunc(static_cast<double>(t) * values[i] / duration));
  return shown;
}

engine::Routine AnimateScore(engine::Text* text, float duration, std::string countUpTemplate, std::vector<int> ranges) {
  engine::Weak<engine::Text> label = text;
  duration = std::fabs(duration);
  float t = 0;
  for (;;) {
    engine::Text* l = label.get();
    if (!l) co_return;
    l->SetText(FillCountUpTemplate(countUpTemplate, CountUpValuesAt(t, duration, ranges)));
    // Tested after the write, so the exact values are on the label before the routine ends.
    if (t > duration) co_return;
    co_await engine::NextFrame{};
    t += engine::Time::unscaledDeltaTime();
  }
}

}  // namespace Wreckfall::UI
