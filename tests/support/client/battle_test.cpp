#include "support/client/battle_test.h"

#include "battle/ai/nodes/behavior_tree.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_data.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "support/client/edit_tables.h"

namespace {

constexpr float kLandingSeconds = 10;  // the plane, the fall and the landing take about four
constexpr int kArenaRoom = 1;
// The arena's cells: columns along x, rows along z, rows being longer by the map's stretch.
constexpr int kArenaColumns = 11;
constexpr int kArenaRows = 15;
constexpr float kCellLength = 1.23f;
constexpr float kWallThickness = 3;  // a knock-back moves a unit a step

/// What the dummies do: stand.
class StandingTree final : public AIBehaviorTree_entity {
    class Stand final : public AIBehavior_base {
        EAIBehaviorState Update(float) override { return RUNNING; }
    };

public:
    void Initialize(const Ref<CEntityBase>& entity) override {
        AIBehaviorTree_entity::Initialize(entity);
        root = New<Stand>();
    }
};

/// Unless a test program gives a dummy a tree of its own.
void RegisterDummyTrees() {
    for (const int dummy : {BattleTestDummies::kDummy, BattleTestDummies::kDummyBoss})
        if (!AITreeRegistry::Has(dummy)) AITreeRegistry::Add<StandingTree>(dummy);
}

/// A monster that stands still and never attacks, and its boss twin.
void AddDummies(cfg::TAllGameCfg& tables, int id, int boss, int health) {
    for (const int dummy : {id, boss}) {
        std::erase_if(tables.reptCharacter_Char, [&](const auto& row) { return row.iID == dummy; });
        tables.reptCharacter_Char.push_back(
            {.iID = dummy,
             .sName = dummy == boss ? "Dummy Boss" : "Dummy",
             .iTypeID = dummy == boss ? 21 : 11,  // a boss or a soldier
             .iSpeed = 0,
             .iAttack = 0,
             .iHP = health});
    }
}

}  // namespace

void BattleTest::BuildArena() {
    const Ref<SceneObject> arena = SceneObject::Create("Arena", CGameMgr::ObjNode().m_Room());
    struct Wall {
        Vec3 at;
        Vec3 size;
    };
    const float halfWidth = kArenaColumns / 2.f;
    const float halfLength = kArenaRows * kCellLength / 2;
    const Wall walls[] = {
        {{-halfWidth - kWallThickness / 2, 0, 0}, {kWallThickness, 2, 2 * halfLength}},
        {{halfWidth + kWallThickness / 2, 0, 0}, {kWallThickness, 2, 2 * halfLength}},
        {{0, 0, -halfLength - kWallThickness / 2}, {2 * halfWidth, 2, kWallThickness}},
        {{0, 0, halfLength + kWallThickness / 2}, {2 * halfWidth, 2, kWallThickness}},
    };
    for (const Wall& wall : walls) {
        const Ref<SceneObject> side = SceneObject::Create("MapOutWall", arena);
        side->SetLayer(CLayerMgr::MapOutWall);
        side->SetPosition(wall.at);
        side->AddComponent<BoxCollider>()->SetSize(wall.size);
    }
}

void BattleTestDummies::Add() {
    RegisterDummyTrees();
    EditTables(
        [](cfg::TAllGameCfg& tables) { AddDummies(tables, kDummy, kDummyBoss, kDummyHealth); });
}

BattleTest::BattleTest(Start start) {
    EditTables(
        [](cfg::TAllGameCfg& tables) { AddDummies(tables, kDummy, kDummyBoss, kDummyHealth); });
    if (start == Start::Now) StartBattle();
}

void BattleTest::StartBattle() {
    GameBattleData& data = Battle().BattleData();
    data.SetMode(EBattleModeType::eChapter);
    // As the battle window does when it opens, but without its HUD.
    Battle().Init();
    Battle().BattleData().AttackEnable = false;
    CGameMgr::SetGameState(CGameMgr::EGameState::Gaming);
    if (!Battle().CreateRoomInst()) BuildArena();
    if (!RunUntil([] { return Battle().IsRunning() && Hero(); }, kLandingSeconds)) {
        ADD_FAILURE() << "The hero did not land";
        return;
    }
    if (!Battle().CreateRoomInst()) return;
    Battle().EnterDoor(true);
    if (!RunUntil([] { return Battle().GetCurrentRoomID() == kArenaRoom && Battle().IsRunning(); },
                  kLandingSeconds))
        ADD_FAILURE() << "The hero did not reach the arena";
}

void BattleTest::EndBattle() {
    CGameMgr::SetGameState(CGameMgr::EGameState::Over);
    Battle().Release();
    RunFrames();
}

Ref<CEntityMonster> BattleTest::Spawn(int characterId, float x, float z) {
    // As the map manager places one: under the room's monster node, registered, then made.
    const Ref<SceneObject> node =
        SceneObject::Create(std::to_string(characterId), CGameMgr::ObjNode().m_Monster());
    node->SetPosition({x, 0, z});
    // Its template puts the body where bullets and triggers look for entities.
    node->SetLayer(CLayerMgr::Player);
    node->AddComponent<CapsuleCollider>();
    const Ref<CEntityMonster> monster = node->AddComponent<CEntityMonster>();
    monster->Initialize(characterId);
    Battle().Entity().Add(monster);
    RunFrames();
    return monster;
}

void BattleTest::Kill(const Ref<CEntityMonster>& monster) {
    if (!monster || !monster->DataEntity) return;
    monster->ChangeHPMust(Hero(), -monster->DataEntity->CurrentHP);
}
