#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/media_tables.h"
#include "config/facades/stage_tables.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/picture.h"
#include "ui/frame/mvc/qel_control_base.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kWarningEffect = 3100023;

/// Chapter 1's own rooms, fought in its waves, whose first room is the map under test.
class ChapterRooms : public BattleTest {
protected:
    ChapterRooms() : BattleTest(Start::Later) {}

    void Enter(const std::string& map) {
        EditTables([map](cfg::TAllGameCfg& tables) {
            for (auto& chapter : tables.reptStage_Level_stagechapter)
                if (chapter.iID == 101) chapter.iGameType = 1;
            tables.reptStage_Level_chapter1.front().sRoomIDs = map;
        });
        StartBattle();
        ASSERT_EQ(Battle().CreateRoomInst()->GetCurrentRoomMapID(), map);
    }

    static int Standing() { return Battle().Entity().GetActiveEntityCount(); }

    /// Over the room's middle line, which starts the waves.
    static void WalkIn() {
        Hero()->SetPosition({0, 0, -0.5f});
        Hero()->SelfMoveBy({0, 0, 1});
    }

    static void KillAll() {
        for (const auto& monster : Battle().Entity().GetActiveEntityList())
            if (const auto m = monster.As<CEntityMonster>()) Kill(m);
    }

    /// Walks into the room and kills all that stands in it, until its door opens or the chapter
    /// is won, for at most a minute and a half.
    bool WalkInAndClear(CreateRoomBase& rooms) {
        WalkIn();
        return RunUntil(
            [&] {
                KillAll();
                return rooms.IsDoorOpen() || Battle().BattleData().IsWinTheGame;
            },
            90);
    }
};

TEST_F(ChapterRooms, AWaveRoomMarksItsWavesOnTheFloorAndOpensAfterTheLast) {
    Enter("Level_M_1_0801");
    const std::string warning = CDTMgr::Instance().DT_Fx_Fx.GetFxPath(kWarningEffect);
    CMapManager& map = Battle().MapMgr();
    const int opening = Standing();
    EXPECT_GT(opening, 0);
    Picture::Take().Save("chapter1_wave_room_opening");

    // Up the middle, over the line that starts the waves.
    Hero()->SelfMoveBy({0, 0, 1});
    RunFrames(3);
    EXPECT_EQ(map.RoundRoomCurrentRound(), 0);
    EXPECT_GT(Battle().MapEffect().InUseCount(warning), 0);
    Picture::Take().Save("chapter1_wave_room_warning");
    RunSeconds(1);
    EXPECT_GT(Standing(), opening);

    for (int wave = 0; wave < 3 && !map.RoundRoom_Is_Clear(); ++wave) {
        KillAll();
        RunSeconds(1.5f);
    }
    EXPECT_TRUE(map.RoundRoom_Is_Clear());
    KillAll();
    EXPECT_TRUE(RunUntil([] { return Battle().CreateRoomInst()->IsDoorOpen(); }, 5));
}

TEST_F(ChapterRooms, ARoomBeatenBeforeTheHeroWalksInOpensOnceItDoes) {
    Enter("Level_M_1_0102");
    KillAll();
    RunSeconds(3);
    EXPECT_FALSE(Battle().CreateRoomInst()->IsDoorOpen()) << "the waves have not begun";
    WalkIn();
    EXPECT_TRUE(RunUntil([] { return Battle().CreateRoomInst()->IsDoorOpen(); }, 5));
}

// Its walls and stones hold every monster of a room, charging or knocked back.
TEST_F(ChapterRooms, MonstersStayInsideTheRoom) {
    Enter("Level_M_1_0202");
    Battle().BattleData().AttackEnable = true;
    WalkIn();
    for (int second = 0; second < 15; ++second) {
        RunSeconds(1);
        for (const auto& monster : Battle().Entity().GetActiveEntityList()) {
            const Vec3 at = monster->Position();
            EXPECT_LT(std::abs(at.x), 5.6f) << second;
            EXPECT_LT(std::abs(at.z), 5.5f * 1.23f + 0.6f) << second;
        }
    }
}

TEST_F(ChapterRooms, ABossRoomHoldsItsBossFromTheStart) {
    Enter("Level_B_1_101402");
    WalkIn();
    RunSeconds(1);
    EXPECT_EQ(Battle().Entity().GetActiveBossCount(false), 1);
    EXPECT_TRUE(Battle().MapMgr().RoundRoom_Is_Clear()) << "one wave, already there";
    Picture::Take().Save("chapter1_boss_room");
}

TEST_F(ChapterRooms, SpikedBallsRollAlongTheirTracks) {
    Enter("Level_M_1_1101");
    Hero()->SelfMoveBy({0, 0, -6});
    std::vector<Ref<SceneObject>> balls;
    for (const Ref<SceneObject>& good : Battle().MapMgr().GoodsObjList())
        if (good && good->Find("trapEntity")) balls.push_back(good);
    ASSERT_EQ(balls.size(), 2u);
    const float start = balls[0]->LocalPosition().z;
    RunSeconds(1);
    EXPECT_GT(balls[0]->LocalPosition().z, start + 1) << "up the lane, away from the door";
    Picture::Take().Save("chapter1_rolling_balls");
}

TEST_F(ChapterRooms, TheFixturesStandInTheMoatsGaps) {
    Enter("Level_M_1_0601");
    Hero()->SelfMoveBy({0, 0, -2});
    RunSeconds(2);
    Picture::Take().Save("chapter1_moat_with_spikes");
    EXPECT_FALSE(Battle().MapMgr().GoodsObjList().empty());
}

// With every monster beaten as soon as it stands, each room of the chapter opens its door, wave
// rooms only after their last wave, and the last boss wins the battle.
TEST_F(ChapterRooms, EveryRoomOfTheChapterOpensOnceItsWavesAreBeatenAndTheLastBossWins) {
    // The chapter as it ships, not the fixture's three arenas.
    DataTableMgr::Instance().Init(false);
    CDTMgr::Instance().Reset();
    BattleTestDummies::Add();
    StartBattle();
    const int last = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStageMaxLevel(1);
    CreateRoomBase& rooms = *Battle().CreateRoomInst();
    for (int room = 1; room <= last; ++room) {
        ASSERT_EQ(rooms.GetCurrentRoomID(), room);
        const std::string map = rooms.GetCurrentRoomMapID();
        const bool cleared = WalkInAndClear(rooms);
        ASSERT_TRUE(cleared) << "room " << room << " " << map << " waves clear "
                             << Battle().MapMgr().RoundRoom_Is_Clear() << " wave "
                             << Battle().MapMgr().RoundRoomCurrentRound() << " standing "
                             << Standing();
        if (room == last) break;
        Battle().EnterDoor(true);
        RunFrames(3);
    }
    EXPECT_TRUE(Battle().BattleData().IsWinTheGame);
}

/// Hands the HUD what the battle window would in a boss room.
class BossRelay final : public KoMvc::QEMode::QelControlBase {
public:
    explicit BossRelay(Ref<CPanelBase> hud) : hud(std::move(hud)) { SetControlerName("BossRelay"); }
    Names GetNotifyStr() const override {
        return {"BATTLE_UI_BOSSHP_UPDATE", "BATTLE_UI_BOSSHP_PER_UPDATE", "BATTLE_ROOM_TYPE",
                "BATTLE_BOSS_BUFF_SHOW",   "BATTLE_BOSS_HPBAR_SHOW",      "BATTLE_BOSS_HPBAR_HIDE"};
    }
    void Notify(const Notification& notification) override { hud->OnControlNotify(notification); }

private:
    Ref<CPanelBase> hud;
};

// Each boss of the chapter as it ships is met by the fight's title, and then by its bar with its
// name, fully drawn, for as long as it stands.
TEST_F(ChapterRooms, EveryBossRoomOfTheChapterShowsTheFightsTitleAndThenTheBossBar) {
    DataTableMgr::Instance().Init(false);
    CDTMgr::Instance().Reset();
    BattleTestDummies::Add();
    StartBattle();
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    const ChapterHud hud = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
    CUIFrame::CreateControl(New<BossRelay>(hud.panel));
    const Ref<SceneObject> bar = hud.root->Require("Boss/Bar");
    const int last = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetStageMaxLevel(1);
    CreateRoomBase& rooms = *Battle().CreateRoomInst();
    int bosses = 0;
    for (int room = 1; room <= last; ++room) {
        ASSERT_EQ(rooms.GetCurrentRoomID(), room);
        const std::string map = rooms.GetCurrentRoomMapID();
        const bool bossRoom = rooms.GetCurRoomType() == ERoomType::eBoss;
        if (bossRoom) {
            ++bosses;
            // The boss's lines, tapped through, give way to the title.
            ASSERT_TRUE(RunUntil(
                [&] {
                    if (!App_Panel::IsWindowOpened(WindowID_BossDialog)) return false;
                    if (ViewOf(WindowID_BossDialog)
                            ->Require("offset/RootStart")
                            ->ActiveInHierarchy())
                        return true;
                    finger.Tap(Find(WindowID_BossDialog, "BtnDialog"));
                    return false;
                },
                30))
                << "room " << room << " " << map << " has no title before its fight";
            ASSERT_TRUE(
                RunUntil([] { return !App_Panel::IsWindowOpened(WindowID_BossDialog); }, 5));
            RunSeconds(1);
            EXPECT_TRUE(bar->ActiveInHierarchy()) << "room " << room << " " << map;
            EXPECT_NEAR(bar->GetComponent<CanvasGroup>()->Alpha(), 1, 0.01f) << map;
            std::string boss;
            for (const auto& entity : Battle().Entity().GetActiveEntityList())
                if (entity->EntityType == EEntityType::Boss && entity->Data_table)
                    boss = entity->Data_table->sName;
            EXPECT_EQ(hud.root->Require("Boss/Bar/Name")->GetComponent<Text>()->GetText(), boss)
                << map;
            Picture::Take().Save("chapter1_boss_bar_room" + std::to_string(room));
        }
        const bool cleared = WalkInAndClear(rooms);
        ASSERT_TRUE(cleared) << "room " << room << " " << map;
        if (bossRoom) {
            EXPECT_FALSE(bar->ActiveInHierarchy()) << "after " << map;
        }
        if (room == last) break;
        Battle().EnterDoor(true);
        RunFrames(3);
    }
    EXPECT_EQ(bosses, 4);
    CUIFrame::DeleteControl("BossRelay");
}

// A cleared room of the chapter lets the hero in at its door from a little to either side of the
// door's middle, walking straight up with the stick; the door's trigger raises the curtain.
class ChapterDoor : public ChapterRooms, public testing::WithParamInterface<float> {};

TEST_P(ChapterDoor, LetsTheHeroInFromEitherSideOfItsMiddle) {
    Enter("Level_M_1_0101");
    WalkIn();
    ASSERT_TRUE(RunUntil(
        [] {
            KillAll();
            return Battle().CreateRoomInst()->IsDoorOpen();
        },
        30));
    const float door =
        Battle().CreateRoomInst()->roomCtrl()->Node()->Find("WallUp/gate")->Position().z;
    const JoyData up{
        .name = JoyData::kMoveJoy, .direction = {0, 0, 1}, .length = 80, .action = "Run"};
    Hero()->SetPosition({GetParam(), 0, door - 3});
    Hero()->WalkCtrl->OnMoveStart(up);
    Hero()->WalkCtrl->OnMoving(up);
    EXPECT_TRUE(RunUntil([] { return App_Panel::IsWindowOpened(WindowID_BattleLoad); }, 2));
}

INSTANTIATE_TEST_SUITE_P(Off, ChapterDoor, testing::Values(-0.7f, -0.5f, 0.5f, 0.7f));

// A player who hurries up to the door of a room just cleared, before it opens, lets the stick go
// where the hero stands in the doorway: the door takes the hero once it opens, without another
// push. On a tall screen a little to the side of the door's middle, on a 3:4 screen in it.
struct Doorway {
    int height;
    float x;
};

class HeroInTheDoorway : public ChapterRooms, public testing::WithParamInterface<Doorway> {};

TEST_P(HeroInTheDoorway, IsTakenWhenTheDoorOpens) {
    Screen::SetSize(720, GetParam().height);
    Enter("Level_M_1_0101");
    WalkIn();
    CreateRoomBase& rooms = *Battle().CreateRoomInst();
    ASSERT_TRUE(RunUntil([] { return KillAll(), Standing() == 0; }, 30));
    ASSERT_FALSE(rooms.IsDoorOpen()) << "the door opens a while after the last kill";
    const float door = rooms.roomCtrl()->Node()->Find("WallUp/gate")->Position().z;
    Hero()->SetPosition({GetParam().x, 0, door - 3});
    RunFrames();
    // Straight up the screen from where the stick lands, until the closed door stops the hero.
    const Vec2 at = Canvas::WorldToScreen({360, 300});
    finger.PressAt(at);
    finger.MoveTo(at + Vec2{0, 100}, 4);
    RunSeconds(0.5f);
    finger.Release();
    ASSERT_FALSE(rooms.IsDoorOpen());
    EXPECT_GT(Hero()->Position().z, door - 1.5f) << "at the door";
    ASSERT_TRUE(RunUntil([&] { return rooms.IsDoorOpen(); }, 3));
    Picture::Take().Save("door_opening_on_the_hero_720x" + std::to_string(GetParam().height));
    EXPECT_TRUE(RunUntil([] { return App_Panel::IsWindowOpened(WindowID_BattleLoad); }, 1))
        << "the hero stands at " << Hero()->Position().x << ", " << Hero()->Position().z;
}

INSTANTIATE_TEST_SUITE_P(Screens, HeroInTheDoorway,
                         testing::Values(Doorway{1280, 0.9f}, Doorway{960, 0}));

// A player who pushes the stick straight up from below the open door of one of the chapter's first
// rooms, from its middle or from a little to either side of it (50 px on a 720 wide screen), walks
// the hero through the door within a few seconds, unless a stone that the room shows stands in
// the way: then the hero stands against that stone's picture, and against nothing the room
// does not draw.
struct StraightUp {
    const char* map;
    float x;
    float below;
    bool stone;  // a stone of the map stands between the hero and the door
};

class StraightUpToTheDoor : public ChapterRooms, public testing::WithParamInterface<StraightUp> {
protected:
    /// The footprints on the floor of what holds the hero back, each beside that of the picture
    /// of the object it belongs to.
    static std::vector<std::pair<Bounds, Bounds>> WhatHoldsTheHero() {
        const Vec3 at = Hero()->Position();
        const float radius = Hero()->Node()->GetComponent<CapsuleCollider>()->Radius();
        const Bounds hero{at, Vec3{radius, 1, radius} + Vec3::One() * 0.05f};
        std::vector<std::pair<Bounds, Bounds>> found;
        for (const Ref<SceneObject>& good : Battle().MapMgr().GoodsObjList()) {
            if (!good) continue;
            std::optional<Bounds> picture;
            for (const auto& mesh : good->GetComponentsInChildren<MeshRenderer>())
                if (const auto bounds = mesh->WorldBounds()) {
                    if (!picture) {
                        picture = bounds;
                        continue;
                    }
                    Vec3 low = picture->Min(), high = picture->Max();
                    for (int axis = 0; axis < 3; ++axis) {
                        low[axis] = std::min(low[axis], bounds->Min()[axis]);
                        high[axis] = std::max(high[axis], bounds->Max()[axis]);
                    }
                    picture = Bounds{(low + high) / 2, (high - low) / 2};
                }
            for (const auto& collider : good->GetComponentsInChildren<Collider>())
                if (!collider->IsTrigger() && collider->WorldBounds().Overlaps(hero))
                    found.emplace_back(collider->WorldBounds(), picture.value_or(Bounds{}));
        }
        return found;
    }
};

TEST_P(StraightUpToTheDoor, TakesTheHeroThroughOrStopsItAtAStoneItSees) {
    Screen::SetSize(720, 1280);
    Enter(GetParam().map);
    WalkIn();
    CreateRoomBase& rooms = *Battle().CreateRoomInst();
    ASSERT_TRUE(RunUntil(
        [&] {
            KillAll();
            return rooms.IsDoorOpen();
        },
        30));
    const float door = rooms.roomCtrl()->Node()->Find("WallUp/gate")->Position().z;
    Hero()->SetPosition({GetParam().x, 0, door - GetParam().below});
    RunFrames();
    const Vec2 at = Canvas::WorldToScreen({360, 300});
    finger.PressAt(at);
    finger.MoveTo(at + Vec2{0, 100}, 4);
    const bool through = RunUntil([] { return App_Panel::IsWindowOpened(WindowID_BattleLoad); }, 4);
    const std::string where = std::string(GetParam().map) + ": the hero stands at " +
                              std::to_string(Hero()->Position().x) + ", " +
                              std::to_string(Hero()->Position().z) + ", the door at " +
                              std::to_string(door);
    EXPECT_EQ(through, !GetParam().stone) << where;
    if (!through) {
        Picture::Take().Save(std::string("hero_against_a_stone_") + GetParam().map);
        const auto holding = WhatHoldsTheHero();
        EXPECT_FALSE(holding.empty()) << where << ", held by nothing of the map";
        for (const auto& [collider, picture] : holding) {
            // A stone's rock covers its collider, but for the tenth of a unit at its near and
            // far faces that its outline and its shadow take.
            for (const int axis : {0, 2}) {
                EXPECT_GT(collider.Min()[axis], picture.Min()[axis] - 0.15f) << where;
                EXPECT_LT(collider.Max()[axis], picture.Max()[axis] + 0.15f) << where;
            }
        }
    }
    finger.Release();
}

INSTANTIATE_TEST_SUITE_P(FirstRooms, StraightUpToTheDoor,
                         testing::Values(StraightUp{"Level_M_1_0101", 0, 5, false},
                                         StraightUp{"Level_M_1_0101", -0.9f, 5, false},
                                         StraightUp{"Level_M_1_0101", 0.9f, 5, false},
                                         StraightUp{"Level_M_1_0102", 0, 3, true},
                                         StraightUp{"Level_M_1_0102", -0.9f, 3, false},
                                         StraightUp{"Level_M_1_0102", 0.9f, 3, false},
                                         StraightUp{"Level_M_1_0201", 0, 4, false},
                                         StraightUp{"Level_M_1_0201", -0.9f, 4, false},
                                         StraightUp{"Level_M_1_0201", 0.9f, 4, false},
                                         StraightUp{"Level_M_1_0202", 0, 4, false},
                                         StraightUp{"Level_M_1_0202", -0.9f, 4, false},
                                         StraightUp{"Level_M_1_0202", 0.9f, 4, false}));

}  // namespace
