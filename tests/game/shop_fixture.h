// The shop as a player's finger meets it: setting the gold, tapping an item of an open panel or popup
// (scrolled into view first) and reading an item's badges.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "framework/catalogue/item_list_reader.h"
#include "framework/economy/wallet_manager.h"

namespace wftest::Shop {

inline void SetGold(int gold) {
  int now = Vorlo::WalletManager::GetInWallet("gold");
  if (now > gold) Vorlo::WalletManager::DeduceFromWallet("gold", now - gold);
  else if (gold > now) Vorlo::WalletManager::EarnToWallet("gold", gold - now);
}

// A tap on an item of an open two-column grid, scrolled into view first as a player's finger would.
inline void TapItem(engine::GameObject* item) {
  ASSERT_NE(item, nullptr);
  engine::Transform* content = item->transform().parent();
  if (auto* scroll = content && content->parent() ? content->parent()->gameObject()->GetComponent<engine::ScrollRect>() : nullptr) {
    int rows = (content->childCount() + 1) / 2, row = item->transform().GetSiblingIndex() / 2;
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(rows > 1 ? 1.0f - static_cast<float>(row) / (rows - 1) : 1.0f);
  }
  engine::UI::UpdateLayout();
  engine::Rect r = item->GetComponent<engine::RectTransform>()->screenRect();
  engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  engine::Input::InjectPointerDown(at);
  engine::Engine::Get().RunFrames(1);
  engine::Input::InjectPointerUp(at);
  engine::Engine::Get().RunFrames(1);
}

inline bool Shows(engine::GameObject* item, const char* widget) {
  engine::GameObject* g = item ? item->FindChild(widget, true) : nullptr;
  return g && g->activeSelf();
}

inline int Index(Vorlo::ItemListReader& r, const std::string& id) {
  auto ids = r.GetIDList();
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == id) return static_cast<int>(i);
  return -1;
}

}  // namespace wftest::Shop
