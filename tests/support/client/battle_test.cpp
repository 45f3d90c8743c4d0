/*
 * Puts a test into a running battle on small maps whose enemies are dummies that stand still. The
 * constructor registers the dummies' behaviour trees, writes the maps and templates and rewrites
 * chapter 1's tables; StartBattle, called at once or later by the test, then lands the hero and
 * takes it through the first door into the arena. That order matters, since the battle is started
 * on the content and tables prepared before it. From there a test can spawn, list and kill
 * monsters through the one shared battle, until EndBattle releases it. The last part opens the
 * chapter's HUD and checks, frame by frame, that the plane of the opening scene is not drawn over
 * its bars.
 */
#include "support/client/battle_test.h"

#include <stdexcept>

#include "assets/resource_manager.h"
#include "battle/ai/nodes/behavior_tree.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/camera_manager.h"
#include "battle/session/debut/hero_debut.h"
#include "battle/session/game_battle_data.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "support/client/edit_tables.h"
#include "support/picture.h"

namespace {

constexpr float kLandingSeconds = 10;  // the plane, the fall and the landing take about four
constexpr int kArenaRoom = 1;
// The map text in WriteContent states this height as a literal 15, so the two have to change
// together.
constexpr int kArenaRows = 15;

/// What the dummies do: stand.
class StandingTree final : public AIBehaviorTree_entity {
    // Update reports RUNNING each time, so the node never finishes with a success or a failure.
    class Stand final : public AIBehavior_base {
        EAIBehaviorState Update(float) override { return RUNNING; }
    };

public:
    void Initialize(const Ref<CEntityBase>& entity) override {
        AIBehaviorTree_entity::Initialize(entity);
        // Set after the base class has initialized, so that this root is the one that stays.
        root = New<Stand>();
    }
};

/// A monster that stands still and never attacks, and its boss twin.
void AddDummies(cfg::TAllGameCfg& tables, int id, int boss, int health) {
    for (const int dummy : {id, boss}) {
        // Old rows of the same id go first, so that adding the dummies twice, as the constructor
        // and Add may do, still leaves one row for each.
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

void BattleTest::WriteContent() {
    const auto write = [this](const std::string& file, const std::string& text) {
        content.Write("assets/" + file, text);
    };
    // The rows of an empty arena, one with two dummies in its far half, and one with the dummy
    // boss in its middle.
    std::string empty;
    std::string hall;
    std::string boss;
    for (int row = 0; row < kArenaRows; ++row) {
        const std::string line = "0,0,0,0,0,0,0,0,0,0,0\n";
        empty += line;
        // Counting from 0, the dummies stand in row 4 at columns 3 and 7, evenly to both sides of
        // the middle column 5.
        hall += row == 4 ? fmt::format("0,0,0,{0},0,0,0,{0},0,0,0\n", kDummy) : line;
        // 15 / 2 is 7, the middle of rows 0 to 14, and column 5 is the middle of 0 to 10.
        boss += row == kArenaRows / 2 ? fmt::format("0,0,0,0,0,{},0,0,0,0,0\n", kDummyBoss) : line;
    }
    const auto map = [](const std::string& rows) {
        return fmt::format(
            "<root width=\"11\" height=\"15\"><level><items>\n{}</items></level></root>", rows);
    };
    const std::string folder = "Resource/map/Cfg/eChapter/main1/";
    write(folder + kArena + ".xml", map(empty));
    write(folder + kHall + ".xml", map(hall));
    write(folder + kBossMap + ".xml", map(boss));
    write(fmt::format("Resource/CreateSoldier/CreateSoldier_{}.yaml", kDummy),
          "layer: Player\nCEntityMonster: {}\nCapsuleCollider: {radius: 0.45, height: 1.6}\n");
    write(fmt::format("Resource/CreateBoss/CreateBoss_{}.yaml", kDummyBoss),
          "layer: Player\nEntityBossBase: {}\nCapsuleCollider: {radius: 0.5, height: 1.6}\n");
}

// Gives only the trees and the table rows, without maps or a battle.
void BattleTestDummies::Add() {
    StandStill({kDummy, kDummyBoss});
    EditTables(
        [](cfg::TAllGameCfg& tables) { AddDummies(tables, kDummy, kDummyBoss, kDummyHealth); });
}

std::vector<Ref<CBulletObjBase>> LiveBullets() {
    std::vector<Ref<CBulletObjBase>> live;
    for (const Ref<CBulletObjBase>& bullet :
         CGameMgr::ObjNode().m_PoolParent()->GetComponentsInChildren<CBulletObjBase>()) {
        // The pool's node can also hold bullets that are not in use, and GetInit leaves those out.
        if (bullet->GetInit()) live.push_back(bullet);
    }
    return live;
}

std::vector<Ref<CEntityMonster>> LiveMonsters() {
    std::vector<Ref<CEntityMonster>> found;
    for (const Ref<CEntityBase>& entity : CGameBattleMgr::Instance().Entity().GetEntities()) {
        // The cast gives null for entities that are not monsters, so it is tested before the other
        // conditions use it. Monsters that are dead or whose node is inactive are skipped too.
        if (const Ref<CEntityMonster> monster = entity.As<CEntityMonster>();
            monster && !monster->GetIsDead() && monster->Node()->ActiveInHierarchy())
            found.push_back(monster);
    }
    return found;
}

void BattleTestDummies::AddSeenDummy(cfg::TAllGameCfg& tables) {
    tables.reptCharacter_Char.push_back(
        {.iID = kSeenDummy, .sName = "Dummy", .iTypeID = 11, .iHP = kDummyHealth});
    // Borrows the plain dummy's script id, so the standing tree registered for kDummy serves this
    // one as well. Unlike AddDummies, nothing is erased first: a second call adds a second row.
    tables.reptCharacter_Char.back().iAIScriptId = kDummy;
    tables.reptCharacter_Char.back().sModelID = "Game/Monsters/100100";
}

// An 11 by 11 grid with one dummy, counted from 0: x = 5 and row = 2 make it the sixth value of
// the third line. The id belongs to the level, not to the monster, which is kDummy whatever id is
// given. A place outside 0 to 10 leaves the grid empty.
std::string BattleTestDummies::Level(const std::string& name, int x, int row, int id) {
    std::string items = "\n";
    for (int y = 0; y < 11; ++y) {
        for (int column = 0; column < 11; ++column) {
            if (column) items += ",";
            items += y == row && column == x ? std::to_string(kDummy) : "0";
        }
        items += "\n";
    }
    return fmt::format(R"(<level name="{}" id="{}"><items>{}</items></level>)", name, id, items);
}

// An id that already has a tree keeps it, so this may be called again for every test and never
// replaces a tree registered earlier.
void BattleTestDummies::StandStill(std::initializer_list<int> ids) {
    for (const int id : ids)
        if (!AITreeRegistry::Has(id)) AITreeRegistry::Add<StandingTree>(id);
}

BattleTest::BattleTest(Start start) {
    // Unless a test program gives a dummy a tree of its own.
    BattleTestDummies::StandStill({kDummy, kDummyBoss});
    WriteContent();
    EditTables([](cfg::TAllGameCfg& tables) {
        AddDummies(tables, kDummy, kDummyBoss, kDummyHealth);
        // Chapter 1 of three rooms: two arenas, then the boss, each fought as its map stands.
        for (auto& chapter : tables.reptStage_Level_stagechapter)
            if (chapter.iID == 101) chapter.iGameType = 0;
        auto& layers = tables.reptStage_Level_chapter1;
        // A copy, not a reference, because clear() below destroys the row it comes from. The three
        // rooms inherit its other columns; an empty table gives a default row instead.
        const auto first = layers.empty() ? cfg::TStage_Level_chapter1{} : layers.front();
        layers.clear();
        for (const char* map : {kArena, kHall, kBossMap}) {
            cfg::TStage_Level_chapter1& layer = layers.emplace_back(first);
            layer.sRoomIDs = map;
            // Came along with the copied row; emptied so that sRoomIDs alone names the map.
            layer.sRoomIDs1.clear();
        }
    });
    // Otherwise the test calls StartBattle itself, after changing the tables or content further.
    if (start == Start::Now) StartBattle();
}

void BattleTest::StartBattle() {
    GameBattleData& data = Battle().BattleData();
    data.SetMode(EBattleModeType::eChapter);
    data.StoreChapterStage(1);
    // A test that gives the chapters rows of its own still plays in the meadow's rooms.
    EditTables([](cfg::TAllGameCfg& tables) {
        auto& chapters = tables.reptStage_Level_stagechapter;
        auto row = std::ranges::find(chapters, 101, &cfg::TStage_Level_stagechapter::iID);
        // The iterator is taken anew from insert, since adding a row may invalidate the old one.
        // The two lines after it fill in only what is unset, so a test's own values stay.
        if (row == chapters.end()) row = chapters.insert(chapters.end(), {.iID = 101});
        if (row->iTiledID == 0) row->iTiledID = 1;
        if (row->sStyleSequence.empty()) row->sStyleSequence = "0101";
    });
    // As the battle window does when it opens, but without its HUD.
    Battle().Init();
    Battle().BattleData().AttackEnable = false;
    CGameMgr::SetGameState(CGameMgr::EGameState::Gaming);
    // ADD_FAILURE does not end the test, so the return is what keeps the steps below from using a
    // hero that is not there. The body of the test still runs afterwards.
    if (!RunUntil([] { return Battle().IsRunning() && Hero(); }, kLandingSeconds)) {
        ADD_FAILURE() << "The hero did not land";
        return;
    }
    Battle().EnterDoor(true);
    if (!RunUntil([] { return Battle().GetCurrentRoomID() == kArenaRoom; }, kLandingSeconds)) {
        ADD_FAILURE() << "The hero did not reach the arena";
        return;
    }
    // The door sequence would hand the room back to the hero's moves.
    Battle().SetRunning();
    Hero()->SetPosition({});
    RunSeconds(0.2f);  // the room's start asks for its dialog a moment after
    // Placed again because the hero may have moved in the frames just run; tests can count on it
    // starting from the origin.
    Hero()->SetPosition({});
}

void BattleTest::EndBattle() {
    CGameMgr::SetGameState(CGameMgr::EGameState::Over);
    Battle().Release();
    // Lets objects that only wait for their removal go before the test continues.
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
    // LiveMonsters looks only through the registered entities, so without this step the monster
    // would stand in the scene and yet be missing from that list.
    Battle().Entity().Add(monster);
    RunFrames();
    return monster;
}

// The caller owns what is opened and has to destroy hud.root when done. A missing prefab or panel
// throws, since there would be no usable HUD to return.
BattleTest::ChapterHud BattleTest::OpenChapterHud(const Ref<SceneObject>& parent) {
    const Ptr<SceneObject> source = ResourceManager::LoadAsset<SceneObject>(
        "Assets/DynamicAssets/uipanel/battleui/battle_layer_panel.prefab");
    if (!source) throw std::runtime_error("the chapter's HUD is missing");
    ChapterHud hud{.root = source->Instantiate(parent)};
    hud.panel = hud.root->GetComponentInChildren<BattleUIPanel>();
    if (!hud.panel) throw std::runtime_error("the chapter's HUD has no panel");
    hud.panel->Initialize();
    hud.panel->Open();
    return hud;
}

// The bounds are compared directly with the rectangles from Drawn, so both must be in the same
// screen pixels.
std::vector<Rect> BattleTest::HudBars(const ChapterHud& hud) {
    std::vector<Rect> bars;
    for (const char* bar : {"gold", "Exp", "Top/Button_Pause"})
        bars.push_back(UiRect::Of(hud.panel->Node()->Require(bar))->WorldBounds());
    return bars;
}

namespace {

/// Where a mesh is drawn on the screen, in pixels from the bottom left.
std::optional<Rect> Drawn(const MeshRenderer& mesh) {
    const std::optional<Bounds> box = mesh.WorldBounds();
    if (!box) return std::nullopt;
    const Ref<Camera> camera = CGameMgr::ObjNode().m_Camera();
    // Starts inside out, with low far above and high far below any pixel, so that the first corner
    // replaces both.
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner's number picks the near or far end of one axis: 5 is binary 101,
        // which takes the greatest x, the least y and the greatest z. Numbers 0 to 7 thus reach
        // all eight corners.
        const Vec3 at{corner & 1 ? box->Max().x : box->Min().x,
                      corner & 2 ? box->Max().y : box->Min().y,
                      corner & 4 ? box->Max().z : box->Min().z};
        const Vec3 seen = camera->WorldToScreen(at);
        low = {std::min(low.x, seen.x), std::min(low.y, seen.y)};
        high = {std::max(high.x, seen.x), std::max(high.y, seen.y)};
    }
    // Encloses the projected box, not the mesh's exact outline, so it can be somewhat larger than
    // what is drawn.
    return Rect::FromCorners(low, high);
}

}  // namespace

void BattleTest::ExpectThePlaneBelowTheHudsBars(int height, const std::string& picture) {
    Screen::SetSize(720, height);
    // Follows the change of size, so that the game measures the new screen before the animation
    // and the HUD start.
    CGameMgr::MeasureScreen();
    CameraManager::Instance().PlayStartAnimate();
    const ChapterHud hud = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
    const Rect screen{0, 0, 720, static_cast<float>(height)};
    int seen = 0;
    bool pictured = false;
    // The time is the loop's own count in steps of a thirtieth of a second; it sets how long to
    // watch and is named in a failure.
    for (float time = 0; time < HeroDebutBase::kTimeStartDrop * 2; time += 1.f / 30) {
        RunFrames();
        Ref<SceneObject> plane;  // this battle's, not one of an earlier one that waits to go
        for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_Battle()->Children())
            if (child->Name() == "FlyPlane(Clone)" && child->ActiveSelf()) plane = child;
        if (!plane) continue;
        // Measured anew in each frame, so bars that move while the HUD opens are compared where
        // they are now.
        const std::vector<Rect> bars = HudBars(hud);
        for (const Ref<MeshRenderer>& part : plane->GetComponentsInChildren<MeshRenderer>()) {
            const std::optional<Rect> drawn = Drawn(*part);
            // Only parts on the screen are compared and counted. The count is checked at the end,
            // because a plane that never came into view would otherwise pass without one
            // comparison.
            if (!drawn || !drawn->Overlaps(screen)) continue;
            ++seen;
            for (const Rect& bar : bars)
                EXPECT_FALSE(drawn->Overlaps(bar))
                    << part->Node()->Path() << " at " << time << " s, 720x" << height
                    << ": drawn from " << drawn->y << " to " << drawn->Max().y << ", a bar from "
                    << bar.y;
            // 360 is half the width of 720, so the one picture is taken when a part of the plane
            // first has its centre past the middle.
            if (!pictured && drawn->Center().x > 360) {
                Picture::Take().Save(picture);
                pictured = true;
            }
        }
    }
    EXPECT_GT(seen, 0) << "720x" << height;
    hud.root->Destroy();
}

// Takes away exactly the health that is left, with the hero as the one who deals it: at 300 the
// change is -300. A null monster, or one without its data, is passed over.
void BattleTest::Kill(const Ref<CEntityMonster>& monster) {
    if (!monster || !monster->DataEntity) return;
    monster->ChangeHPMust(Hero(), -monster->DataEntity->CurrentHP);
}
