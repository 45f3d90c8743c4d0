/*
 * Walks a battle through its numbered rooms, with currentRoomID as the position in the chain and
 * roomList as the maps drawn for it. StartGame picks the first position and EnterToMap clears the
 * old room and steps on by one; both build through EnterNextMap, which fills roomObject and
 * roomControl. CheckOpenDoor leads through OpenDoorDelay to the callback that opens the door, and
 * IsBattleLoad tells whether a room follows or runs OnEnd. Initialize belongs before StartGame,
 * because it restores the used map names that later draws must avoid. CacheMap parks room objects,
 * and CreateMapObject takes them up again.
 */
#include "battle/session/rooms/create_room_base.h"

#include <fmt/ranges.h>
#include <algorithm>
#include <charconv>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/entity_types.h"
#include "battle/session/battle_cfg.h"
#include "battle/session/battle_game.h"
#include "battle/session/battle_pre_load.h"
#include "battle/session/boss/boss_kill_director.h"
#include "battle/session/boss/soldier_catch_mgr.h"
#include "battle/session/camera_manager.h"
#include "battle/session/drops/food_base.h"
#include "battle/session/drops/monster_drop_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/game_data_save.h"
#include "battle/session/lobby_links.h"
#include "battle/session/map_attr_add.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/boss/boss_dialog.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "config/facades/dialog_tables.h"
#include "config/game/game_state.h"
#include "config/schema/character.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/math/c_random.h"
#include "core/sound/sound_manager.h"
#include "core/storage/save_local_data.h"
#include "core/timing/game_updater.h"
#include "core/util/common_function.h"
#include "engine/scene/scene_object.h"
#include "tools/gm_tool_proxy.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

namespace {

constexpr int kDoorOpenSound = 5000008;
constexpr int kBossDoorBuff = 1100;
constexpr float kDoorDelay = 2;
constexpr float kDialogDelay = 0.1f;
constexpr int kDemonEvent = 9008;
constexpr MapCell kEventCell{5, 3};
constexpr float kRoomStretch = 1.23f;  // rows are longer than columns
constexpr char kInBossRoom[] = "12";

CGameBattleMgr& Battle() {
    return CGameBattleMgr::Instance();
}

GameBattleData& Data() {
    return Battle().BattleData();
}

bool NeedsGuide() {
    return GameState::Current().NeedsTutorial();
}

/// The rig belongs to the boot scene, which a test may go without.
void ResetCamera() {
    if (SceneObject::FindInScene("CameraManager")) CameraManager::Instance().ResetCameraPosition();
}

}  // namespace

// ---- The chain ------------------------------------------------------------------------------

void CreateRoomBase::Initialize() {
    currentRoomStartTime = CGameUpdater::TimeAlive();
    OnInitialize();
    // Only a resumed battle has earlier draws to respect. Its reported names join usedMapNames, so
    // RandomMapName passes over maps the player has already seen.
    if (!CBattleGame::BattleIn_GetIn()) return;
    const auto& reply = lobby_links::UserInfo();
    if (reply) {
        usedMapNames.insert(usedMapNames.end(), reply->reptCfgMapNames.begin(),
                            reply->reptCfgMapNames.end());
    }
}

// The order matters: the start room enters the chain first, then lastRoomID is read from the mode
// data and may be replaced in OnStartGame, and only then does EnterNextMap draw the room ahead,
// which depends on that limit.
void CreateRoomBase::StartGame() {
    GameBattle_Module::GetModule().TaskNpcCrated = false;
    roomList.clear();
    // No room has the number -1, so even the door of room 0 counts as not yet opened.
    opendoorIndex = -1;
    const bool resumed = CBattleGame::BattleIn_GetIn();
    std::string mapName;
    if (resumed) {
        mapName = ResumeRoom();
    } else {
        SetCurrentRoom(0);
        mapName = GetStartMapName();
    }
    // RandomNextRoom keeps an entry it finds, so this map stands. Without it room 0 would be given
    // the "MapNoting" name instead of the start map.
    roomList.try_emplace(currentRoomID, currentRoomID, mapName);
    lastRoomID = Data().ModeData().GetMaxLayer();
    if (!resumed) {
        SaveLocalDataMgr& saved = SaveLocalDataMgr::Instance();
        saved.gametime.value = 0;
        saved.gametime.flush();
    }
    OnStartGame();
    EnterNextMap(true);
    OnStartGameEnd();
    // The answer is not needed here, but the call stores the chapter level, and it ends the battle
    // at once if the start room is already the last.
    IsBattleLoad();
}

std::string CreateRoomBase::ResumeRoom() {
    // Keeps the last two decimal digits of the level: 1207 resumes in room 7.
    int room = lobby_links::CurLevel() % 100;
    GameBattleData& data = Data();
    const auto& reward = GameBattle_Module::GetModule().GetModuleData().RewardGameData;
    if (data.IsRewardMode() && reward && !reward->reptRewardPlayData.empty()) {
        const auto played =
            std::ranges::find(reward->reptRewardPlayData, reward->iCurrentActivityID,
                              &GameClient::TRewardPlayData::iActivityID);
        // Without the activity's entry the room of the enter-game reply stands.
        if (played != reward->reptRewardPlayData.end()) room = played->iLevel;
    }
    logging::Info("【recover battle】iStageLevel：{}", room);
    const GameClient::THeroInfo* hero = lobby_links::CurrentHero().info;
    const std::string stored = hero ? hero->sRoomId : std::string();
    // Without a stored map name the room number is given up too, whichever source it came from,
    // and the battle begins again at room 0 with the start map.
    if (stored.empty()) {
        logging::Error("【恢复战斗数据】：错误的cfgId :{}", room);
        room = 0;
    }
    SetCurrentRoom(room);
    // A reward mode draws its map anew through OnGetMapID, while the other modes return to the
    // very map that was stored.
    if (data.IsRewardMode() || stored.empty()) {
        return stored.empty() ? GetStartMapName() : OnGetMapID(currentRoomID);
    }
    return stored;
}

// Everything up to the change of currentRoomID still works on the room being left: its coins are
// handed over before Clear destroys what remains, and its object is parked before a new one is
// asked for.
void CreateRoomBase::EnterToMap(bool bSetAbsorb) {
    SetEventRatio(kFullEventRatio);
    OnBeforeEnterMap();
    // The room's pickups go with it; a coin already on its way to the hero is his.
    HandCoinsToHero(false);
    CGameMgr::ObjNode().DestroyMonsterNode();
    if (roomControl) roomControl->Clear();
    CacheMap();
    Battle().Entity().MonstersClear();
    Data().ClearKillBossRoom();
    Data().ResetRecordValue();
    SetCurrentRoom(currentRoomID + 1);
    const float now = CGameUpdater::TimeAlive();
    // The battle's clock starts at room 1, so time spent in room 0 does not count.
    if (currentRoomID == 1) battleStartTime = now;
    currentRoomStartTime = now;
    // Past the last room nothing is built, yet OnAfterEnterMap still runs. The number then has no
    // entry in the chain, so the boss steps and the dialog there are skipped.
    if (lastRoomID >= currentRoomID) EnterNextMap(bSetAbsorb);
    OnAfterEnterMap();
}

// Builds the room of currentRoomID, which the caller has already set; the number is not advanced
// here.
bool CreateRoomBase::EnterNextMap(bool bSetAbsorb) {
    CGameBattleMgr& battle = Battle();
    battle.Action_OnGotoNextRoomBefore();
    CMapManager& mapMgr = battle.MapMgr();
    mapMgr.OnGotoNextRoomBefore();
    // Has to come before the lookups below. Their pointers stay valid while rooms are added, since
    // a std::map does not move its elements.
    RandomNextRoom();
    const CRoomInfo* room = FindRoom(currentRoomID);
    if (!room) return false;
    roomObject = CreateMapObject(room->ResourcesID);
    roomControl = roomObject ? roomObject->GetComponent<CreateRoomControlBase>() : nullptr;
    if (!roomControl) {
        // Without its object or control the room cannot be built: it stays empty.
        if (roomObject)
            logging::Error("RoomGenerateBase: {} has no room control", roomObject->Name());
        return false;
    }
    // The ids are added to the template path that CreateMapObject has just set as the name, so
    // they do not pile up when an object is used again.
    roomObject->SetName(roomObject->Name() +
                        fmt::format("_{}_{}_{}", room->RoomID, room->ResourcesID, room->MapID));
    roomObject->SetPosition({});
    roomObject->SetLocalScale({1, 1, kRoomStretch});
    // Null in the last room. The control reads from it which icon to show and which door sill to
    // use.
    const CRoomInfo* next = FindRoom(currentRoomID + 1);
    battle.SetGoodsParent(roomControl->GoodsDropParent());
    mapMgr.CreateMap(
        {.roomctrl = roomControl, .resourcesid = room->ResourcesID, .MapID = room->MapID});
    roomControl->Init(*room, next);

    const Ref<CEntityHero> hero = battle.EntSelf();
    // With a delay of 0 the door is open before this function goes on. Otherwise the hero's
    // absorbing, switched on when the previous room was cleared, is switched off for the new
    // fight.
    if (gotonextdoor_canopen()) {
        OpenDoorDelay(0);
    } else if (bSetAbsorb && hero) {
        hero->SetAbsorb(false);
    }
    // Room 0 needs only its object and door: the hero is not placed, the room-change actions are
    // not fired and nothing is preloaded for it.
    if (currentRoomID == 0) return true;
    battle.MapAttrAdd().Init();
    if (room->IsBossRoom() && hero) hero->DispatchEvent(kInBossRoom);
    if (hero) hero->SetPosition({0, 0, room->playery()});
    battle.Action_OnGotoNextRoom(*room);
    if (hero) hero->OnGotoNextRoom();
    battle.Bullet().Creater().CacheAllBullets();
    battle.MapEffect().Clear();
    ResetCamera();
    CBattlePreLoad::PreLoad(currentRoomID);
    // Comes after the preload, so that what the new room needs is already loaded when unused
    // resources are dropped.
    ResourceManager::UnloadUnused(true);
    return true;
}

// Each change of currentRoomID goes through here, so boss health kept for one room does not carry
// over to another.
void CreateRoomBase::SetCurrentRoom(int roomId) {
    currentRoomID = roomId;
    Data().BossHPClear();
}

// The pointer leads into roomList and lasts until StartGame clears the list. Null means that the
// room has not been drawn.
const CRoomInfo* CreateRoomBase::FindRoom(int roomId) const {
    const auto found = roomList.find(roomId);
    return found == roomList.end() ? nullptr : &found->second;
}

ERoomType CreateRoomBase::GetRoomType(int roomID) const {
    const CRoomInfo* room = FindRoom(roomID);
    return room ? room->RoomType : ERoomType::eInvalid;
}

std::string CreateRoomBase::GetCurrentRoomMapID() const {
    const CRoomInfo* room = FindRoom(currentRoomID);
    return room ? room->MapID : std::string();
}

std::vector<std::string> CreateRoomBase::GetUsedMapName(bool bRmoveCur) const {
    if (!bRmoveCur || usedMapNames.empty()) return usedMapNames;
    return {usedMapNames.begin(), usedMapNames.end() - 1};
}

// Leading zeros vanish in the number: a boss name ending in 001205 gives 1205. A name shorter than
// six characters gives 0.
int CreateRoomBase::GetBossIdFromCfg(const std::string& sCfg) {
    constexpr size_t kDigits = 6;
    if (CMapManager::GetMapIDType(sCfg) != ERoomType::eBoss || sCfg.size() < kDigits) return 0;
    const char* first = sCfg.data() + sCfg.size() - kDigits;
    int id = 0;
    const auto [end, error] = std::from_chars(first, sCfg.data() + sCfg.size(), id);
    // from_chars stops at the first character that is no digit without reporting an error.
    // "12ab56" would pass as 12, so the end must be reached as well.
    return error == std::errc() && end == sCfg.data() + sCfg.size() ? id : 0;
}

// Given A, B and C with A already used, the draw is between B and C. If B turns out to have no map
// it now counts as used, and the next pass has only C. If C fails too, A is taken once more
// although it was used, and if A has no map either the start map is returned.
std::string CreateRoomBase::RandomMapName(const std::vector<std::string>& maps, CRandom* random) {
    CMapManager& mapMgr = Battle().MapMgr();
    for (bool fallback = false;;) {
        std::vector<std::string> candidates;
        for (const std::string& name : maps) {
            // A name that stands twice in `maps` is also listed twice here and so has twice the
            // chance.
            if (std::ranges::find(usedMapNames, name) == usedMapNames.end()) {
                candidates.push_back(name);
            }
        }
        if (candidates.empty()) {
            logging::Error("RandomMapByID RandomMap error no map is can use!!! stage:{},roomid:{}",
                           Data().ChapterStage(), currentRoomID);
            // Drawing again could never end when even the first name has no map, or no name
            // is given: the room takes the start map then.
            if (maps.empty() || fallback) {
                logging::Error("RandomMapByID: no map of [{}] exists", fmt::join(maps, ","));
                return GetStartMapName();
            }
            fallback = true;
            candidates.push_back(maps.front());
        }
        const int count = static_cast<int>(candidates.size());
        // The result is used as an index without a check, so both generators must stay below
        // `count`.
        const int index = random ? random->nextInt(0, count) : CGameMgr::Random(0, count);
        const std::string& name = candidates[static_cast<size_t>(index)];
        // Recorded before the existence test on purpose: a name without a map leaves the
        // candidates this way, which makes the loop end.
        usedMapNames.push_back(name);
        if (mapMgr.HaveMapName(name)) return name;
        // The caller's generator gives at most one number per call. Further tries use the common
        // one, so missing maps do not shift the caller's later draws.
        random = nullptr;
    }
}

// Rooms already in the chain are left alone, so the room announced ahead is the one then entered.
// On entering room 3 of 10, room 3 is known from the visit to room 2 and only room 4 is drawn.
void CreateRoomBase::RandomNextRoom() {
    if (currentRoomID <= lastRoomID && !roomList.contains(currentRoomID)) {
        roomList.try_emplace(
            currentRoomID, currentRoomID,
            currentRoomID == 0 ? std::string("MapNoting") : OnGetMapID(currentRoomID));
    }
    // Tested after the current room has its entry, so a chain without a limit can still build the
    // room it is in.
    if (lastRoomID == 0) {
        logging::Error("{}: maxRoomID is 0", typeid(*this).name());
        return;
    }
    const int next = currentRoomID + 1;
    if (next <= lastRoomID && !roomList.contains(next)) {
        roomList.try_emplace(next, next, OnGetMapID(next));
    }
}

// A style prefix of "0302" with resource 7 gives Resource/map/Chapter/3/CreateMap_030207.prefab:
// the folder is the number divided by 100, while the file name keeps the prefix as text. A prefix
// that is no number leaves the folder at 0.
Ref<SceneObject> CreateRoomBase::CreateMapObject(int resourcesid) {
    const std::string style = CGameSpriteMgr::GetStylePrefix();
    int styleNumber = 0;
    std::from_chars(style.data(), style.data() + style.size(), styleNumber);
    const std::string path =
        Data().IsRewardMode()
            ? fmt::format("Resource/map/Reward/RewardMap_{}{:02}.prefab", style, resourcesid)
            : fmt::format("Resource/map/Chapter/{}/CreateMap_{}{:02}.prefab", styleNumber / 100,
                          style, resourcesid);
    const Ref<SceneObject> room = CGameMgr::ObjNode().m_Room();
    // Only one object is kept per path. An entry that no longer holds one falls through to loading
    // and is overwritten at the end.
    if (const auto kept = mapList.find(path); kept != mapList.end() && kept->second) {
        kept->second->SetActive(true);
        kept->second->SetParent(room);
        kept->second->SetName(path);
        return kept->second;
    }
    const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(path);
    if (!source) {
        logging::Error("RoomGenerateBase: CreateMapObject ResourceManager.Load[{}] is invalid!!!",
                       path);
        return nullptr;
    }
    const Ref<SceneObject> made = source->Instantiate(room);
    if (!made) {
        logging::Error("RoomGenerateBase: CreateMapObject Instantiate[{}] is invalid!!!", path);
        return nullptr;
    }
    made->SetName(path);
    mapList[path] = made;
    return made;
}

// Must run before the next CreateMapObject, since two rooms in a row may share a template and then
// get the same object back. roomObject and roomControl still point to the parked object until
// EnterNextMap replaces them.
void CreateRoomBase::CacheMap() {
    if (!roomObject) return;
    if (roomControl) roomControl->Clear();
    roomObject->SetParent(CGameMgr::ObjNode().MapCacheNode());
    roomObject->SetActive(false);
}

// Clearing the sequences drops a door opening or a dialog that is still waiting, which would
// otherwise run on the parked room. The used names go as well, so the next battle can draw from
// all maps.
void CreateRoomBase::Dispose() {
    CacheMap();
    mSequencePool.Clear();
    usedMapNames.clear();
    OnDispose();
}

void CreateRoomBase::AddGuildToMap(const Ref<SceneObject>& guide) const {
    if (!guide || !roomObject) return;
    guide->SetParent(roomObject, Keep::LocalPose);
    guide->SetLocalPosition({});
    // A local scale of 1 means that the guide takes on the stretch of the room it is attached to.
    guide->SetLocalScale(Vec3::One());
    guide->SetLocalRotation({});
}

bool CreateRoomBase::IsDoorOpen() const {
    return roomControl && roomControl->IsDoorOpen();
}

bool CreateRoomBase::IsRoomEmpty() {
    return Battle().Entity().GetActiveEntityCount() == 0;
}

// ---- A room's start and end -----------------------------------------------------------------

void CreateRoomBase::OnAfterEnterMap() {
    if (InBossRoom()) {
        logging::Info("enter boss room : {},CfgID:{}", currentRoomID, GetCurrentRoomMapID());
        Battle().BossKillDirector().OnEnterBossRoom();
    }
    mSequencePool.Get().Interval(kDialogDelay).Call({this, [this] {
                                                         CheckShowBossDialog(
                                                             DialogAppearTimeEvent::FightBegin);
                                                     }});
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GET_GOLD);
    LevelPlayMgr& level = LevelPlayMgr::Instance();
    if (LevelPlayMgr::CheckLevelTick()) level.StartLevelTick();
    LevelPlayMgr::ShowHeroGuideTip(false);
    CUIFrame::SendNotification(NotifyStrings::BattleUI::EVENT_TASK_SHOW, false);
}

void CreateRoomBase::CheckShowBossDialog(DialogAppearTimeEvent timeEvent) const {
    if (GMToolProxy::GetModule().GetModuleData().mDiasbleDialog || NeedsGuide() ||
        !roomList.contains(currentRoomID))
        return;
    BossDialog_Module::CheckShowBossDialog(timeEvent);
}

// Not a plain query: it stores the chapter level, and at the last room it runs OnEnd. With
// lastRoomID 10, rooms 0 to 9 answer true and room 10 ends the battle.
bool CreateRoomBase::IsBattleLoad() {
    Data().SetChapterLevel(currentRoomID);
    if (currentRoomID < lastRoomID) return true;
    OnEnd();
    return false;
}

void CreateRoomBase::OnEnd() {
    CGameDataSave::Instance().BattleIn_Dispose();
    GameBattleData& data = Data();
    // A mode that is neither chapter nor reward sends no result and sets no win here; it only gets
    // the two notifications below.
    if (data.IsChapter()) {
        GameBattle_Module::GetModule().SendRoundOverReq(data.ChapterStage(), currentRoomID,
                                                        GameClient::E_GAME_RESULT_WIN,
                                                        GetCurrentRoomMapID(), {});
        data.SetWin(true);
    } else if (data.IsRewardMode()) {
        GameBattle_Module::GetModule().Send_RoundOver_Reward_req(GameClient::E_GAME_RESULT_WIN, {});
        data.SetWin(true);
    }
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GAMEOVER);
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GET_GOLD);
}

// ---- The door -------------------------------------------------------------------------------

void CreateRoomBase::HandCoinsToHero(bool lying) {
    // A dead hero is handed nothing, whatever lies in the room.
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (!hero || hero->GetIsDead() || !roomControl) return;
    // Handing one over returns it to the pool, out of this list.
    const std::vector<Ptr<SceneObject>> pickups = roomControl->GoodsDropParent()->Children();
    for (const Ptr<SceneObject>& pickup : pickups) {
        const Ref<CGameObjFood2001> coin = pickup->GetComponent<CGameObjFood2001>();
        // EnterToMap passes false, so only coins being absorbed are paid and the rest are
        // destroyed with the room.
        if (coin && pickup->ActiveInHierarchy() && (lying || coin->GetAbsorbing()))
            coin->HandOver(hero);
    }
}

void CreateRoomBase::CountCoinsLeft() {
    if (!Data().IsChapter() || !roomControl) return;
    // The kills' scatters still running hold coins that the server counts as fallen.
    Battle().DropMgr().SpawnRest();
    // Clearing one returns it to the pool, out of this list.
    const std::vector<Ptr<SceneObject>> pickups = roomControl->GoodsDropParent()->Children();
    // The list is taken after SpawnRest so that the coins just dropped are in it. The gold is
    // added to the battle data directly, which works without a living hero, unlike
    // HandCoinsToHero.
    for (const Ptr<SceneObject>& pickup : pickups) {
        const Ref<CGameObjFood2001> coin = pickup->GetComponent<CGameObjFood2001>();
        if (!coin || !pickup->ActiveInHierarchy()) continue;
        Data().AddGold(static_cast<float>(coin->Amount()));
        coin->Withdraw();
    }
}

void CreateRoomBase::CheckOpenDoor() {
    if (Data().IsChapter() && !NeedsGuide() && currentRoomID >= lastRoomID) {
        // No door sweeps the last room: the coins of its kills, which the settlement pays, are
        // counted to the hero where they lie.
        HandCoinsToHero(true);
        CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_VFX_FIREWORK);
        OnEnd();
        return;
    }
    // Tutorial rooms and the modes other than the chapter come here even in their last room, and
    // end through IsBattleLoad instead.
    if (!CanOpenDoor()) return;
    LevelPlayMgr& level = LevelPlayMgr::Instance();
    // The guide step takes the place of the opening. The door stays shut until a later call finds
    // that step no longer due.
    if (level.CheckGuide3()) {
        level.PlayGuide3();
        return;
    }
    OpenDoor();
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (hero) {
        hero->SetAbsorb(true);
        const CRoomInfo* room = FindRoom(currentRoomID);
        if (room && !hero->Action_OnPassRoom.Empty()) {
            CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_BOSS_BUFF_HIDE);
            // Only a normal room reports a passed monster room to the hero's listeners; a boss
            // room just hides the buff display.
            if (room->IsNormalRoom()) hero->Action_OnPassRoom(LayerRecoverCheckType::Monster);
        }
    }
    CheckShowBossDialog(DialogAppearTimeEvent::FightOver);
}

void CreateRoomBase::OpenDoor() {
    GameBattle_Module::GetModule().CheckFinishEventTask(false);
    OpenDoorDelay(kDoorDelay);
}

// opendoorIndex makes this happen once per room: in room 4 the first call stores 4 and later ones
// return at once, until room 5 makes the two differ again. The boss buff is sent when the opening
// begins, not when the delay is over.
void CreateRoomBase::OpenDoorDelay(float delay) {
    if (opendoorIndex == currentRoomID) return;
    opendoorIndex = currentRoomID;
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (InBossRoom() && hero) CBattleGame::SendBuff(hero, kBossDoorBuff, {});
    if (delay <= 0) {
        OpenDoorDelayCallBack();
        return;
    }
    // Shake and opening follow each other after the same wait. Taking the sequence from
    // mSequencePool lets Dispose cancel both.
    mSequencePool.Get()
        .Interval(delay)
        .Call({this, [] { CGameMgr::ObjNode().CameraShake(CameraShakeTypes::Crit); }})
        .Call({this, &CreateRoomBase::OpenDoorDelayCallBack});
}

void CreateRoomBase::OpenDoorDelayCallBack() {
    SoundManager::Instance().PlayUI(kDoorOpenSound);
    if (roomControl) roomControl->OpenDoor(true);
    ShowBossDeadEvent();
    OnOpenDoor();
}

void CreateRoomBase::ShowBossDeadEvent() {
    // IsLastRoom is true unless a mode overrides it, so by default a boss leaves nothing here.
    if (!InBossRoom() || IsLastRoom()) return;
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (hero && hero->DataEntity && hero->DataEntity->attribute) {
        CEntityData& data = *hero->DataEntity;
        const CAttributeBase& attributes = *data.attribute;
        // The fixed shield comes first, then a share of the base health rounded up: 0.1 of 1255 is
        // 125.5 and adds 126.
        data.UpdateShieldValueChange(attributes.KillBossShield.Value());
        data.UpdateShieldValueChange(
            static_cast<int64_t>(std::ceil(attributes.KillBossShieldPercent.Value() *
                                           static_cast<float>(attributes.GetHPBase()))));
    }
    const int roll = CGameMgr::Random(0, 100);
    const bool onlyDemon = hero && hero->DataEntity && hero->DataEntity->GetOnlyDemon();
    // At a ratio of 100 each roll from 0 to 99 succeeds, at 60 those from 0 to 59. A hero with
    // GetOnlyDemon set gets the event whatever the roll.
    if (roll < mEventRatio || onlyDemon) {
        Battle().MapMgr().CreateOneGoods(kDemonEvent, kEventCell.x, kEventCell.y);
    }
}

// ---- The demon's chance, and the boss's capture ---------------------------------------------

void CreateRoomBase::PlayerHitted(int64_t changehp) {
    // Only a loss of health lowers the chance, while the mode's hook hears of gains too.
    if (changehp < 0) ChangeNpcRatio();
    OnPlayerHitted(changehp);
}

void CreateRoomBase::ChangeNpcRatio() {
    if (!InBossRoom()) return;
    // With a step of 20 and a minimum of 50, hits take the chance from 100 to 80, 60 and then 50,
    // where it stays. EnterToMap puts it back to 100.
    SetEventRatio(std::max(mEventRatio - RoDurir::Utility::CommonFunction::GetCurDemonDecRatio(),
                           RoDurir::Utility::CommonFunction::GetCurDemonMinRatio()));
}

void CreateRoomBase::SetEventRatio(int ratio) {
    mEventRatio = ratio;
    logging::Info("[npc事件概率] => {}", ratio);
}

void CreateRoomBase::CheckCatch() {
    if (!InBossRoom()) return;
    SoldierCatchMgr& catcher = SoldierCatchMgr::Instance();
    const Ref<CEntityMonster>& boss = catcher.currentBoss;
    // The request needs the boss and its table row, whose id names the capture. Without them
    // nothing is sent and no capture is added to the scene.
    if (catcher.checkSendCatchSoldierReqAfterKilled() && boss && boss->Data_table) {
        lobby_links::SendCatchSoldierReq({boss->Data_table->iID}, Data().ChapterStage(),
                                         currentRoomID, catcher.getCatchTime());
        Battle().BossKillDirector().AddSceneCatch();
    }
    CUIFrame::SendNotification(NotifyStrings::Mode_OfflineAward::ShowCatchCondition,
                               std::string("Failed"));
}
