/*
 * Erases discs from a private copy of the object's sprite. Awake swaps the renderer's sprite for
 * one built on the copied texture and records its size and rounded pivot. Update turns a press
 * into a world point, which ApplyEffectToTexture maps to a pixel before it edits the disc around
 * it. If Awake finds no sprite or cannot copy it, textureSprite stays null and later presses paint
 * nothing.
 */
#include "environment/painting/backkk.h"

#include <algorithm>
#include <cmath>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "environment/painting/disc_rules.h"
#include "environment/vexo_helper.h"

namespace Wreckfall::Environment {

void Backkk::Serialize(engine::Archive& a) { a.Field("radius", radius); }

void Backkk::Awake() {
  auto* sr = gameObject()->GetComponent<engine::SpriteRenderer>();
  if (!sr || !sr->sprite) return;
  spriteOrigin = sr->sprite;
  textureSprite = VexoHelper::ConvertSpriteToTexture(spriteOrigin);
  if (!textureSprite) return;
  // The 100 pixels per unit must match the factor 100 in ApplyEffectToTexture, or strokes would
  // land away from the pointer.
  mSprite = engine::Sprite::Create(textureSprite, spriteOrigin->pivot(), 100.0f);
  mSprite->SetName(spriteOrigin->name());
  texWidth = textureSprite->width();
  texHeight = textureSprite->height();
  const engine::Vec2 pivot = mSprite->pivotPixels();
  pivotMatrixTexture = {DiscRules::Round(pivot.x), DiscRules::Round(pivot.y)};
  sr->sprite = mSprite;
}

void Backkk::Update() {
  // Only the frame in which a press or touch begins counts, so holding or dragging erases nothing
  // more.
  const bool pressed = engine::Input::GetMouseButtonDown(0) ||
                       (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
  if (!pressed) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Vec2 screen = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::mousePosition();
  engine::Vec3 world = cam->ScreenToWorldPoint(engine::Vec3(screen, 0));
  // Hardness 1 selects the ragged edge, where pixels are cleared outright, so the colour passed
  // here has no effect.
  ApplyEffectToTexture(world.xy(), engine::Color::Clear(), radius, 1);
}

void Backkk::ApplyEffectToTexture(engine::Vec2 _posTrigger, engine::Color _colorEffect, int radiusEffect,
                                  float hardness) {
  if (!textureSprite) return;
  const float hard = DiscRules::Hardness(hardness);
  const engine::Vec3 local = transform().InverseTransformPoint(engine::Vec3(_posTrigger, 0));
  const int ox = DiscRules::Round(local.x * 100), oy = DiscRules::Round(local.y * 100);
  // With hardness 1 and radius 8 the core is round(0.6 * 8) = 5 pixels; the ring covers the
  // distances from there to 8.
  const int g = DiscRules::CoreRadius(hard, radiusEffect);
  const int R = radiusEffect;
  engine::Texture& tex = *textureSprite;
  // The square around the centre, cut to the texture (pixels outside it are skipped anyway).
  const long long cx = static_cast<long long>(pivotMatrixTexture.x) + ox;
  const long long cy = static_cast<long long>(pivotMatrixTexture.y) + oy;
  // With cx 3, R 8 and a width of 100, dx runs from -3 to 8 and px from 0 to 11. A centre more
  // than R outside the texture gives a lower bound above the upper one, so the loop does not run.
  const long long lx = std::max<long long>(-R, -cx), hx = std::min<long long>(R, texWidth - 1 - cx);
  const long long ly = std::max<long long>(-R, -cy), hy = std::min<long long>(R, texHeight - 1 - cy);
  for (long long dx = lx; dx <= hx; ++dx)
    for (long long dy = ly; dy <= hy; ++dy) {
      const int px = static_cast<int>(cx + dx), py = static_cast<int>(cy + dy);
      const engine::Color c = tex.GetPixel(px, py);
      if (c.a <= 0.1f) continue;
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      if (hard < 1) {
        if (d < static_cast<float>(g)) tex.SetPixel(px, py, engine::Color::Clear());
        else if (d <= static_cast<float>(R))
          tex.SetPixel(px, py, engine::Color::Lerp(c, _colorEffect, DiscRules::RingBlend(hard, d, R)));
      } else if (d < static_cast<float>(g) || (d <= static_cast<float>(R) && DiscRules::RaggedEdgeHit())) {
        tex.SetPixel(px, py, engine::Color::Clear());
      }
    }
  tex.Apply();
}

WF_REGISTER_COMPONENT(Backkk);

}  // namespace Wreckfall::Environment
