// The first battle of a new player: its three rooms, the dialog before the hero enters, the
// finger on the stick, the weakened and summoned monsters, the guide hero and the scene that
// holds the last door.

#include <set>

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "battle/session/rooms/room_badge.h"
#include "battle/ui/boss/boss_dialog.h"
#include "battle/ui/hp/blood_slip_ui.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/game/game_state.h"
#include "config/language/language_manager.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/social/guide/guide_manager.h"
#include "support/client/battle_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr float kLanding = 10;
// Half the depth of the rooms' boards, the last of which tells what opens the door.
constexpr float kBoardHalfDepths[] = {0.95f, 0.95f, 0.75f};

/// Where room `room`'s board (the last by default) lies on the screen.
Rect BoardOnScreen(const SceneObject& tip, int room = 3) {
    const Ref<Camera> camera = Camera::Main();
    const Ref<SceneObject> board = tip.Require("Board");
    const float halfDepth = kBoardHalfDepths[room - 1];
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const float x : {-3.2f, 3.2f}) {
        for (const float z : {-halfDepth, halfDepth}) {
            const Vec2 corner = camera->WorldToScreen(board->LocalToWorld({x, 0, z})).XY();
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
    }
    return Rect::FromCorners(low, high);
}

/// A hero as the screen shows it: from its feet up to the top of its health bar's number.
Rect FigureOnScreen(const CEntityHero& hero) {
    float top = 0;
    for (const Ref<UiRect>& part : hero.HPSliderObj->Node()->GetComponentsInChildren<UiRect>())
        if (part->Node()->ActiveInHierarchy())
            top = std::max(top, Canvas::WorldToScreen(part->WorldBounds().Max()).y);
    const Vec2 feet = Camera::Main()->WorldToScreen(hero.Position()).XY();
    return Rect::FromCorners({feet.x - 50, feet.y}, {feet.x + 50, top});
}

class NewPlayer final : public GameState {
public:
    bool NeedsTutorial() const override { return true; }
};

class Tutorial : public BattleTest {
protected:
    Tutorial() : BattleTest(Start::Later) {
        GameState::Replace(std::make_shared<NewPlayer>());
        GameBattleData& data = Battle().BattleData();
        data.SetMode(EBattleModeType::eChapter);
        data.StoreChapterStage(1);
        Battle().Init();
        Battle().BattleData().AttackEnable = false;
        CGameMgr::SetGameState(CGameMgr::EGameState::Gaming);
    }
    ~Tutorial() override { GameState::Replace(std::make_shared<GameState>()); }

    /// As the player reads the dialog to its end.
    static bool ReadTheDialog() {
        BossDialog_Module::ModuleData& dialog = BossDialog_Module::GetModule().GetModuleData();
        const Delegate<> finish = std::exchange(dialog.mFinishCb, {});
        App_Panel::CloseWindow(WindowID_BossDialog);
        if (finish) finish();
        return static_cast<bool>(finish);
    }

    static CreateRoomBase& Rooms() { return *Battle().CreateRoomInst(); }
    /// Room `room`'s tip, the last room's by default, put up in the room as the guide puts it up
    /// there.
    static Ref<SceneObject> PutUpTheLastRoomsTip(int room = 3) {
        GuideManager& guide = GuideManager::Instance();
        guide.RemoveLastGuide();
        guide._nGuideStep = room;
        guide._guideObj = GuideManager::GetGuideObj(room);
        if (guide._guideObj) Rooms().AddGuildToMap(guide._guideObj);
        return guide._guideObj;
    }
    /// The stone in the far wall that the room's number is cut in.
    static Ref<SceneObject> NumberStone() {
        const Ref<SceneObject> stone = Rooms().roomCtrl()->Node()->Find("WallUp/Layer/Plaque");
        EXPECT_TRUE(stone);
        return stone;
    }

    /// The boss's net while it flies.
    static Ref<CBulletObjBase> FlyingNet() {
        for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_PoolParent()->Children()) {
            const Ref<CBulletObjBase> bullet = child->GetComponent<CBulletObjBase>();
            if (bullet && bullet->GetInit() &&
                child->Name().find("104401_EF_02_Fly") != std::string::npos)
                return bullet;
        }
        return nullptr;
    }

    /// Kills what the room holds, as it comes, for a while.
    void ClearTheRoom(float seconds) {
        for (float passed = 0; passed < seconds; passed += 0.5f) {
            for (const Ref<CEntityMonster>& monster : LiveMonsters()) Kill(monster);
            RunSeconds(0.5f);
        }
    }

    /// Walks the hero up the room's middle until it has left the room.
    void WalkIntoTheDoor() {
        const int room = Battle().GetCurrentRoomID();
        Hero()->SetPosition({0, 0, 0});
        for (int step = 0; step < 200 && Battle().GetCurrentRoomID() == room; ++step) {
            Hero()->SelfMoveBy({0, 0, 0.25f});
            RunFrames();
        }
        RunSeconds(2);  // the curtain
    }

    /// Plays through the first two rooms into the last.
    void ReachTheLastRoom() {
        ASSERT_TRUE(ReadTheDialog());
        ASSERT_TRUE(RunUntil([] { return Battle().IsRunning(); }, kLanding));
        for (int room = 1; room <= 2; ++room) {
            ClearTheRoom(3);
            WalkIntoTheDoor();
        }
        ASSERT_EQ(Rooms().GetCurrentRoomMapID(), "Level_M_0_9902");
    }
};

class TutorialOpening : public Tutorial, public testing::WithParamInterface<int> {};

// The first battle opens with the plane crossing the pass's first room below the HUD's bars too,
// seen from the camera that the tutorial places, on a phone's screen and on a 3:4 one.
TEST_P(TutorialOpening, ThePlaneCrossesBelowTheHudsBars) {
    ASSERT_TRUE(ReadTheDialog());
    ExpectThePlaneBelowTheHudsBars(GetParam(), fmt::format("tutorial_plane_720x{}", GetParam()));
    Screen::SetSize(720, 1280);
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialOpening, testing::Values(1280, 960));

// The story opens over two pictures of the snowy pass, its lanterns lit and then gone dark, with
// the story's words over each, before the hero speaks.
TEST_F(Tutorial, TheStoryOpensOverPicturesOfThePassBeforeTheHeroSpeaks) {
    // The battle's windows open once the battle's scene is up; the dialog waits for it.
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    App_Panel::ShowWindow(WindowID_BossDialog);
    ASSERT_TRUE(AwaitWindow(WindowID_BossDialog));
    RunFrames(30);
    const Ref<SceneObject> story = Find(WindowID_BossDialog, "Other");
    int page = 0;
    for (const char* words : {"For a thousand years", "Last night they went out"}) {
        ASSERT_TRUE(story->ActiveInHierarchy()) << words;
        EXPECT_TRUE(ShowsText(words));
        EXPECT_TRUE(story->Require<Image>("Picture")->GetSprite()) << words;
        EXPECT_TRUE(LaidOut(story)) << words;
        Picture::Take().Save(fmt::format("tutorial_story_{}", ++page));
        finger.Tap(Find(WindowID_BossDialog, "BtnDialog"));
        RunFrames(30);
    }
    EXPECT_FALSE(story->ActiveInHierarchy());
    EXPECT_TRUE(Find(WindowID_BossDialog, "Player")->ActiveInHierarchy());
}

// A screen narrower than the design's 9:16 sees the story's picture grown to its width; a wider
// one sees it whole between bars.
TEST_F(Tutorial, TheStorysPictureFillsTheWidthOfANarrowerScreen) {
    const struct {
        int height;
        float scale;
    } screens[] = {{1280, 1}, {1560, 1.21875f}, {960, 1}};
    for (const auto& screen : screens) {
        Screen::SetSize(720, screen.height);
        CGameMgr::MeasureScreen();
        App_Panel::SetSceneState(EGameSceneState::eBattle);
        App_Panel::ShowWindow(WindowID_BossDialog);
        ASSERT_TRUE(AwaitWindow(WindowID_BossDialog));
        RunFrames(2);
        const Ref<SceneObject> picture =
            Find(WindowID_BossDialog, "Other")->Require<Image>("Picture")->Node();
        EXPECT_FLOAT_EQ(picture->LocalScale().x, screen.scale) << screen.height;
        App_Panel::CloseWindow(WindowID_BossDialog);
        RunFrames(2);
    }
}

// The story's picture, opened on that screen first, covers the whole screen on a 9:16 screen and
// on a 3:4 one, where the window fitted to the design's height showed it 540 wide between bars;
// each page's words stand in their boxes, in every language.
struct StoryScreen {
    int height;
    const char* language;
};

class TutorialStory : public Tutorial, public testing::WithParamInterface<StoryScreen> {};

TEST_P(TutorialStory, ThePictureCoversTheScreenAndEachPagesWordsStandInTheirBoxes) {
    Screen::SetSize(720, GetParam().height);
    CGameMgr::MeasureScreen();
    LanguageManager::Instance().ChangeLanguage(GetParam().language);
    App_Panel::SetSceneState(EGameSceneState::eBattle);
    App_Panel::ShowWindow(WindowID_BossDialog);
    ASSERT_TRUE(AwaitWindow(WindowID_BossDialog));
    RunFrames(30);
    const Ref<SceneObject> story = Find(WindowID_BossDialog, "Other");
    const Vec2 screen = Canvas::ScreenToWorld(
        {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    int page = 0;
    for (; story->ActiveInHierarchy() && page < 5; ++page) {
        const Rect picture = UiRect::Of(story->Require("Picture"))->WorldBounds();
        EXPECT_LE(picture.x, 0) << page;
        EXPECT_GE(picture.Max().x, screen.x) << page;
        EXPECT_LE(picture.y, 0) << page;
        EXPECT_GE(picture.Max().y, screen.y) << page;
        const Ref<Text> words = story->Require<Text>("Band/Text");
        EXPECT_FALSE(words->GetText().empty()) << page;
        EXPECT_TRUE(LaidOut(story)) << page;
        if (page == 0)
            Picture::Take().Save(
                fmt::format("tutorial_story_{}_720x{}", GetParam().language, GetParam().height));
        finger.Tap(Find(WindowID_BossDialog, "BtnDialog"));
        RunFrames(30);
    }
    EXPECT_EQ(page, 2);
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

INSTANTIATE_TEST_SUITE_P(
    ShapesAndLanguages, TutorialStory,
    testing::Values(StoryScreen{960, LanguageManager::EN}, StoryScreen{960, LanguageManager::ID},
                    StoryScreen{960, LanguageManager::PT_BR},
                    StoryScreen{960, LanguageManager::ES_ES},
                    StoryScreen{1280, LanguageManager::EN}, StoryScreen{1280, LanguageManager::ID},
                    StoryScreen{1280, LanguageManager::PT_BR},
                    StoryScreen{1280, LanguageManager::ES_ES}),
    [](const testing::TestParamInfo<StoryScreen>& screen) {
        return fmt::format("{}_720x{}", screen.param.language, screen.param.height);
    });

TEST_F(Tutorial, TheOpeningDialogComesBeforeTheHeroAndItsFingerBeforeTheFirstTouch) {
    EXPECT_FALSE(Battle().CreateRoomInst()) << "no room before the dialog ends";
    EXPECT_EQ(BossDialog_Module::GetModule().GetModuleData().mAppearTime,
              DialogAppearTimeEvent::GuideFightBegin);
    ASSERT_TRUE(ReadTheDialog());
    ASSERT_TRUE(Battle().CreateRoomInst());
    EXPECT_EQ(Rooms().GetCurrentRoomMapID(), "Level_M_0_9900");
    EXPECT_EQ(Rooms().maxRoomID(), 2);
    ASSERT_TRUE(RunUntil([] { return Battle().IsRunning(); }, kLanding));

    RunSeconds(2.5f);
    const Ref<SceneObject> knob = Battle().GetMoveJoy()->Find("panel/bg/touch");
    ASSERT_TRUE(knob);
    EXPECT_EQ(knob->Children().size(), 1u) << "the finger";
    LevelPlayMgr::Instance().RemoveJoyGuide();
    RunFrames();
    EXPECT_TRUE(knob->Children().empty());
}

TEST_F(Tutorial, ItsRoomsAreConfirmedLocallyWeakenTheirMonstersAndTheLastHoldsItsDoor) {
    ASSERT_TRUE(ReadTheDialog());
    ASSERT_TRUE(RunUntil([] { return Battle().IsRunning(); }, kLanding));
    EXPECT_FALSE(NumberStone()->ActiveSelf()) << "nor its first room a 0";
    for (int room = 1; room <= 2; ++room) {
        const size_t standing = LiveMonsters().size();
        ClearTheRoom(3);
        ASSERT_TRUE(Rooms().IsDoorOpen()) << room - 1;
        // Room 1's four deaths bring no one: the index of a death counts within its room, so
        // that the guide hero comes at the third death of room 2.
        if (room == 2) {
            ASSERT_GE(standing, 3u);
        }
        EXPECT_FALSE(Battle().Entity().GetOtherHero()) << room - 1;
        WalkIntoTheDoor();
        ASSERT_EQ(Battle().GetCurrentRoomID(), room) << "entered without the server";
    }
    EXPECT_EQ(Rooms().GetCurrentRoomMapID(), "Level_M_0_9902");
    EXPECT_FALSE(NumberStone()->ActiveSelf()) << "the tutorial's rooms show no number";
    // The last room's monsters lose all their attack.
    const std::vector<Ref<CEntityMonster>> placed = LiveMonsters();
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_FLOAT_EQ(placed[0]->DataEntity->attribute->AttackValuePercent.Value(), -2);

    // Three rounds of two to five summoned monsters come on top, two seconds apart.
    RunSeconds(6.5f);
    const size_t summoned = LiveMonsters().size() - placed.size();
    EXPECT_GE(summoned, 6u);
    EXPECT_LE(summoned, 15u);
    RunSeconds(3);
    EXPECT_EQ(LiveMonsters().size(), placed.size() + summoned) << "and no more";

    // The third death brings the guide hero, and the cleared room its scene instead of its door.
    Battle().BattleData().AttackEnable = true;
    ClearTheRoom(1);
    EXPECT_TRUE(LiveMonsters().empty());
    ASSERT_TRUE(Battle().Entity().GetOtherHero()) << "the guide hero fell in";

    // The cleared room's scene shoots a net, which flies as a dart of the hero's and stops where
    // the guide hero stands.
    Ref<CBulletObjBase> net;
    ASSERT_TRUE(RunUntil([&net] { return static_cast<bool>(net = FlyingNet()); }, 3));
    EXPECT_FALSE(Battle().BattleData().AttackEnable) << "the scene takes the controls";
    const float guideZ = Battle().Entity().GetOtherHero()->Position().z;
    EXPECT_EQ(net->GetEntity(), Hero());
    EXPECT_EQ(net->DataMgr()._BulletID, 1010101);
    EXPECT_FLOAT_EQ(net->DestZ, guideZ);
    float reached = net->Node()->Position().z;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!net) return true;
            reached = net->Node()->Position().z;
            return false;
        },
        3));
    EXPECT_NEAR(reached, guideZ, 1) << "a step short of the guide hero, at most";
    ReadTheDialog();
    EXPECT_FALSE(Rooms().IsDoorOpen());

    // The boss carries the netted guide hero off through the water; then the closing dialog.
    ASSERT_TRUE(RunUntil(
        [] {
            return BossDialog_Module::GetModule().GetModuleData().mAppearTime ==
                   DialogAppearTimeEvent::GuideFightOver;
        },
        60));
    EXPECT_FALSE(Battle().Entity().GetOtherHero());
    ASSERT_TRUE(ReadTheDialog());
    EXPECT_TRUE(Battle().BattleData().AttackEnable);
    RunSeconds(2.5f);
    ASSERT_TRUE(Rooms().IsDoorOpen());

    // Its door leads on to the chapter's first room.
    WalkIntoTheDoor();
    ASSERT_TRUE(RunUntil([] { return Battle().GetCurrentRoomID() == 1; }, 5));
    EXPECT_EQ(Rooms().GetCurrentRoomMapID(), kArena);
    EXPECT_EQ(Rooms().maxRoomID(), 3);
    EXPECT_TRUE(NumberStone()->ActiveSelf()) << "the chapter's rooms are numbered";
}

// A player quick enough to clear the last room, and again the monsters summoned while its scene
// waits to begin, still sees one boss carry the guide hero off, and the door opens.
TEST_F(Tutorial, AQuickPlayerStartsTheLastScenesOnlyOnce) {
    ASSERT_NO_FATAL_FAILURE(ReachTheLastRoom());
    Battle().BattleData().AttackEnable = true;
    std::set<CEntityMonster*> bosses;
    for (float passed = 0; passed < 40 && !Rooms().IsDoorOpen(); passed += 0.1f) {
        for (const Ref<CEntityMonster>& monster : LiveMonsters()) {
            if (monster->IDEntity == LevelPlayMgr::MONS_ID_CALL)
                bosses.insert(monster.Get());
            else
                Kill(monster);
        }
        if (App_Panel::IsWindowOpened(WindowID_BossDialog) ||
            BossDialog_Module::GetModule().GetModuleData().mFinishCb)
            ReadTheDialog();
        RunSeconds(0.1f);
    }
    EXPECT_EQ(bosses.size(), 1u);
    EXPECT_TRUE(Rooms().IsDoorOpen());
}

// The last room's tip stands on the floor near where the guide hero falls in: the guide hero, and
// the health bar over its head, stay clear of the tip's board on the screen. The tip goes as the
// door opens, before the hint above the stick could come to lie over it.
TEST_F(Tutorial, TheGuideHerosHealthBarStandsClearOfTheLastRoomsTip) {
    ASSERT_NO_FATAL_FAILURE(ReachTheLastRoom());
    // The tip as the guide puts it up in the room.
    const Ref<SceneObject> tip = PutUpTheLastRoomsTip();
    ASSERT_TRUE(tip);
    Battle().BattleData().AttackEnable = true;
    // The third death brings the guide hero, who learns its skills as it lands.
    ASSERT_TRUE(RunUntil(
        [this] {
            if (!LiveMonsters().empty()) Kill(LiveMonsters().front());
            return static_cast<bool>(Battle().Entity().GetOtherHero());
        },
        5));
    RunSeconds(2);
    ReadTheDialog();
    RunSeconds(0.5f);
    const Ref<CEntityHero> ally = Battle().Entity().GetOtherHero();
    ASSERT_TRUE(ally && ally->HPSliderObj);

    const Rect onScreen = BoardOnScreen(*tip);
    const Rect figure = FigureOnScreen(*ally);
    Picture::Take().Save("tutorial_guide_hero_and_tip");
    EXPECT_FALSE(onScreen.Overlaps(figure))
        << "board from " << onScreen.y << " to " << onScreen.y + onScreen.height
        << ", guide hero from " << figure.y << " to " << figure.y + figure.height;

    // Once the scene has played and the door opens, the tip has done its work and goes.
    ASSERT_TRUE(RunUntil(
        [] {
            if (BossDialog_Module::GetModule().GetModuleData().mFinishCb ||
                App_Panel::IsWindowOpened(WindowID_BossDialog))
                ReadTheDialog();
            return Rooms().IsDoorOpen();
        },
        60));
    EXPECT_FALSE(tip);
}

// The rooms' tips on a 9:16 screen and on a 3:4 one, where the camera shows the room smaller beside
// the health bar's fixed size.
class TutorialScreens : public Tutorial, public testing::WithParamInterface<int> {};

// Each room's tip, as the guide puts it up while the hero comes in, lies on the floor clear of
// the hero, its health bar and number, the HUD's bars and the far wall with its door, in each
// language, its words within the board.
TEST_P(TutorialScreens, EachRoomsTipLiesClearOfTheHeroTheHudAndTheDoor) {
    Screen::SetSize(720, GetParam());
    CGameMgr::MeasureScreen();
    const ChapterHud hud = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
    ASSERT_TRUE(ReadTheDialog());
    ASSERT_TRUE(RunUntil([] { return Battle().IsRunning(); }, kLanding));
    for (int room = 1; room <= 3; ++room) {
        ASSERT_EQ(Rooms().GetCurrentRoomMapID(), fmt::format("Level_M_0_990{}", room - 1));
        RunSeconds(2);
        const Ref<SceneObject> tip = PutUpTheLastRoomsTip(room);
        RunFrames(5);
        ASSERT_TRUE(tip && Hero()->HPSliderObj) << room;
        const std::string where = fmt::format("720x{}, room {}", GetParam(), room);
        const Rect onScreen = BoardOnScreen(*tip, room);
        const Rect figure = FigureOnScreen(*Hero());
        EXPECT_FALSE(onScreen.Overlaps(figure))
            << where << ": board from " << onScreen.y << " to " << onScreen.Max().y
            << ", hero from " << figure.y << " to " << figure.Max().y;
        for (const Rect& bar : HudBars(hud)) EXPECT_FALSE(onScreen.Overlaps(bar)) << where;
        const std::optional<Vec3> wall = room_badge::FarWallFoot();
        ASSERT_TRUE(wall) << where;
        EXPECT_LT(onScreen.Max().y, Camera::Main()->WorldToScreen(*wall).y) << where;
        EXPECT_GE(onScreen.y, 0) << where << ": the board lies on the screen";
        Picture::Take().Save(fmt::format("tutorial_room_{}_tip_720x{}", room, GetParam()));
        if (room < 3) {
            ClearTheRoom(3);
            WalkIntoTheDoor();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialScreens, testing::Values(1280, 960));

// A player walks at the door as it looks: anywhere within the gap in the hedge, not only lined up
// with its middle, holding the stick straight up as a player does. The hedge beside the gap still
// holds the hero back.
TEST_F(Tutorial, TheDoorLetsTheHeroInFromEitherSideOfItsMiddle) {
    ASSERT_TRUE(ReadTheDialog());
    ASSERT_TRUE(RunUntil([] { return Battle().IsRunning(); }, kLanding));
    const JoyData up{
        .name = JoyData::kMoveJoy, .direction = {0, 0, 1}, .length = 80, .action = "Run"};
    for (const float off : {-0.95f, 0.95f}) {
        const int room = Battle().GetCurrentRoomID();
        ClearTheRoom(3);
        ASSERT_TRUE(Rooms().IsDoorOpen()) << room;
        const float door = Rooms().roomCtrl()->Node()->Find("WallUp/gate")->Position().z;
        // Straight up the room from x, for as far as it takes to reach the door and past it.
        const auto walkUp = [&](float x) {
            Hero()->SetPosition({x, 0, door - 3});
            Hero()->WalkCtrl->OnMoveStart(up);
            Hero()->WalkCtrl->OnMoving(up);
            for (int step = 0; step < 120 && Battle().GetCurrentRoomID() == room; ++step)
                RunFrames();
            Hero()->WalkCtrl->OnMoveEnd(up);
        };
        const float side = off < 0 ? -1.8f : 1.8f;
        walkUp(side);
        EXPECT_EQ(Battle().GetCurrentRoomID(), room) << "through the hedge at " << side;
        EXPECT_LT(Hero()->Position().z, door - 0.5f);
        walkUp(off);
        ASSERT_EQ(Battle().GetCurrentRoomID(), room + 1) << "stopped at " << off;
        RunSeconds(2);  // the curtain
    }
    EXPECT_EQ(Rooms().GetCurrentRoomMapID(), "Level_M_0_9902");
}

}  // namespace
