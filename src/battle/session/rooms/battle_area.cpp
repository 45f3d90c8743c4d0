/*
 * Counts, per kind of effect and per target, the area contacts a hero has, and applies or lifts
 * the effect as the count changes. Trigger events pass from BattleArea2Hero to
 * CMapManager::UpdateBattleArea, which asks the area for its kind. ClearBattleAreas lifts whatever
 * is still applied and then gives up the areas.
 */
#include "battle/session/rooms/battle_area.h"

#include "base/boot.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"

namespace {

/// The kind that all areas share; the battle's weapons may set another.
Ptr<IBattleAreaType>& s_type() {
    struct Shared {
        Ptr<IBattleAreaType> type = New<BattleAreaTypeBase>();
    };
    return PerBoot<Shared>().type;
}

}  // namespace

void BattleAreaTypeSlowdown::Effect(const Ref<CEntityBase>& entity,
                                    const Ref<CEntityBase>& entityTarget) {
    CBattleGame::SendBuff(entityTarget, entity, idBuff, {});
}

void BattleAreaTypeSlowdown::CancelEffect(const Ref<CEntityBase>& entityTarget) {
    if (entityTarget) entityTarget->RemoveBuffByID(idBuff);
}

void BattleAreaBase::SetAreaType(const Ptr<IBattleAreaType>& type) {
    // Counts are kept per kind, so those under the former kind stay there until ClearBattleAreas
    // lifts them.
    s_type() = type;
}

Ptr<IBattleAreaType> BattleAreaBase::GetBattleAreaType() const {
    return s_type();
}

void BattleAreaBase::OnCreated() {
    CGameBattleMgr::Instance().MapMgr().AddBattleArea(this);
    AwakeInternal();
}

void BattleAreaBase::OnStarted() {
    // Never removed: an area that is pooled still hears of the room change.
    CGameBattleMgr::Instance().Action_OnGotoNextRoomBefore +=
        {this, &BattleAreaBase::OnGotoNextRoomBefore};
}

void BattleArea2Hero::OnTriggerEnterInternal(const Ref<Collider>& other) {
    Count(other, 1);
}

void BattleArea2Hero::OnTriggerExitInternal(const Ref<Collider>& other) {
    Count(other, -1);
}

void BattleArea2Hero::Count(const Ref<Collider>& other, int delta) {
    if (!other) return;
    const Ref<CEntityHero> hero = other->Node()->GetComponent<CEntityHero>();
    if (hero) CGameBattleMgr::Instance().MapMgr().UpdateBattleArea(this, entity(), hero, delta);
}

// Walking through two overlapping areas takes a hero's count to 1, 2, 1 and 0. The first three
// steps call Effect and the last calls CancelEffect, so leaving one area does not end the effect
// while the other still holds the hero.
void CMapManager::UpdateBattleArea(const Ref<BattleAreaBase>& area, const Ref<CEntityBase>& entity,
                                   const Ref<CEntityBase>& entityTarget, int delta) {
    if (!area) return;
    const Ptr<IBattleAreaType> kind = area->GetBattleAreaType();
    auto table = std::ranges::find(_battleAreasNEntities, kind, &AreaCounts::kind);
    if (table == _battleAreasNEntities.end()) {
        // An exit without a counted entry, such as one that arrives after ClearBattleAreas, is
        // ignored.
        if (delta <= 0) return;
        _battleAreasNEntities.push_back({.kind = kind, .inside = {{entityTarget, delta}}});
        kind->Effect(entity, entityTarget);
        return;
    }
    auto& inside = table->inside;
    const auto entry =
        std::ranges::find(inside, entityTarget, &std::pair<Ref<CEntityBase>, int>::first);
    if (entry == inside.end()) {
        if (delta <= 0) return;
        inside.emplace_back(entityTarget, delta);
        kind->Effect(entity, entityTarget);
        return;
    }
    entry->second += delta;
    if (entry->second <= 0) {
        // Erased first, so the count is already gone if CancelEffect leads back here. The table
        // itself stays, even when empty, for the next entry.
        inside.erase(entry);
        kind->CancelEffect(entityTarget);
    } else {
        kind->Effect(entity, entityTarget);
    }
}

void CMapManager::ClearBattleAreas() {
    // The exchange empties the member before the first callback, so a call back into
    // UpdateBattleArea can't disturb this loop. Each target gets one CancelEffect per kind,
    // whatever its count.
    for (const AreaCounts& table : std::exchange(_battleAreasNEntities, {})) {
        for (const auto& [target, count] : table.inside) table.kind->CancelEffect(target);
    }
    for (const Ref<BattleAreaBase>& area : std::exchange(battleAreas, {})) {
        if (area) CGameMgr::EffectCache(area->Node());
    }
}
