#include "assets/resource_manager.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/hp/blood_slip_ui.h"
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

// Numbers put up together over a monster at the far row, which the HUD's ceiling lines up in one
// row, never stand side by side, where "25" by "212" read "25212", nor on each other.
TEST_F(DamageNumbersOverAMonster, NumbersPutUpTogetherNeverReadAsOne) {
    const Vec3 far = CGameBattleMgr::Instance().MapMgr().GetWorldPosition(3, 0);
    const Ref<CEntityMonster> monster = Spawn(kSeenDummy, far.x, far.z);
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        CGameMgr::MeasureScreen();
        RunFrames(2);
        int together = 0;
        for (int frame = 0; frame < 60; ++frame) {
            if (frame % 3 == 0 && frame < 30)
                CBattleGame::CreateHPChanger(Hero(), monster,
                                             {.attack_Real = frame % 2 ? -25 : -212});
            RunFrames(1);
            std::vector<Rect> shown;
            for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_HP()->Children()) {
                const auto number = child->GetComponent<ChangeHp_Panel>();
                if (!number || !child->ActiveSelf()) continue;
                if (const std::optional<Rect> letters = LettersOf(*number->Label()))
                    shown.push_back(*letters);
            }
            together = std::max(together, static_cast<int>(shown.size()));
            if (frame == 20)
                Picture::Take().Save("damage_numbers_together_720x" + std::to_string(height));
            for (size_t a = 0; a < shown.size(); ++a)
                for (size_t b = a + 1; b < shown.size(); ++b) {
                    const Rect& one = shown[a];
                    const Rect& other = shown[b];
                    const bool oneRow =
                        one.y < other.Max().y && other.y < one.Max().y;  // any height in common
                    const float apart = std::max(one.x - other.Max().x, other.x - one.Max().x);
                    EXPECT_FALSE(oneRow && apart < 8)
                        << height << ", frame " << frame << ": " << apart << " apart";
                }
        }
        EXPECT_GE(together, 3) << height;
        RunSeconds(1);
    }
}

// The room's number is cut in a stone in the far wall, a star or the boss's mark beside it. A
// number over a monster at the far row, under the badge or beside it, stands neither on it nor
// beside it in its row, at both shapes of screen, so that "288" and "2" never read as one figure;
// the target's red pointer, which bobs over its bar, never lies on it.
class DamageNumbersByTheRoomsBadge : public BattleTest, public testing::WithParamInterface<int> {
protected:
    DamageNumbersByTheRoomsBadge() : BattleTest(Start::Later) {
        Screen::SetSize(720, GetParam());
        CGameMgr::MeasureScreen();
        EditTables(BattleTestDummies::AddSeenDummy);
        StartBattle();
    }

    /// The badge's box on the screen, in design units: its stone's and its mark's.
    static std::optional<Rect> BadgeOnScreen(const Ref<SceneObject>& badge) {
        Vec2 low(1e9f, 1e9f), high(-1e9f, -1e9f);
        for (const Ref<MeshRenderer>& model : badge->GetComponentsInChildren<MeshRenderer>()) {
            const std::optional<Bounds> box = model->WorldBounds();
            if (!box) continue;
            for (const float x : {-1.f, 1.f})
                for (const float y : {-1.f, 1.f})
                    for (const float z : {-1.f, 1.f}) {
                        const Vec3 at = Ko::Util::Utils::World2Screen(box->center +
                                                                      box->extents * Vec3(x, y, z));
                        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
                        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
                    }
        }
        if (low.x > high.x) return std::nullopt;
        return Rect::FromCorners(low, high);
    }

    /// The room, numbered, with the hero up it, where the camera shows the far wall also on a tall
    /// screen; the badge's box on the screen.
    Rect ShowTheBadge() {
        const ChapterHud hud = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
        EXPECT_TRUE(hud.panel);
        Room()->SetText("17");
        Hero()->SetPosition(Map().GetWorldPosition(5, 4));
        RunSeconds(3);
        const Ref<SceneObject> badge = Room()->Badge();
        EXPECT_TRUE(badge);
        const std::optional<Rect> seen = badge ? BadgeOnScreen(badge) : std::nullopt;
        EXPECT_TRUE(seen);
        if (!seen) return {};
        // The star beside the stone is part of it.
        EXPECT_GT(seen->width, BadgeOnScreen(Room()->NumberStone())->width * 1.5f);
        EXPECT_TRUE(Screen().Intersection(*seen) == *seen)
            << "the badge is off the screen: " << seen->x << "," << seen->y << " " << seen->width
            << "x" << seen->height;
        return *seen;
    }

    /// The far row's places within `reach` of the badge, across.
    std::vector<Vec3> FarRowBy(const Rect& badge, float reach) const {
        std::vector<Vec3> near;
        for (int column = 0; Map().IsValid(column, 0); ++column) {
            const Vec3 far = Map().GetWorldPosition(column, 0);
            if (std::abs(Ko::Util::Utils::World2Screen(far).x - badge.Center().x) <= reach)
                near.push_back(far);
        }
        return near;
    }

    static Ref<CreateRoomControlBase> Room() {
        return CGameBattleMgr::Instance().CreateRoomInst()->roomCtrl();
    }
    static const CMapManager& Map() { return CGameBattleMgr::Instance().MapMgr(); }
    static Rect Screen() {
        return {0, 0, static_cast<float>(CGameMgr::ScreenWidth()),
                static_cast<float>(CGameMgr::ScreenHeight())};
    }
};

TEST_P(DamageNumbersByTheRoomsBadge, NoNumberAtTheFarRowStandsOnTheBadgeOrBesideIt) {
    const Rect badge = ShowTheBadge();
    Picture::Take().Save(fmt::format("damage_number_badge_720x{}", GetParam()));
    // Its row, as far along as two digits stand beside it.
    constexpr float kBeside = 64;
    const Rect row =
        Rect::FromCorners(badge.Min() - Vec2(kBeside, 0), badge.Max() + Vec2(kBeside, 0));
    const std::vector<Vec3> near = FarRowBy(badge, 160);
    EXPECT_GE(near.size(), 2u);
    for (const Vec3& far : near) {
        const Ref<CEntityMonster> monster = Spawn(kSeenDummy, far.x, far.z);
        RunFrames(2);
        for (const EAttackType type : {EAttackType::Normal, EAttackType::Crit,
                                       EAttackType::HeadShot, EAttackType::HPMaxChange}) {
            CBattleGame::CreateHPChanger(Hero(), monster, {.attack_Real = -17421, .type = type});
            const Ref<ChangeHp_Panel> number = LastNumber();
            ASSERT_TRUE(number);
            const std::string what = fmt::format("at {} kind {}", far.x, static_cast<int>(type));
            bool byTheBadge = false, offTheScreen = false;
            for (int frame = 0; frame < 90 && number->Node()->ActiveSelf(); ++frame) {
                RunFrames(1);
                const std::optional<Rect> letters = LettersOf(*number->Label());
                if (!letters) continue;
                byTheBadge |= letters->Overlaps(row);
                offTheScreen |= !(Screen().Intersection(*letters) == *letters);
                if (frame == 8 && type == EAttackType::Crit)
                    Picture::Take().Save(
                        fmt::format("damage_number_badge_{}_720x{}", far.x, GetParam()));
            }
            EXPECT_FALSE(byTheBadge) << what;
            EXPECT_FALSE(offTheScreen) << what;
        }
        Kill(monster);
        RunSeconds(1);
    }
}

TEST_P(DamageNumbersByTheRoomsBadge, TheTargetsPointerNeverLiesOnTheBadge) {
    const Rect badge = ShowTheBadge();
    const std::vector<Vec3> under = FarRowBy(badge, badge.width / 2 + 40);
    EXPECT_GE(under.size(), 1u);
    Battle().BattleData().AttackEnable = true;  // the hero takes aim
    for (const Vec3& far : under) {
        const Ref<CEntityMonster> monster = Spawn(kSeenDummy, far.x, far.z);
        int pointed = 0;
        for (int frame = 0; frame < 60; ++frame) {  // more than one bob
            RunFrames(1);
            const Ref<SceneObject> shown =
                monster->HPSliderObj ? monster->HPSliderObj->Node()->Find("TargetRed") : nullptr;
            if (!shown || !shown->ActiveInHierarchy()) continue;
            ++pointed;
            const Rect arrow = UiRect::Of(shown->Require("Arrow"))->WorldBounds();
            EXPECT_FALSE(arrow.Overlaps(badge)) << "at " << far.x << ", frame " << frame;
            if (frame == 30)
                Picture::Take().Save(
                    fmt::format("target_pointer_badge_{}_720x{}", far.x, GetParam()));
        }
        EXPECT_GT(pointed, 30) << "at " << far.x;
        Kill(monster);
        RunSeconds(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DamageNumbersByTheRoomsBadge, testing::Values(1280, 960));

}  // namespace
