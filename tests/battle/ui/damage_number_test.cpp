#include "assets/resource_manager.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/hp/change_hp_panel.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "config/data_table_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/picture.h"

namespace {

using DamageNumbers = BattleTest;

TEST_F(DamageNumbers, ShowTheMagnitudeOfEachKind) {
    struct Case {
        int64_t value;
        EAttackType type;
        std::string text;
    };
    const Case cases[] = {
        {-120, EAttackType::Normal, "120"},
        {-120, EAttackType::Crit, "120!"},
        {45, EAttackType::Add, "+45"},
        {-7, EAttackType::Block, "7"},
        {-120, EAttackType::HPMaxChange, CommonText(1700057) + "-120"},
        {80, EAttackType::HPMaxChange, CommonText(1700057) + "+80"},
        {0, EAttackType::Miss, CommonText(1700149)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChangeHp_Panel::TextOf({.attack_Real = c.value, .type = c.type}), c.text)
            << c.value;
    }
    const CAttackData fiery{
        .attack_Real = -50, .type = EAttackType::Crit, .elementType = GameBattleElementEnum::eFire};
    EXPECT_EQ(ChangeHp_Panel::TextOf(fiery), "50!");
}

TEST_F(DamageNumbers, AReusedNumberTakesTheSizeAndColourOfItsNextHit) {
    const Ptr<SceneObject> source =
        ResourceManager::LoadAsset<SceneObject>("Resource/OperationUI/hp_alter_panel.prefab");
    const Ref<ChangeHp_Panel> number = source->Instantiate()->GetComponent<ChangeHp_Panel>();
    ASSERT_TRUE(number);
    const float base = static_cast<float>(number->BaseFontSize());
    number->Init(Hero(), {.attack_Real = -200,
                          .type = EAttackType::Crit,
                          .elementType = GameBattleElementEnum::eIce});
    EXPECT_EQ(number->Label()->FontSize(), static_cast<float>(static_cast<int>(base * 1.5f)));
    EXPECT_EQ(number->Label()->GetColor(), (Color{1, 0, 0, 1}));
    number->Init(Hero(), {.attack_Real = 30, .type = EAttackType::Add});
    EXPECT_EQ(number->Label()->FontSize(), base);
    EXPECT_EQ(number->Label()->GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(number->Label()->GetText(), "+30");
}

// A number fits its box at the size of its kind: a critical hit's larger digits, and the longest
// words, which shrink.
TEST_F(DamageNumbers, FitTheirBoxAtEverySize) {
    const Ptr<SceneObject> source =
        ResourceManager::LoadAsset<SceneObject>("Resource/OperationUI/hp_alter_panel.prefab");
    const Ref<ChangeHp_Panel> number = source->Instantiate()->GetComponent<ChangeHp_Panel>();
    ASSERT_TRUE(number);
    const CAttackData hits[] = {
        {.attack_Real = -9999999, .type = EAttackType::Crit},
        {.attack_Real = -9999999, .type = EAttackType::HPMaxChange},
        {.attack_Real = 0, .type = EAttackType::HeadShot},
        {.attack_Real = 0, .type = EAttackType::Miss},
    };
    for (const CAttackData& hit : hits) {
        number->Init(Hero(), hit);
        EXPECT_FALSE(number->Label()->Overflows()) << number->Label()->GetText();
    }
}

// The numbers float in the design units of the screen's canvas, whatever the window's pixels: a
// hit on a monster in the middle of the room shows its number over that monster, inside the
// screen, on a phone's screen as on a small one.
class DamageNumbersOverAMonster : public BattleTest {
protected:
    DamageNumbersOverAMonster() : BattleTest(Start::Later) {
        EditTables(BattleTestDummies::AddSeenDummy);
        StartBattle();
    }
};

/// The number that the last hit put up.
Ref<ChangeHp_Panel> LastNumber() {
    Ref<ChangeHp_Panel> number;
    for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_HP()->Children())
        if (const auto panel = child->GetComponent<ChangeHp_Panel>(); panel && child->ActiveSelf())
            number = panel;
    return number;
}

TEST_F(DamageNumbersOverAMonster, ANumberShowsOverWhatWasHitAtEveryScreenSize) {
    const Ref<CEntityMonster> monster = Spawn(kSeenDummy, 1, 4);
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{1080, 1920}}) {
        Screen::SetSize(width, height);
        CGameMgr::MeasureScreen();
        RunFrames(2);
        CBattleGame::CreateHPChanger(Hero(), monster,
                                     {.attack_Real = -250, .type = EAttackType::Crit});
        RunFrames(4);
        const Ref<ChangeHp_Panel> number = LastNumber();
        ASSERT_TRUE(number) << width;
        const Vec3 over = Ko::Util::Utils::World2Screen(monster->Position());
        const Vec3 at = number->Node()->Position();
        EXPECT_NEAR(at.x, over.x, 60) << width;
        EXPECT_GT(at.y, over.y) << width;
        EXPECT_LT(at.y, over.y + 200) << width;
        EXPECT_GT(at.x, 0) << width;
        EXPECT_LT(at.x, CGameMgr::ScreenWidth()) << width;
        EXPECT_LT(at.y, CGameMgr::ScreenHeight()) << width;
        // Each kind of number takes its rise, size and fading from curves of the tables; with
        // one missing it would float at no size or fully faded.
        EXPECT_GT(number->Node()->LocalScale().x, 0.5f) << width;
        EXPECT_GT(number->Node()->GetComponent<CanvasGroup>()->Alpha(), 0.5f) << width;
        Picture::Take().Save(fmt::format("damage_number_{}x{}", width, height));
        RunSeconds(1);
    }
}

// A number over a monster at the room's far row rises no higher than the HUD's bars, on a
// phone's screen as on a 3:4 one: it never stands beside the room's number, where "17" and "421!"
// read as one figure, nor on the level bar.
TEST_F(DamageNumbersOverAMonster, ANumberAtTheFarRowStaysBelowTheHudsBars) {
    const ChapterHud hud = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
    ASSERT_TRUE(hud.panel);
    hud.panel->OnControlNotify({.Name = "BATTLE_ROOM_TYPE", .Body = AnyValue(1)});
    const Vec3 far = CGameBattleMgr::Instance().MapMgr().GetWorldPosition(3, 0);
    const Ref<CEntityMonster> monster = Spawn(kSeenDummy, far.x, far.z);
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        CGameMgr::MeasureScreen();
        RunFrames(2);
        const float bars =
            std::min(UiRect::Of(hud.panel->Node()->Require("Top/Badge_LevelIdx"))->WorldBounds().y,
                     UiRect::Of(hud.panel->Node()->Require("Exp"))->WorldBounds().y);
        for (const EAttackType type :
             {EAttackType::Normal, EAttackType::Crit, EAttackType::HeadShot}) {
            CBattleGame::CreateHPChanger(Hero(), monster, {.attack_Real = -421, .type = type});
            const Ref<ChangeHp_Panel> number = LastNumber();
            ASSERT_TRUE(number) << height;
            float highest = 0;
            for (int frame = 0; frame < 45 && number->Node()->ActiveSelf(); ++frame) {
                RunFrames(1);
                if (const std::optional<Rect> letters = LettersOf(*number->Label()))
                    highest = std::max(highest, letters->Max().y);
            }
            EXPECT_GT(highest, 0) << static_cast<int>(type) << ", " << height;
            EXPECT_LE(highest, bars) << static_cast<int>(type) << ", " << height;
            RunSeconds(1);
        }
        Picture::Take().Save("damage_number_far_row_720x" + std::to_string(height));
    }
}

// The room's number is cut in a stone in the far wall. A number over a monster at the far row,
// under the stone or beside it, stands clear of the stone at both shapes of screen, so that "17"
// and "421!" never read as one figure.
class DamageNumbersByTheRoomsStone : public BattleTest, public testing::WithParamInterface<int> {
protected:
    DamageNumbersByTheRoomsStone() : BattleTest(Start::Later) {
        Screen::SetSize(720, GetParam());
        CGameMgr::MeasureScreen();
        EditTables(BattleTestDummies::AddSeenDummy);
        StartBattle();
    }

    /// The stone's box on the screen, in design units.
    static std::optional<Rect> StoneOnScreen(const Ref<SceneObject>& stone) {
        const std::optional<Bounds> box = stone->GetComponent<MeshRenderer>()->WorldBounds();
        if (!box) return std::nullopt;
        Vec2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
        for (const float x : {-1.f, 1.f})
            for (const float y : {-1.f, 1.f})
                for (const float z : {-1.f, 1.f}) {
                    const Vec3 at =
                        Ko::Util::Utils::World2Screen(box->center + box->extents * Vec3(x, y, z));
                    low = {std::min(low.x, at.x), std::min(low.y, at.y)};
                    high = {std::max(high.x, at.x), std::max(high.y, at.y)};
                }
        return Rect::FromCorners(low, high);
    }
};

TEST_P(DamageNumbersByTheRoomsStone, NoNumberAtTheFarRowTouchesTheStone) {
    const ChapterHud hud = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
    ASSERT_TRUE(hud.panel);
    const Ref<CreateRoomControlBase> room = CGameBattleMgr::Instance().CreateRoomInst()->roomCtrl();
    room->SetText("17");
    // Up the room, where the camera shows the far wall also on a tall screen.
    const CMapManager& map = CGameBattleMgr::Instance().MapMgr();
    Hero()->SetPosition(map.GetWorldPosition(5, 4));
    RunSeconds(3);
    Picture::Take().Save(fmt::format("damage_number_stone_720x{}", GetParam()));
    const Ref<SceneObject> stone = room->NumberStone();
    ASSERT_TRUE(stone);
    const std::optional<Rect> seen = StoneOnScreen(stone);
    ASSERT_TRUE(seen);
    const Rect screen{0, 0, static_cast<float>(CGameMgr::ScreenWidth()),
                      static_cast<float>(CGameMgr::ScreenHeight())};
    ASSERT_TRUE(screen.Intersection(*seen) == *seen)
        << "the stone is off the screen: " << seen->x << "," << seen->y << " " << seen->width << "x"
        << seen->height;
    int near = 0;
    for (int column = 0; map.IsValid(column, 0); ++column) {
        const Vec3 far = map.GetWorldPosition(column, 0);
        const Vec3 under = Ko::Util::Utils::World2Screen(far);
        if (std::abs(under.x - seen->Center().x) > 160) continue;  // nowhere near the stone
        ++near;
        const Ref<CEntityMonster> monster = Spawn(kSeenDummy, far.x, far.z);
        RunFrames(2);
        for (const EAttackType type : {EAttackType::Normal, EAttackType::Crit,
                                       EAttackType::HeadShot, EAttackType::HPMaxChange}) {
            CBattleGame::CreateHPChanger(Hero(), monster, {.attack_Real = -17421, .type = type});
            const Ref<ChangeHp_Panel> number = LastNumber();
            ASSERT_TRUE(number);
            const std::string what =
                fmt::format("column {} kind {}", column, static_cast<int>(type));
            bool onTheStone = false, offTheScreen = false;
            for (int frame = 0; frame < 90 && number->Node()->ActiveSelf(); ++frame) {
                RunFrames(1);
                const std::optional<Rect> letters = LettersOf(*number->Label());
                if (!letters) continue;
                onTheStone |= letters->Overlaps(*seen);
                offTheScreen |= !(screen.Intersection(*letters) == *letters);
                if (frame == 8 && type == EAttackType::Crit)
                    Picture::Take().Save(
                        fmt::format("damage_number_stone_{}_720x{}", column, GetParam()));
            }
            EXPECT_FALSE(onTheStone) << what;
            EXPECT_FALSE(offTheScreen) << what;
        }
        Kill(monster);
        RunSeconds(1);
    }
    EXPECT_GE(near, 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, DamageNumbersByTheRoomsStone, testing::Values(1280, 960));

}  // namespace
