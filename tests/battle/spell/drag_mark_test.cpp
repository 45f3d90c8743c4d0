/*
 * Checks how a drag mark ends. Normally its delay runs out, its callback fires once, mark and
 * monster let go of each other, and its node is switched off. If the monster dies first, the mark
 * moves to the map's pool node instead. Monster and mark refer to each other, so both links are
 * set when a mark is made.
 */
#include "battle/spell/drag_mark.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "support/client/battle_test.h"

namespace {

using DragMarks = BattleTest;

/// A mark on `monster`, as a drag bullet leaves one.
Ref<DragMarkComp> Mark(const Ref<CEntityMonster>& monster) {
    const Ref<SceneObject> node = SceneObject::Create("Mark", monster->Node());
    const Ref<DragMarkComp> mark = node->AddComponent<DragMarkComp>();
    mark->SetEntity(monster);
    monster->mDragMark = mark;
    return mark;
}

TEST_F(DragMarks, AMarkTriggersOnceItsDelayRunsOutAndLeavesItsEntity) {
    const Ref<CEntityMonster> marked = Spawn(kDummy, 0, 5);
    const Ref<CEntityMonster> near = Spawn(kDummy, 2, 5);
    const Ref<DragMarkComp> mark = Mark(marked);
    int triggered = 0;
    mark->SetTrigCb({marked.Get(), [&](const Ref<DragMarkComp>& which) {
                         ++triggered;
                         which->DragEntities({near});
                     }});
    mark->SetDelayTrigTime(0.5f);
    // 0.4 s falls short of the 0.5 s delay; the next 0.2 s bring the total to 0.6 s and cross it.
    RunSeconds(0.4f);
    EXPECT_EQ(triggered, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(near->BeingDrag());  // toward the marked monster, which lives
    EXPECT_FALSE(marked->mDragMark);
    EXPECT_FALSE(mark->GetEntity());
    EXPECT_FALSE(mark->Node()->ActiveInHierarchy());  // back in the pool
    RunSeconds(1);
    EXPECT_EQ(triggered, 1);
    EndBattle();
}

TEST_F(DragMarks, AMarkStaysOnTheMapWhenItsEntityGoes) {
    const Ref<CEntityMonster> marked = Spawn(kDummy, 0, 5);
    const Ref<DragMarkComp> mark = Mark(marked);
    // Far longer than the time run below, so the monster's death, not the trigger, clears the
    // entity.
    mark->SetDelayTrigTime(5);
    Kill(marked);
    RunSeconds(0.5f);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->Node()->Parent(), CGameMgr::ObjNode().m_PoolMapParent());
    EXPECT_FALSE(mark->GetEntity());
    EndBattle();
}

}  // namespace
