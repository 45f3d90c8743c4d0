/*
 * Defines the bosses, which are monsters that add battle-screen notices and a health total for the
 * boss bar. EntityBossBase does the shared work around the monster's own setup and death, and
 * derived classes call it first, then add a turn, a split group or the health of later copies.
 * Bosses with a rolling or laser flag rewrite the incoming hit while that flag is set.
 */
#include "battle/entity/monster/bosses.h"

#include "battle/entity/attack_data.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "core/game/game_mgr.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

using KoMvc::QEMode::CUIFrame;

namespace {

/// Its share of the boss bar: its own health and that of the copies it will split into.
struct SplitShare {
    int id;
    int count;
};

// Each share adds count times the maximum health of that id, so {103301, 3} and {103302, 9} add 3
// and 9 full bars to the boss's own.
int64_t WithSplits(int64_t own, std::initializer_list<SplitShare> splits) {
    for (const SplitShare& split : splits) own += split.count * CBattleGame::GetMaxHP(split.id);
    return own;
}

/// Turns at once to one of the four diagonals.
void TurnDiagonally(CEntityBase& boss) {
    // Gives 45, 135, 225 or 315 degrees.
    if (boss.AttackCtrl) boss.AttackCtrl->SetRotate(45.0f + 90.0f * CGameMgr::Random(0, 4));
}

/// A boss that splits into copies of ids 101302, 101303 and 101304.
class EntityBoss101404 final : public EntityBossBase {
    void OnInitialize() override {
        EntityBossBase::OnInitialize();
        // Must follow the base call, which makes AttackCtrl and sets it to 180 degrees; done
        // earlier, the turn would be skipped or overwritten.
        TurnDiagonally(*this);
        InitDivideID();
    }
    int64_t GetBossHP() const override {
        return WithSplits(EntityBossBase::GetBossHP(), {{101302, 2}, {101303, 4}, {101304, 8}});
    }
};

class EntityBoss102401 final : public EntityBossBase {};

class EntityBoss103403 final : public EntityBossBase {
    void OnInitialize() override {
        EntityBossBase::OnInitialize();
        TurnDiagonally(*this);
        InitDivideID();
    }
    int64_t GetBossHP() const override {
        return WithSplits(EntityBossBase::GetBossHP(), {{103301, 3}, {103302, 9}});
    }
};

class EntityBoss105402 final : public EntityBossBase {
    void OnInitialize() override {
        EntityBossBase::OnInitialize();
        InitDivideID();
    }
    int64_t GetBossHP() const override {
        return WithSplits(EntityBossBase::GetBossHP(), {{101302, 2}, {101303, 4}, {101304, 8}});
    }
};

}  // namespace

REGISTER_COMPONENT(EntityBossBase);
REGISTER_COMPONENT(EntityBoss101404);
REGISTER_COMPONENT(EntityBoss102401);
REGISTER_COMPONENT(EntityBoss103403);
REGISTER_COMPONENT(EntityBoss105402);
REGISTER_COMPONENT(EntityBoss105407);
REGISTER_COMPONENT(EntityBoss106404);
REGISTER_COMPONENT(EntityBoss107402);

void EntityBossBase::OnInitialize() {
    // Set before the base call, which loads the health threshold and its buffs only when this flag
    // is on.
    mCheckHpDrop = true;
    CEntityMonster::OnInitialize();
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_BOSS_BUFF_SHOW,
                               AnyValue(Ref<CEntityBase>(this)));
}

void EntityBossBase::OnDeadBefore() {
    CEntityMonster::OnDeadBefore();
    CGameBattleMgr::Instance().BattleData().AddKillBossRoom(this);
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_BOSS_BUFF_HIDE,
                               AnyValue(Ref<CEntityBase>(this)));
}

void EntityBoss105407::OnHittedData(CAttackedData& data, bool, float) {
    // Only the type changes; the other fields of the hit stay as they came.
    if (IsRolling) data.type = EAttackedType::eDefence;
}

int64_t EntityBoss105407::GetBossHP() const {
    return WithSplits(EntityBossBase::GetBossHP(), {{105301, 2}});
}

void EntityBoss106404::OnHittedData(CAttackedData& data, bool, float) {
    if (IsTransmitingLaser) data.type = EAttackedType::eDefence;
}

void EntityBoss107402::OnHittedData(CAttackedData& data, bool, float) {
    // Written on each hit, so it also clears the mark when the boss is not rolling.
    data.IsBati = IsRolling;
}
