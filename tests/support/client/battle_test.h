#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/session/game_battle_mgr.h"
#include "support/client/client_test.h"
#include "support/content_test.h"

class BattleUIPanel;
class CBulletObjBase;
class CEntityMonster;
namespace QELGameDataConfig {
struct TAllGameCfg;
}

/// The bullets in flight, under the pools' parent.
std::vector<Ref<CBulletObjBase>> LiveBullets();
/// The battle's monsters that are alive and shown.
std::vector<Ref<CEntityMonster>> LiveMonsters();

/// The monsters of the battle fixture, which stand still and never attack.
struct BattleTestDummies {
    static constexpr int kDummy = 990101;
    static constexpr int kDummyBoss = 990401;
    static constexpr int kDummyHealth = 1000;
    /// A dummy with a monster's body, which the camera sees.
    static constexpr int kSeenDummy = 990160;

    /// Their rows and their tree, for a test without the fixture.
    static void Add();
    /// The seen dummy's row, for an `EditTables` before the battle starts.
    static void AddSeenDummy(QELGameDataConfig::TAllGameCfg& tables);
    /// Gives the monsters of these ids a tree that stands still, unless they have one.
    static void StandStill(std::initializer_list<int> ids);
    /// A map level of 11 by 11 cells with a dummy in column `x` of row `row`, or none where `x`
    /// is -1.
    static std::string Level(const std::string& name, int x, int row, int id = 0);
};

/// The real client in a battle of chapter 1, with no login and no HUD. The hero has landed in an
/// empty arena of 11 by 15 cells, room 1, and stands at the origin; x runs from -5 to 5. Its door
/// is open. Room 2 holds two dummies at cells (3, 4) and (7, 4), room 3 a dummy boss. The hero
/// holds its fire until `Battle().BattleData().AttackEnable` is set.
///
/// For other rows or another hero, construct it with `Start::Later`, edit the tables, and call
/// `StartBattle`.
class BattleTest : public ClientTest {
protected:
    enum class Start { Now, Later };

    /// Stands still, never attacks, and has `kDummyHealth`.
    static constexpr int kDummy = BattleTestDummies::kDummy;
    static constexpr int kDummyBoss = BattleTestDummies::kDummyBoss;
    static constexpr int kDummyHealth = BattleTestDummies::kDummyHealth;
    static constexpr int kSeenDummy = BattleTestDummies::kSeenDummy;

    explicit BattleTest(Start start = Start::Now);

    /// Leaves the hero in room 1, the arena, of a chapter of three rooms whose last is a boss room.
    void StartBattle();
    /// As the HUD does when it closes.
    void EndBattle();

    static CGameBattleMgr& Battle() { return CGameBattleMgr::Instance(); }
    static Ref<CEntityHero> Hero() { return Battle().EntSelf(); }
    /// A monster as a map would place it, ready to be hit when this returns.
    Ref<CEntityMonster> Spawn(int characterId, float x, float z);
    /// Takes all its health, as the hero's doing.
    static void Kill(const Ref<CEntityMonster>& monster);

    /// The chapter's HUD, opened as the battle window opens it.
    struct ChapterHud {
        Ref<SceneObject> root;  // of the layout
        Ref<BattleUIPanel> panel;
    };
    /// Made under `parent`, or at the top of the scene without one.
    static ChapterHud OpenChapterHud(const Ref<SceneObject>& parent = nullptr);
    /// The HUD's bars as the screen shows them, in pixels from its bottom left: the gold's pill,
    /// the level bar and the pause button.
    static std::vector<Rect> HudBars(const ChapterHud& hud);
    /// Plays the battle's opening on, frame by frame, on a screen 720 wide and `height` high,
    /// until its plane has flown over: each part of the plane that is drawn over one of the
    /// chapter HUD's bars fails, as does a plane that is never seen. The picture, as the plane
    /// passes the screen's middle, is saved under `picture`.
    void ExpectThePlaneBelowTheHudsBars(int height, const std::string& picture);

    /// The maps of the fixture's chapter.
    static constexpr char kArena[] = "BattleTest_Arena";
    static constexpr char kHall[] = "BattleTest_Hall";
    static constexpr char kBossMap[] = "BattleTest_B_990401";

    /// Holds the fixture's maps and entities; a test may lay its own over them.
    const ContentFolder content;

private:
    /// The maps, and the dummy boss's entity.
    void WriteContent();
};
