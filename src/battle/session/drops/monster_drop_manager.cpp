/*
 * Turns monster deaths into pickups scattered over the room's floor. Each recorded death waits in
 * _dieMonsters under its index until a server reply names it; the reply's items and equipment then
 * become a list of drops. A DeadGoodCtrl per list, owned by mList and driven by the game updater,
 * spawns the pickups over several frames and sends each towards a cell near the body. When the
 * list is used up it calls back, and the manager unregisters it and drops it from mList.
 */
#include "battle/session/drops/monster_drop_manager.h"
#include "battle/session/rooms/level_play_mgr.h"

#include <string>

#include "battle/session/drops/food_base.h"

#include "base/log.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "engine/scene/scene_object.h"
#include "net/protocol/battle.h"

namespace {

constexpr int kDropSound = 5000009;
constexpr int kSpawnEvery = 4;     // frames between two pickups
constexpr int kCentreChance = 34;  // in 100, less one: rolls 0 to 34 land on the centre
constexpr float kJitter = 0.6f;
constexpr float kEdgePullX = 0.15f;
constexpr float kEdgePullZ = 0.2f;
constexpr int kServerItem = 1;
constexpr int kServerItemOther = 2;
constexpr int kServerEquip = 3;

// Gives the prefab's file name without its extension. HP, gold and experience share one rule: the
// prefab is named by the number of the DropChildType. An empty result tells Spawn to warn and skip
// the drop.
std::string TemplateOf(const BattleDropObject& drop) {
    switch (drop.DropType) {
        case EGameObjFoodType::eEquip: return "dropEquipObj";
        case EGameObjFoodType::eItem: return "SupplyItem";
        case EGameObjFoodType::eSkill: return "dropSkillObj";
        case EGameObjFoodType::eHP:
        case EGameObjFoodType::eGold:
        case EGameObjFoodType::eExp: return std::to_string(static_cast<int>(drop.DropChildType));
        default: return {};
    }
}

void MissingRow(const GameClient::TDropItem& drop) {
    logging::Error("[battle drops] no row for the server's drop of type {} and id {}; skipped",
                   drop.iType, drop.iID);
}

}  // namespace

// One scatter.

void DeadGoodCtrl::Init() {
    CGameUpdater::AddToUpdater({this, &DeadGoodCtrl::OnUpdate});
}

void DeadGoodCtrl::StartDrop(Vec3 position, std::vector<BattleDropObject> drops, int radius,
                             const Ref<SceneObject>& parent, std::function<void()> done) {
    GoldsCenter = {};
    callback = std::move(done);
    pos = position;
    goodslist = std::move(drops);
    MapGoodsDrop = parent;
    Goldslist = CGameBattleMgr::Instance().MapMgr().GetNearEmptyList(position, GoldsCenter, radius);
    bStart = !goodslist.empty();
    currentFrame = 0;
    currentindex = 0;
}

void DeadGoodCtrl::OnUpdate(float) {
    if (!bStart) return;
    // Three drops spawn at frames 0, 4 and 8; the step at frame 12 finds the list used up and ends
    // the scatter. The last pickup thus gets its full gap before the callback runs.
    if (currentFrame % kSpawnEvery != 0) {
        ++currentFrame;
        return;
    }
    if (currentindex >= goodslist.size()) {
        bStart = false;
        if (callback) callback();
        return;
    }
    Spawn(goodslist[currentindex]);
    ++currentindex;
    ++currentFrame;
}

// Leaves bStart and currentFrame as they are, so the end still comes through OnUpdate and the
// callback is not run from here.
void DeadGoodCtrl::SpawnRest() {
    if (!bStart) return;
    while (currentindex < goodslist.size()) Spawn(goodslist[currentindex++]);
}

void DeadGoodCtrl::Spawn(const BattleDropObject& drop) {
    const std::string name = TemplateOf(drop);
    if (name.empty()) {
        logging::Warning("DeadGoodCtrl: no pickup for drop type {}",
                         static_cast<int>(drop.DropType));
        return;
    }
    const Ref<SceneObject> good =
        CGameMgr::EffectGet("Assets/DynamicAssets/Resource/Award/" + name + ".prefab");
    if (!good) return;
    if (MapGoodsDrop) good->SetParent(MapGoodsDrop, Keep::LocalPose);
    good->SetLocalScale(Vec3::One());
    good->SetPosition({pos.x, 0, pos.z});
    const Ref<CGameObjFoodBase> food = good->GetComponent<CGameObjFoodBase>();
    if (!food) {
        logging::Error("DeadGoodCtrl: {} has no pickup", good->Name());
        return;
    }
    food->Initialize(drop.DropData);
    food->SetEndPosition(pos, GetRandomEndPosition(Goldslist, GoldsCenter));
}

Vec3 DeadGoodCtrl::GetRandomEndPosition(const std::vector<MapCell>& cells, MapCell center) {
    const CMapManager& map = CGameBattleMgr::Instance().MapMgr();
    MapCell cell = center;
    const int roll = CGameMgr::Random(0, 100);
    // A roll of 34 keeps the centre if it is free; a roll of 35 goes to the list. With no cells to
    // choose from, the centre is used even when it is occupied.
    if ((roll > kCentreChance || !map.IsMapPosNothing(center)) && !cells.empty())
        cell = cells[static_cast<size_t>(CGameMgr::Random(0, static_cast<int>(cells.size())))];
    Vec3 point = map.GetWorldPosition(cell.x, cell.y);
    point.x += CGameMgr::Random(-kJitter, kJitter);
    point.z += CGameMgr::Random(-kJitter, kJitter);
    // In column 0 the offset in x thus runs from -0.45 to 0.75 instead of from -0.6 to 0.6.
    if (cell.x == 0)
        point.x += kEdgePullX;
    else if (cell.x == map.MapWitdh() - 1)
        point.x -= kEdgePullX;
    // The signs are the reverse of those for x: row 0 moves towards lower z, the last row towards
    // higher z.
    if (cell.y == 0)
        point.z -= kEdgePullZ;
    else if (cell.y == map.MapHeight() - 1)
        point.z += kEdgePullZ;
    point.y = 0;
    return point;
}

void DeadGoodCtrl::Dispose() {
    bStart = false;
    CGameUpdater::RemoveFromUpdater({this, &DeadGoodCtrl::OnUpdate});
}

// The room's drops.

void CMonsterDropManager::RecordDieMonster(DieMonster& dieMonster) {
    // The index also goes into the caller's own record, not just the stored copy. The first death
    // gets 0, the third 2.
    dieMonster.index = _curDieMonsterIndex++;
    _dieMonsters[dieMonster.index] = dieMonster;
    // The tutorial's guide hero falls in at its room's third death.
    if (LevelPlayMgr::CheckGuide2(dieMonster.index)) LevelPlayMgr::Instance().PlayGuide2();
}

void CMonsterDropManager::StartDrop(const GameClient::TMonsterDieEventRsp& reply) {
    if (reply.reptDropInfo.empty()) return;
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    GameBattleData& data = battle.BattleData();
    // Indices start at 0 again after Dispose, so a late reply from another room could name the
    // number of a fresh death. Comparing chapter and room first keeps such a reply from using up
    // that record.
    if (reply.ichapter != data.ChapterStage() || reply.iLevel != battle.GetCurrentRoomID()) {
        logging::Info("【战场掉落】死亡怪物不在当前章节和层数，stage = {}，layer = {}",
                      reply.ichapter, reply.iLevel);
        return;
    }
    const auto found = _dieMonsters.find(reply.iIndex);
    if (found == _dieMonsters.end()) {
        logging::Info("【战场掉落】死亡怪物不在记录中，index = {}", reply.iIndex);
        return;
    }
    // Copied because the erase destroys the map's entry. With the entry gone, a second reply for
    // the same death finds nothing and scatters nothing.
    const DieMonster record = found->second;
    _dieMonsters.erase(found);
    std::vector<BattleDropObject> list;
    for (const GameClient::TDropItem& drop : reply.reptDropInfo) {
        if (drop.iType == kServerItem || drop.iType == kServerItemOther) {
            // An id that has no row is left out; the others still scatter.
            const auto item = GenerateBattleItem(drop.iID, drop.iCount);
            if (!item) {
                MissingRow(drop);
                continue;
            }
            list.emplace_back(EGameObjFoodType::eItem, *item);
            logging::Info("【战场掉落】增加掉落物品：id = {}，count = {}", drop.iID, drop.iCount);
            // The battle data gets an item from a call of its own, not the pickup's. If this call
            // gives nothing, the pickup still falls and just the entry in DropItemsServer is left
            // out.
            if (const auto kept = GenerateBattleItem(drop.iID, drop.iCount))
                data.DropItemsServer.push_back(*kept);
        } else if (drop.iType == kServerEquip) {
            const auto equip = GenerateBattleEquip(drop.iID);
            if (!equip) {
                MissingRow(drop);
                continue;
            }
            list.emplace_back(EGameObjFoodType::eEquip, *equip);
            logging::Info("【战场掉落】增加掉落装备：id = {}，count = {}", drop.iID, drop.iCount);
            if (const auto kept = GenerateBattleEquip(drop.iID))
                data.DropEquipsServer.push_back(*kept);
        } else {
            logging::Error("【战场掉落】出现未处理的服务器掉落类型：type = {}", drop.iType);
        }
    }
    // An empty list must stop here: its scatter would not start or call back, and so would stay in
    // mList until Dispose.
    if (!list.empty()) StartDrop(record.diePosition, std::move(list), record.dropRadius);
}

void CMonsterDropManager::StartDrop(Vec3 position, std::vector<BattleDropObject> drops,
                                    int radius) {
    SoundManager::Instance().PlayBattleSpecial(kDropSound);
    const Ptr<DeadGoodCtrl> scatter = New<DeadGoodCtrl>();
    scatter->Init();
    const Ref<DeadGoodCtrl> weak = scatter;
    const Ref<CMonsterDropManager> self = this;
    // The scatter stores this callback itself, so capturing an owning Ptr would make it keep
    // itself alive. The references are tested because either object may be gone by then.
    scatter->StartDrop(position, std::move(drops), radius, _dropParent, [self, weak] {
        if (!weak) return;
        weak->Dispose();
        if (self) std::erase_if(self->mList, [&](const Ptr<DeadGoodCtrl>& s) { return s == weak; });
    });
    mList.push_back(scatter);
}

void CMonsterDropManager::SpawnRest() {
    // A scatter that ends leaves the list.
    const std::vector<Ptr<DeadGoodCtrl>> scatters = mList;
    for (const Ptr<DeadGoodCtrl>& scatter : scatters) scatter->SpawnRest();
}

void CMonsterDropManager::Dispose() {
    _curDieMonsterIndex = 0;
    _dieMonsters.clear();
    // A scatter stopped this way does not run its callback, so mList is not changed during the
    // loop. Drops still waiting are given up.
    for (const Ptr<DeadGoodCtrl>& scatter : mList) scatter->Dispose();
    mList.clear();
}
