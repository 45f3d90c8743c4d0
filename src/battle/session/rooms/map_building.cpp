// Building a room on its map: the goods, the tracks and the water of the grid, the monsters and
// bosses with their spawn records, the heroes, the task character; and clearing it again.
#include <cmath>

#include "assets/resource_manager.h"
#include "base/log.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/goods/goods_objects.h"
#include "battle/session/lobby_links.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/entrance/play_fall_down_ctrl.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/facades/stage_tables.h"
#include "config/game/game_state.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/common_function.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

namespace cfg = QELGameDataConfig;

namespace {

// Monster rows lie 1.23 units apart in z, while GetWorldPositionUnscale keeps goods at one unit
// per row in their parent's space.
constexpr float kRowStretch = 1.23f;
constexpr int kTaskNpc = 10001;
constexpr MapCell kTaskCell{5, 3};
constexpr char kPlayerNode[] = "Assets/DynamicAssets/Resource/player/PlayerNode_";
// The height at which CreateHero puts a new hero just before its entrance starts.
constexpr float kWaitingHigh = 1000;

// While this holds, the grid yields no soldiers, bosses or towers, and no event goods except the
// task character under its own flag.
bool Resuming() {
    return CBattleGame::BattleIn_GetIn();
}

/// Loads a template and makes it under `parent`; empty when it is missing.
Ref<SceneObject> Make(const std::string& path, const Ref<SceneObject>& parent) {
    const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(path);
    return source ? source->Instantiate(parent) : nullptr;
}

// Shared by CreateHero and CreateCloneHero. The hero is initialized before the entity manager
// receives it, and its position is left to the caller, who must expect null when the template is
// missing or has no CEntityHero.
Ref<CEntityHero> MakeHero(int id, const char* what) {
    const Ref<SceneObject> node =
        Make(kPlayerNode + std::to_string(id) + ".prefab", CGameMgr::ObjNode().m_Battle());
    const Ref<CEntityHero> hero = node ? node->GetComponent<CEntityHero>() : nullptr;
    if (!hero) {
        logging::Error("CreateHero: hero {} has no template", id);
        return nullptr;
    }
    logging::Info("{}{}", what, id);
    hero->Initialize(id);
    CGameBattleMgr::Instance().Entity().AddHero(hero);
    return hero;
}

}  // namespace

// The folder follows from the type of the id, not from the id itself. A soldier N is loaded from
// Resource/CreateSoldier/CreateSoldier_N.prefab, while an id of a type not listed gives a bare
// N.prefab.
std::string CMapData::sPathPrefab() const {
    switch (CMapManager::GetGoodType(entityid)) {
        case EMapObjType::Soldier:
            return "Resource/CreateSoldier/CreateSoldier_" + std::to_string(entityid) + ".prefab";
        case EMapObjType::Boss:
            return "Resource/CreateBoss/CreateBoss_" + std::to_string(entityid) + ".prefab";
        case EMapObjType::Tower: return "Resource/Goods/" + std::to_string(entityid) + ".prefab";
        default: return std::to_string(entityid) + ".prefab";
    }
}

// The order matters. mTransfer comes first because CreateGood asks its roomctrl for the parent
// node and makes nothing without it, and mRoomType must be known before the first monster, since
// CreateEntity hands it on.
void CMapManager::CreateMap(const CRoomCfgInfo& t) {
    mTransfer = t;
    // Only empties the list; no object is destroyed here.
    _GoodsObjList.clear();
    Action_Event_Button1101 = {};
    MapName = t.MapID;
    mRoomType = GetMapIDType(MapName);
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_ROOM_TYPE,
                               static_cast<int>(mRoomType));
    ReadGoodsOffset(t.resourcesid);
    InitTiledMap2Goods();
    const GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    // Wave rooms are a chapter's round rooms and every gold reward battle. They return before
    // CreateAllGoods, so its passes for tracks, water and the task character do not run from here.
    const bool waves = (battle.IsChapter() &&
                        CDTMgr::Instance().DT_Stage_Level_StageChapter.IsChapterRoundRoom()) ||
                       battle.IsRewardGold();
    if (waves) {
        // An event room is read as a plain one, and keeps the wave counts of the room before.
        if (mRoomType == ERoomType::eEvent)
            readTileMap();
        else
            roundroom_init();
        RoundRoom_Create_Good();
        return;
    }
    readTileMap();
    CreateAllGoods();
}

void CMapManager::Dispose() {
    ClearMapTexts();
    roundroom_Dispose();
}

// The grid is walked once for ordinary cells, where a value of 0 or less means nothing to make.
// Track markers and liquid are passed over in that walk, because the two passes after it need to
// look at other cells or treat the sprite in their own way.
void CMapManager::CreateAllGoods() {
    for (int x = 0; x < mapWidth; ++x) {
        for (int y = 0; y < mapHeight; ++y) {
            if (_mappeddata.At(x, y) > 0) CreateOneGoods(GetGoodID(x, y), x, y);
        }
    }
    CreateSunkenTracks();
    CreateLiquids();
    CheckCreateTaskNpc();
    // Without a current hero the id passed on is 0.
    GameBattle_Module::GetModule().CheckCreateDeadGood(
        CGameBattleMgr::Instance().BattleData().ChapterStage(),
        lobby_links::CurrentHero().id.value_or(0), CGameBattleMgr::Instance().GetCurrentRoomID());
}

// Sorts a cell's id by type. Goods are made in any case, monsters only in a battle that is not
// being resumed, and the task character at most once while its flag is set.
void CMapManager::CreateOneGoods(int GoodsID, int x, int y) {
    switch (GetGoodType(GoodsID)) {
        case EMapObjType::Goods: CreateGoodsWithoutSunken(GoodsID, x, y); return;
        case EMapObjType::Soldier:
        case EMapObjType::Boss:
        case EMapObjType::Tower:
            if (Resuming()) return;
            // Grid y grows downwards, so a larger y gives a smaller z. With an offset of (-5, 5),
            // cell (2, 3) gives x = -5 + 2 = -3 and z = (5 - 3) * 1.23 = 2.46.
            CreateEntity({.entityid = GoodsID,
                          .v = {x, y},
                          .x = _vecOffset.x + static_cast<float>(x),
                          .y = (_vecOffset.y - static_cast<float>(y)) * kRowStretch});
            return;
        case EMapObjType::Event: {
            if (GoodsID != kTaskNpc) {
                if (!Resuming()) CreateGoodsWithoutSunken(GoodsID, x, y);
                return;
            }
            GameBattle_Module& module = GameBattle_Module::GetModule();
            // In a fresh battle the task character is always due; in a resumed one only if
            // BattleInCreateTaskFlag says so. TaskNpcCrated then guards against a second one,
            // since both a map cell and CheckCreateTaskNpc can lead here.
            const bool due = Resuming() ? module.BattleInCreateTaskFlag : true;
            if (due && !module.TaskNpcCrated) {
                module.TaskNpcCrated = true;
                CreateGoodsWithoutSunken(GoodsID, x, y);
            }
            return;
        }
        case EMapObjType::Empty: return;
    }
}

// Serves as a local position under the goods' parent, so it must not be mixed with the stretched z
// that CreateOneGoods gives to monsters.
Vec3 CMapManager::GetWorldPositionUnscale(int x, int y) const {
    return {_vecOffset.x + static_cast<float>(x), 0, _vecOffset.y - static_cast<float>(y)};
}

// Tries the prefab of the current style first and then the common one. The result is null when
// neither exists, or when the room has no control or no goods node, so callers check it before
// use.
Ref<SceneObject> CMapManager::CreateGood(int GoodsID, int x, int y) {
    // A chapter's style may give a good a look of its own, as its marsh gives its stones.
    Ptr<SceneObject> source = ResourceManager::LoadIfAny<SceneObject>(
        fmt::format("Resource/goods/{}/{}.prefab", CGameSpriteMgr::GetStylePrefix(), GoodsID));
    if (!source) {
        source = ResourceManager::Load<SceneObject>("Resource/goods/" + std::to_string(GoodsID) +
                                                    ".prefab");
    }
    if (!source || !mTransfer.roomctrl) return nullptr;
    const Ref<SceneObject> parent = mTransfer.roomctrl->GoodsParent();
    if (!parent) return nullptr;
    const Ref<SceneObject> good = source->Instantiate(parent);
    _GoodsObjList.push_back(good);
    good->SetLocalPosition(GetWorldPositionUnscale(x, y));
    good->SetLocalScale(Vec3::One());
    good->SetLocalRotation({});
    // Goods with a non-zero iGround keep the order set in their prefab. For the others a smaller z
    // gives a higher order: z = -3.4 gives 3 and z = 2.46 gives -2. The fraction is cut towards
    // zero, so everything between -1 and 1 shares order 0.
    const Row<cfg::TGoods_Goods> row = GetGoods(GoodsID);
    if (const Ref<SceneObject> child = good->Find("child/good");
        child && row && row->iGround == 0) {
        // Nearer goods draw over farther ones.
        if (const Ref<SpriteRenderer> sprite = child->GetComponent<SpriteRenderer>())
            sprite->sortingOrder = static_cast<int>(std::trunc(-good->Position().z));
    }
    return good;
}

Ref<SceneObject> CMapManager::CreateGoodsWithoutSunken(int GoodsID, int x, int y) {
    // Ids 2001 to 2008 are the start and end markers of tracks. They and the liquid belong to
    // CreateSunkenTracks and CreateLiquids, so null here can also mean that a later pass makes the
    // good.
    if ((GoodsID >= 2001 && GoodsID <= 2008) || GoodsID == kLiquid) return nullptr;
    return CreateGood(GoodsID, x, y);
}

// ---- Entities -------------------------------------------------------------------------------

Ref<CEntityBase> CMapManager::CreateEntity(const CMapData& data) {
    const std::string path = data.sPathPrefab();
    const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(path);
    if (!source) {
        logging::Warning("CreateEntity: [{}] is not found", path);
        return nullptr;
    }
    // The y of CMapData is the depth in the scene and becomes z; the height is 0.
    const Ref<SceneObject> node =
        source->Instantiate({data.x, 0, data.y}, {}, CGameMgr::ObjNode().m_Monster());
    node->SetLocalScale(Vec3::One());
    const Ref<CEntityBase> entity = node->GetComponent<CEntityBase>();
    if (!entity) {
        logging::Error("CreateEntity: [{}] has no entity", path);
        // The node is already in the scene at this point, so it is removed again rather than left
        // among the monsters without an entity.
        node->Destroy();
        return nullptr;
    }
    // The flags and the room type are set before Initialize, so that it can already read them.
    entity->bCall = data.bCall;
    entity->bDivide = data.bDivide;
    entity->SetRoomType(mRoomType);
    entity->Initialize(data.entityid);
    // Runs after Initialize, on an entity that already has its id. The call is made for every map,
    // and the map's name is passed along to decide.
    LevelPlayMgr::CheckAndModifyMonsAttr(MapName, entity);
    return entity;
}

Ref<CEntityBase> CMapManager::CreateEntityOneWorld(const CMapData& data) {
    const Ref<CEntityBase> entity = CreateEntity(data);
    // Sets the position again after CreateEntity, so that it holds whatever Initialize did to it.
    if (entity) entity->SetPosition({data.x, 0, data.y});
    return entity;
}

// For summoned monsters. The world point is turned back into a cell for the data, and StartCall
// follows only once the entity is initialized. An entity that is not a CEntityMonster also yields
// null.
Ref<CEntityBase> CMapManager::CreateEntityCall(int entityid, float x, float z) {
    const Ref<CEntityBase> entity = CreateEntity(
        {.entityid = entityid, .v = GetRoomXY({x, 0, z}), .x = x, .y = z, .bCall = true});
    const Ref<CEntityMonster> monster = entity.As<CEntityMonster>();
    if (!monster) return nullptr;
    monster->StartCall();
    return monster;
}

// Makes a child split off from the parent at a world point. A child that is not a CEntityMonster
// is still returned, only without the drop flag and the copied hp.
Ref<CEntityBase> CMapManager::CreateDivideEntity(const Ref<CEntityBase>& parent, int entityid,
                                                 float x, float z) {
    const Ref<CEntityBase> child = CreateEntityOneWorld(
        {.entityid = entityid, .v = GetRoomXY({x, 0, z}), .x = x, .y = z, .bDivide = true});
    if (!child) return nullptr;
    child->SetEntityDivide(mRoomType);
    RoDurir::Utility::CommonFunction::TryPassBloodBuff(parent, child);
    if (const Ref<CEntityMonster> monster = child.As<CEntityMonster>()) {
        monster->SetCheckDropEff(true);
        // Needs both sides to be monsters. It comes after the child's Initialize, which ran inside
        // CreateEntity, so the parent's hp data is what remains.
        if (const Ref<CEntityMonster> source = parent.As<CEntityMonster>())
            monster->CopyHpData(*source);
    }
    return child;
}

Ref<CEntityHero> CMapManager::CreateHero(int id, float dropZ) {
    const Ref<CEntityHero> hero = MakeHero(id, "【创建英雄】英雄id = ");
    if (!hero) return nullptr;
    // The hero must already be up here when the entrance is given it and started.
    hero->SetPosition({0, kWaitingHigh, dropZ});
    // The entrance keeps itself while it plays, from the update hub.
    const Ptr<PlayFallDownCtrl1> entrance = New<PlayFallDownCtrl1>();
    entrance->Init(hero);
    entrance->StartDrop();
    return hero;
}

// Registers the hero as CreateHero does, but puts it at its place at once, without the entrance.
Ref<CEntityHero> CMapManager::CreateCloneHero(int id, Vec3 position) {
    const Ref<CEntityHero> hero = MakeHero(id, "【创建镜像英雄】英雄id = ");
    if (hero) hero->SetPosition(position);
    return hero;
}

void CMapManager::CheckCreateTaskNpc() {
    if (CGameBattleMgr::Instance().GetCurrentRoomID() != 0 ||
        !CGameBattleMgr::Instance().BattleData().IsChapter() ||
        GameState::Current().NeedsTutorial())
        return;
    // Goes through CreateOneGoods rather than CreateGood, so that the resume flag and the
    // once-only flag apply here too.
    CreateOneGoods(kTaskNpc, kTaskCell.x, kTaskCell.y);
}

// ---- Tracks and water -----------------------------------------------------------------------

void CMapManager::CreateSunkenTracks() {
    // A start piece, the way its end lies, and the rail pieces at its start and at its end.
    struct Track {
        int start, end;
        int dx, dy;
        int startRail, endRail;
    };
    // 2001 looks for 2002 towards smaller y, which is greater z in the scene. The opposite row,
    // 2003, takes the same two rail pieces swapped, and the horizontal pairs do likewise with 2013
    // and 2014.
    constexpr Track kTracks[] = {
        {2001, 2002, 0, -1, 2012, 2011},
        {2003, 2004, 0, 1, 2011, 2012},
        {2005, 2006, -1, 0, 2014, 2013},
        {2007, 2008, 1, 0, 2013, 2014},
    };
    for (int x = 0; x < mapWidth; ++x) {
        for (int y = 0; y < mapHeight; ++y) {
            if (_mappeddata.At(x, y) <= 0) continue;
            const int goods = GetGoodID(x, y);
            for (const Track& track : kTracks) {
                if (goods != track.start) continue;
                MapCell end{x + track.dx, y + track.dy};
                // Starts at the neighbouring cell and stops at the first matching end. A 2007 at
                // (2, 4) with its 2008 at (6, 4) tests x = 3, 4, 5 and stops at 6. IsValid is
                // asked first, so that GetGoodID is not called outside the grid.
                while (IsValid(end.x, end.y) && GetGoodID(end.x, end.y) != track.end) {
                    end = {end.x + track.dx, end.y + track.dy};
                }
                if (!IsValid(end.x, end.y)) {
                    // Without its end marker the track cannot move: it is left out.
                    logging::Error("CreateSunkenTracks: [{}] {} at ({}, {}) has no end", MapName,
                                   goods, x, y);
                    continue;
                }
                CreateGood(track.startRail, x, y);
                CreateGood(track.endRail, end.x, end.y);
                const Ref<SceneObject> piece = CreateGood(goods, x, y);
                const Ref<CGameObjGoods2001> mover =
                    piece ? piece->GetComponentInChildren<CGameObjGoods2001>() : nullptr;
                // The end is given in the same unstretched coordinates in which CreateGood placed
                // the piece.
                if (mover) mover->SetEndPosition(GetWorldPositionUnscale(end.x, end.y));
            }
        }
    }
}

void CMapManager::CreateLiquids() {
    // Emptied for every room, so that no water of the room before stays in it; it fills again only
    // when cacheWater is set.
    LiquidList.clear();
    const bool cacheWater = LevelPlayMgr::CheckNeedCacheWater();
    for (int x = 0; x < mapWidth; ++x) {
        for (int y = 0; y < mapHeight; ++y) {
            if (GetGoodID(x, y) != kLiquid || _mappeddata.At(x, y) <= 0) continue;
            const Ref<SceneObject> water = CreateGood(kLiquid, x, y);
            if (!water) continue;
            if (const Ref<SceneObject> good = water->Find("child/good")) {
                if (const Ref<SpriteRenderer> sprite = good->GetComponent<SpriteRenderer>()) {
                    const std::string name =
                        "liquid_" + std::to_string(GetLiquidSpriteNumber(x, y));
                    // When no picture of that name is found, the prefab's own sprite stays.
                    if (Ptr<Sprite> picture = CGameSpriteMgr::GetMap(name))
                        sprite->sprite = picture;
                }
            }
            // Only columns 4 to 6 are kept, in every row.
            if (cacheWater && x >= 4 && x <= 6) LiquidList.push_back(water);
        }
    }
}
