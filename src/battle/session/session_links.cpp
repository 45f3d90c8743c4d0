/*
 * Answers questions about the running battle by passing them on to the hero, the room builder, the
 * map manager and the pools. Apart from the delayed call, each function looks its target up anew
 * through a singleton or a static call and keeps nothing between calls. The functions that need
 * the hero or the room builder also work before either exists: queries then give an empty or zero
 * answer, and commands do nothing.
 */
#include "battle/session/session_links.h"

#include "battle/ui/events/event_body.h"
#include "battle/ui/skill/skill_select.h"

#include "base/log.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace session_links {

namespace {

// The builder may be null, so each caller tests the result before using it.
const Ptr<CreateRoomBase>& Rooms() {
    return CGameBattleMgr::Instance().CreateRoomInst();
}

}  // namespace

GameClient::THeroTempAttr HeroTempAttr(bool rewardMode) {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (!hero || !hero->DataEntity) return {};
    // Narrowing to 32 bits wraps large values: a health of 4294967301 goes out as 5. The reward
    // flag changes only the source of the maximum, not the current health.
    const CEntityData& data = *hero->DataEntity;
    // Health goes as its low 32 bits, as the server keeps it.
    return {.nLvl = data.Level,
            .iExp = static_cast<int32_t>(data.GetCurrentExp()),
            .iHp = static_cast<int32_t>(data.CurrentHP),
            .iMaxHp = static_cast<int32_t>(rewardMode ? data.GetHpMaxValue() : data.MaxHP),
            .iSkillPoint = data.mSkillPoint,
            .reptLevelUpSkill2 = hero->GetTSkillList()};
}

void SetSkillAttribute(int skillId, const std::string& attribute) {
    if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf()) {
        // The index operator makes a missing entry and overwrites an existing one. Without a hero
        // the attribute is dropped, not kept for later.
        hero->mTSkillModifyDic[skillId] = attribute;
    }
}

bool InBossRoom() {
    const Ptr<CreateRoomBase>& rooms = Rooms();
    return rooms && rooms->GetCurRoomType() == ERoomType::eBoss;
}

void CheckCatch() {
    if (const Ptr<CreateRoomBase>& rooms = Rooms()) rooms->CheckCatch();
}

void CheckOpenDoor() {
    if (const Ptr<CreateRoomBase>& rooms = Rooms()) rooms->CheckOpenDoor();
}

void SetPlayerEnable(bool enable) {
    LevelPlayMgr::SetPlayerEnable(enable);
}

Ref<SceneObject> PlayerBulletGet(int bulletId) {
    return CGameBattleMgr::Instance().PlayerBullet().Creater().Fetch(bulletId);
}

void PlayerBulletCache(int bulletId, const Ref<SceneObject>& bullet) {
    CGameBattleMgr::Instance().PlayerBullet().Creater().CacheOneByID(bulletId, bullet);
}

Ref<SceneObject> MapEffect(const std::string& path) {
    return CGameBattleMgr::Instance().MapEffect().Get(path, false);
}

std::vector<std::string> UsedMapNames() {
    const Ptr<CreateRoomBase>& rooms = Rooms();
    return rooms ? rooms->GetUsedMapName(true) : std::vector<std::string>{};
}

std::string CurrentMapID() {
    const Ptr<CreateRoomBase>& rooms = Rooms();
    return rooms ? rooms->GetCurrentRoomMapID() : std::string();
}

float BattleStartTime() {
    const Ptr<CreateRoomBase>& rooms = Rooms();
    // Zero stands for a battle without a room builder, so a caller cannot take it as proof of a
    // start at time 0.
    return rooms ? rooms->GetBattleStartTime() : 0;
}

void CheckCreateTaskNpc() {
    CGameBattleMgr::Instance().MapMgr().CheckCreateTaskNpc();
}

void CreateBody(int goodId, int x, int y, const GameClient::TBodyInfo& info) {
    const Ref<SceneObject> body = CGameBattleMgr::Instance().MapMgr().CreateGood(goodId, x, y);
    if (!body) return;
    // A good without this trigger still stays on the map, only without the body's information.
    if (const Ref<EventBodyTrigger> trigger = body->GetComponentInChildren<EventBodyTrigger>())
        trigger->SetBodyInfo(info);
}

void AddGuideToMap(const Ref<SceneObject>& guide) {
    if (const Ptr<CreateRoomBase>& rooms = Rooms()) rooms->AddGuildToMap(guide);
}

void ResetSkillChoice(SkillChoice kind) {
    // The cast carries the bare number across, so the values of SkillChoice must stay equal to
    // those of ChooseSkillType; the compiler does not check this.
    SkillSelect_Module::GetModule().ResetModuleData(
        static_cast<SkillSelect_Module::ChooseSkillType>(kind));
}

void After(float seconds, void (*action)()) {
    // A plain function pointer carries no object, so nothing it refers to can expire during the
    // wait. The tween is not returned, so the caller cannot cancel it.
    tween::Delay(seconds, Delegate<>(action));
}

}  // namespace session_links
