/*
 * Prints where the rider's vertebra_2 is and how fast it moves after a push of 1.0 on map001, one
 * line per 0.1 s for at most 4 s, with no checks of its own.
 */
#include <cstdio>
#include "game_fixture.h"
#include "environment/map_manager.h"
#include "framework/catalogue/item_list_reader.h"
namespace wftest {
class ProbeTest : public PlayingSceneTest {};
TEST_F(ProbeTest, Path) {
  Wreckfall::Environment::MapManager::itemListReader().SetActiveID("map001");
  manager().ResetDismount();
  RunFrames(3);
  manager().Push(1.0f);
  for (int i = 0; i < 40; ++i) {
    RunSeconds(0.1);
    auto* b = body();
    if (!b) break;
    auto* p = b->parts().at("vertebra_2").get();
    auto pos = p->transform().position();
    auto v = p->rb2 ? p->rb2->velocity() : engine::Vec2{};
    std::printf("t=%.1f x=%.2f y=%.2f vx=%.2f vy=%.2f\n", 0.1 * (i + 1), pos.x, pos.y, v.x, v.y);
  }
}
}
