#include "assets/resource_manager.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/drops/food_base.h"
#include "battle/session/drops/rich_pickups.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/counters/ahead_event_panel.h"
#include "battle/ui/counters/battle_boss_hp_panel.h"
#include "battle/ui/counters/battle_exp_panel.h"
#include "battle/ui/counters/battle_task_ui.h"
#include "battle/ui/counters/hud_banners.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/mvc/qel_control_base.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

namespace {

/// Hands the HUD what the battle window would.
class Relay final : public KoMvc::QEMode::QelControlBase {
public:
    explicit Relay(Ref<CPanelBase> hud) : hud(std::move(hud)) { SetControlerName("HudRelay"); }
    Names GetNotifyStr() const override {
        return {"BATTLE_UI_BOSSHP_UPDATE", "BATTLE_UI_BOSSHP_PER_UPDATE", "BATTLE_LEVEL_UP",
                "BATTLE_EXP_UP"};
    }
    void Notify(const Notification& notification) override { hud->OnControlNotify(notification); }

private:
    Ref<CPanelBase> hud;
};

/// The chapter HUD over the battle fixture, which relays its notifications as the battle window
/// does.
class HudBars : public BattleTest {
protected:
    HudBars() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptStage_Level_stagechapter = {{.iID = 100}, {.iID = 101}};
            tables.reptExp_exp = {
                {.iID = 1, .iExp = 10}, {.iID = 2, .iExp = 10}, {.iID = 3, .iExp = 10}};
        });
        StartBattle();
        App_Panel::SetSceneState(EGameSceneState::eBattle);  // as the battle window sets it
        const ChapterHud opened = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
        made = opened.root;
        hud = opened.panel;
        CUIFrame::CreateControl(New<Relay>(hud));
        RunSeconds(0.6f);  // the bar grows into place
    }

    Ref<SceneObject> Bar(const char* path) const { return made->Require(path); }
    float FillWidth() const {
        return Bar("Exp/exp/bar/BG/Track/Fill")->GetComponent<UiRect>()->Width();
    }

    /// The wave room's banner, where its words and counts stand.
    Rect WaveBanner() const {
        return UiRect::Of(
                   made->GetComponentInChildren<BattleWaveUIPanel>()->Node()->Require("Content"))
            ->WorldBounds();
    }

    /// Finds the room's door, drops loot of that name before it and waits until it has landed and
    /// its label names it.
    void DropLoot(const char* shown) {
        gate = Battle()
                   .CreateRoomInst()
                   ->roomCtrl()
                   ->Node()
                   ->GetComponentInChildren<CreateRoomGateCtrl>();
        ASSERT_TRUE(gate);
        loot = CGameMgr::EffectGet("Assets/DynamicAssets/Resource/Award/SupplyItem.prefab");
        ASSERT_TRUE(loot);
        const Ref<CGameObjFoodBase> food = loot->GetComponent<CGameObjFoodBase>();
        food->Initialize(BattleItem{.id = 30103, .count = 1, .name = shown});
        food->SetEndPosition({}, {0, 0, 3});
        ASSERT_TRUE(RunUntil([&] { return !food->GoodsDrop()->Dropping(); }, 2));
        RunFrames(2);
        lootName = CGameMgr::ObjNode().m_HP()->GetComponentInChildren<CGameObjItemName>();
        ASSERT_TRUE(lootName);
    }

    /// Where the dropped loot's label stands on the screen.
    Rect LootLabel() const {
        const auto corners = UiRect::Of(lootName->NameText()->Node()->Parent())->WorldCorners();
        return Rect::FromCorners(corners[0].XY(), corners[2].XY());
    }

    Ref<SceneObject> made;
    Ref<BattleUIPanel> hud;
    Ref<CreateRoomGateCtrl> gate;
    Ref<SceneObject> loot;
    Ref<CGameObjItemName> lootName;
};

TEST_F(HudBars, TheExperienceBarFillsLevelsAndEachLevelOffersASkill) {
    EXPECT_TRUE(Bar("Exp/exp/bar")->ActiveInHierarchy());
    EXPECT_FALSE(Bar("Boss/Bar")->ActiveInHierarchy());
    EXPECT_EQ(Bar("Exp/exp/bar/BG/Level/Text")->GetComponent<Text>()->GetText(), "Lv. 1");

    Hero()->DataEntity->AddExpUpdate(5);
    RunSeconds(1);
    EXPECT_NEAR(FillWidth(), 404 * 0.5f, 1);
    EXPECT_EQ(hud->LevelUpCount(), 0);

    Hero()->DataEntity->AddExpUpdate(7);  // over the top of level 1, 2 into level 2
    EXPECT_EQ(Hero()->DataEntity->GetLevel(), 2);
    RunSeconds(2);
    EXPECT_EQ(hud->LevelUpCount(), 1);
    EXPECT_EQ(Bar("Exp/exp/bar/BG/Level/Text")->GetComponent<Text>()->GetText(), "Lv. 2");
    // The choice pauses the battle, and the rest of the gain fills in after it.
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));
    App_Panel::CloseWindow(WindowID_ChooseSkill);
    RunSeconds(1);
    EXPECT_NEAR(FillWidth(), 404 * 0.2f, 1);
    EXPECT_EQ(Bar("Exp/exp")->GetComponent<UiRect>()->AnchoredPosition(), (Vec2{0, 0}));
    Picture::Take().Save("hud_exp_bar_720x1280");
}

TEST_F(HudBars, TheBossBarTakesTheExperienceBarsPlaceWhileBossesLive) {
    GameBattleData& data = Battle().BattleData();
    data.AddBossMaxHP(1000);
    RunFrames();
    EXPECT_TRUE(Bar("Boss/Bar")->ActiveInHierarchy());
    EXPECT_FALSE(Bar("Exp/exp/bar")->ActiveInHierarchy());
    const auto width = [this](const char* path) {
        return Bar(path)->GetComponent<UiRect>()->Width();
    };
    data.BossChangeHP(-400);
    data.SetBossHpPer(50);
    EXPECT_NEAR(width("Boss/Bar/Back/Fill"), 480 * 0.6f, 0.5f);
    EXPECT_NEAR(Bar("Boss/Bar/Back/Mark")->LocalPosition().x, 0, 0.01f);
    RunSeconds(0.1f);
    EXPECT_GT(width("Boss/Bar/Back/Trail1"), 480 * 0.9f);  // the trail waits a moment
    RunSeconds(3);
    EXPECT_NEAR(width("Boss/Bar/Back/Trail1"), 480 * 0.6f - 10, 0.5f);
    Picture::Take().Save("hud_boss_bar_720x1280");

    data.BossChangeHP(-600);
    EXPECT_FALSE(Bar("Boss/Bar")->ActiveInHierarchy());
    EXPECT_TRUE(Bar("Exp/exp/bar")->ActiveInHierarchy());

    // The next boss room's boss has its bar again, full.
    RunSeconds(1);
    data.BossHPClear();
    data.AddBossMaxHP(2000);
    RunFrames();
    EXPECT_TRUE(Bar("Boss/Bar")->ActiveInHierarchy());
    EXPECT_FALSE(Bar("Exp/exp/bar")->ActiveInHierarchy());
    EXPECT_NEAR(width("Boss/Bar/Back/Fill"), 480, 0.5f);
}

// The boss's portrait stands at the bar's left end and its name runs right of it: no letter of a
// long name in any language lies under the portrait.
TEST_F(HudBars, TheBossNameStandsClearOfItsPortrait) {
    Battle().BattleData().AddBossMaxHP(1000);
    RunSeconds(0.6f);  // the bar grows into place
    const Ref<SceneObject> bar = Bar("Boss/Bar");
    for (const char* name : {"Brick Titan", "Titán de Ladrillo", "Raksasa Bata Merah"}) {
        bar->Require("Name")->GetComponent<Text>()->SetText(name);
        RunFrames();
        EXPECT_TRUE(LaidOut(bar)) << name;
    }
}

TEST_F(HudBars, AnEventInFrontIsSetUpOnceToFadeAndToPlayOnTheRealClock) {
    const Ref<SceneObject> event = SceneObject::Create("Event");
    const Ref<AheadEvent_Panel> panel = event->AddComponent<AheadEvent_Panel>();
    panel->Play(7);
    ASSERT_TRUE(panel->Ani());
    EXPECT_TRUE(event->GetComponent<CanvasGroup>());
    EXPECT_TRUE(panel->Ani()->IsUnscaled());
    ASSERT_TRUE(panel->Ani()->Graph());
    EXPECT_TRUE(panel->Ani()->Graph()->States().Find("Show"));
    const Ref<Animator> first = panel->Ani();
    panel->Play(0);
    EXPECT_EQ(panel->Ani(), first);
    EXPECT_EQ(event->GetComponents<Animator>().size(), 1u);
}

TEST_F(HudBars, GoldCountsUpHalvingTheGapAndDropsAtOnce) {
    const Ref<Battle_Gold_Panel> gold = Bar("gold")->GetComponent<Battle_Gold_Panel>();
    const auto shown = [this] { return Bar("gold/bg/Text")->GetComponent<Text>()->GetText(); };
    struct Case {
        int64_t to;
        std::vector<std::string> steps;  // 0.2 s after the change, then every 0.1 s
    };
    const Case cases[] = {
        {1000, {"500", "750", "875", "937", "968", "984", "992", "1000", "1000"}},
        {1010, {"1005", "1007", "1008", "1010"}},
        {400, {"400"}},
    };
    for (const Case& c : cases) {
        gold->SetGold(c.to);
        RunSeconds(0.1f);
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            RunSeconds(0.1f);
            seen.push_back(shown());
        }
        EXPECT_EQ(seen, c.steps) << c.to;
    }
}

TEST_F(HudBars, TheWaveBannerCountsEachWaveDownAndGoesAfterTheLast) {
    hud->OnControlNotify({.Name = "BATTLE_UI_ROUND_ROOM_UPDATE",
                          .Body = CRoundBattleUIData{
                              .RoundMax = 3, .CurRound = 1, .nTimeLast = 2, .IsShowUI = true}});
    RunFrames();
    // Each label runs into its figures, the two parts five spaces apart.
    EXPECT_TRUE(ShowsText("Wave:1/3     Next in:2s"));
    Picture::Take().Save("hud_wave_banner_720x1280");
    RunSeconds(3.1f);
    EXPECT_TRUE(ShowsText("Wave:2/3"));
    RunSeconds(3.1f);
    EXPECT_FALSE(ShowsText("Wave:"));
}

TEST_F(HudBars, TheWaveBannerStandsClearOfTheSideQuestFoldedUnderTheGold) {
    GameBattle_Module::GetModule().EventTaskData = {
        {.ID = 401, .iTaskState = 1, .reptDesireData = {{.ID = 401, .iTimes = 4}}}};
    Battle().BattleData().TaskID = 401;
    hud->OnControlNotify({.Name = "EVENT_TASK_SHOW", .Body = true});
    hud->OnControlNotify({.Name = "EVENT_TASK_UPDATE"});
    RunSeconds(0.4f);
    const Ref<SceneObject> widget = hud->TaskWidget()->Node();
    finger.Tap(widget->Require("Icon"));  // folds it in
    hud->OnControlNotify({.Name = "BATTLE_UI_ROUND_ROOM_UPDATE",
                          .Body = CRoundBattleUIData{
                              .RoundMax = 3, .CurRound = 1, .nTimeLast = 9, .IsShowUI = true}});
    RunSeconds(0.6f);
    Picture::Take().Save("hud_wave_banner_and_quest_720x1280");
    const Rect banner = WaveBanner();
    for (const char* part : {"Icon", "Prog"})
        EXPECT_FALSE(banner.Overlaps(UiRect::Of(widget->Require(part))->WorldBounds())) << part;
}

// In a wave room the banner counts down while the hero fights and gathers, so it stands where
// neither the door nor the label of loot lying on any row of the room can be, on each shape of
// screen, and whole on the screen.
TEST_F(HudBars, TheWaveBannerStandsClearOfTheDoorAndOfTheLootsLabels) {
    ASSERT_NO_FATAL_FAILURE(DropLoot("Appraiser's Lens"));
    const Ref<Camera> camera = CGameMgr::ObjNode().m_Camera();
    const auto onScreen = [&](const Vec3& low, const Vec3& high) {
        const Vec3 a = camera->WorldToScreen(low);
        const Vec3 b = camera->WorldToScreen(high);
        return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)},
                                 {std::max(a.x, b.x), std::max(a.y, b.y)});
    };
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        hud->OnControlNotify({.Name = "BATTLE_UI_ROUND_ROOM_UPDATE",
                              .Body = CRoundBattleUIData{
                                  .RoundMax = 3, .CurRound = 1, .nTimeLast = 9, .IsShowUI = true}});
        RunSeconds(0.6f);
        const std::string at = fmt::format(" at 720x{}", height);
        const Rect shown = WaveBanner();
        EXPECT_GE(shown.x, 0) << at;
        EXPECT_GE(shown.y, 0) << at;
        EXPECT_LE(shown.Max().x, 720) << at;
        EXPECT_LE(shown.Max().y, static_cast<float>(height)) << at;
        // The door with its two posts and their knobs.
        const Vec3 door = gate->Node()->Position();
        EXPECT_FALSE(shown.Overlaps(onScreen(door + Vec3(-1.6f, 0, 0), door + Vec3(1.6f, 2.5f, 0))))
            << at;
        // Loot on the far row, on the near row and between, from wall to wall.
        const float far = door.z - 0.6f;
        for (float z = far; z > far - 11; z -= 1)
            for (float x = -5; x <= 5; x += 1) {
                loot->SetPosition({x, 0, z});
                RunFrames(2);
                EXPECT_FALSE(shown.Overlaps(LootLabel())) << x << ", " << z << at;
            }
        // Its words fit it in every language.
        for (const auto& [code, language] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            RunFrames(2);
            EXPECT_TRUE(LaidOut(made->GetComponentInChildren<BattleWaveUIPanel>()->Node()))
                << code << at;
        }
        LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
        loot->SetPosition({-4, 0, far - 9});
        RunFrames(2);
        Picture::Take().Save(fmt::format("hud_wave_banner_and_loot_720x{}", height));
    }
    Screen::SetSize(720, 1280);
}

// The label of loot lying anywhere on the room's far rows stands below the HUD's bars, on a
// phone's screen as on a 3:4 one, with the longest names: "Lente do Avaliador \u00d71" rose onto
// the level bar.
TEST_F(HudBars, NoLootsLabelRisesOntoTheBars) {
    ASSERT_NO_FATAL_FAILURE(DropLoot("Lente do Avaliador"));
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        CGameMgr::MeasureScreen();
        RunFrames(2);
        const std::string at = fmt::format(" at 720x{}", height);
        std::vector<Rect> bars;
        float under = static_cast<float>(height);
        for (const char* part : {"gold", "Top/Badge_LevelIdx", "Top/Button_Pause", "Exp"}) {
            bars.push_back(UiRect::Of(Bar(part))->WorldBounds());
            under = std::min(under, bars.back().y);
        }
        const float far = gate->Node()->Position().z - 0.6f;
        for (float z = far; z > far - 3; z -= 0.5f)
            for (float x = -5; x <= 5; x += 1) {
                loot->SetPosition({x, 0, z});
                RunFrames(2);
                const Rect label = LootLabel();
                EXPECT_LE(label.Max().y, under) << x << ", " << z << at;
                for (const Rect& bar : bars)
                    EXPECT_FALSE(label.Overlaps(bar)) << x << ", " << z << at;
            }
        loot->SetPosition({-2, 0, far});
        RunFrames(2);
        Picture::Take().Save(fmt::format("hud_loot_label_far_row_720x{}", height));
    }
    Screen::SetSize(720, 1280);
    CGameMgr::MeasureScreen();
}

TEST_F(HudBars, AFoundPackIsNamedWholeForTwoSecondsOnceItsTextHasFadedIn) {
    hud->OnControlNotify({.Name = "EVENT_BREAK_BESTGRADE", .Body = -1});
    const Ref<Text> text = Bar("BestTips/Banner/Text")->GetComponent<Text>();
    // Open from 0.5 s, wide by 1 s, its text whole by 2 s.
    RunSeconds(2.1f);
    EXPECT_EQ(text->GetText(), "You found a fallen adventurer's pack");
    for (int step = 0; step < 9; ++step) {
        EXPECT_FLOAT_EQ(text->GetColor().a, 1) << "at " << 2.1f + 0.2f * static_cast<float>(step);
        RunSeconds(0.2f);
    }
    Picture::Take().Save("hud_pack_banner_720x1280");
    // Its text fits it all the way, also while it narrows again.
    for (int step = 0; step < 20; ++step) {
        EXPECT_FALSE(text->Overflows()) << "at " << 3.9f + 0.1f * static_cast<float>(step);
        RunSeconds(0.1f);
    }
    EXPECT_FALSE(Bar("BestTips/Banner")->ActiveSelf());
}

// A new best names the room that the hero went past, not the room it stands in, in every language,
// and the words fit the banner.
TEST_F(HudBars, ANewBestSaysWhichRoomTheHeroWentPastInEveryLanguage) {
    const std::pair<const char*, const char*> kShown[] = {
        {"EN", "New best: past room 4!"},
        {"ID", "Rekor baru: lewat ruang 4!"},
        {"PT_BR", "Novo recorde: além da sala 4!"},
        {"ES_ES", "¡Nuevo récord: más allá de la sala 4!"},
    };
    const Ref<Text> text = Bar("BestTips/Banner/Text")->GetComponent<Text>();
    for (const auto& [code, shown] : kShown) {
        LanguageManager::Instance().ChangeLanguage(code);
        hud->OnControlNotify({.Name = "EVENT_BREAK_BESTGRADE", .Body = 4});
        RunSeconds(2.1f);
        EXPECT_EQ(text->GetText(), shown) << code;
        EXPECT_FALSE(text->Overflows()) << code;
        EXPECT_TRUE(RunUntil([&] { return !Bar("BestTips/Banner")->ActiveSelf(); }, 6)) << code;
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
}

TEST_F(HudBars, AFinishedQuestOpensTheBannerWithBothTexts) {
    hud->OnControlNotify({.Name = "EVENT_BREAK_BESTGRADE", .Body = -2});
    RunSeconds(1.2f);
    EXPECT_TRUE(ShowsText("Side Quest Complete"));
    Picture::Take().Save("hud_best_banner_720x1280");
    RunSeconds(5);
    EXPECT_FALSE(Bar("BestTips/Banner")->ActiveSelf());
}

TEST_F(HudBars, TheSideQuestWidgetShowsTheQuestAndItsProgress) {
    GameBattle_Module& module = GameBattle_Module::GetModule();
    module.EventTaskData = {
        {.ID = 401, .iTaskState = 1, .reptDesireData = {{.ID = 401, .iTimes = 4}}}};
    Battle().BattleData().TaskID = 401;
    hud->OnControlNotify({.Name = "EVENT_TASK_SHOW", .Body = true});
    hud->OnControlNotify({.Name = "EVENT_TASK_UPDATE"});
    ASSERT_TRUE(hud->TaskWidget());
    RunSeconds(0.4f);
    EXPECT_TRUE(ShowsText("Drive the monsters off(4/15)"));
    Picture::Take().Save("hud_task_widget_720x1280");

    finger.Tap(hud->TaskWidget()->Node()->Require("Icon"));  // folds it in
    RunSeconds(0.6f);
    EXPECT_EQ(hud->TaskWidget()->FoldState(), BattleTaskUI::BattleTaskFoldState::In);
    EXPECT_TRUE(ShowsText("4/15"));

    // Hidden and shown again, as a room change does: the card stays folded away under the
    // progress, and folded out it shows alone.
    const Ref<SceneObject> widget = hud->TaskWidget()->Node();
    const auto card = [&] { return widget->Require("Card")->GetComponent<CanvasGroup>()->Alpha(); };
    for (const bool folded : {true, false}) {
        hud->OnControlNotify({.Name = "EVENT_TASK_SET_SHOW", .Body = false});
        RunFrames(2);
        hud->OnControlNotify({.Name = "EVENT_TASK_SET_SHOW", .Body = true});
        RunFrames(2);
        EXPECT_EQ(widget->Require("Prog")->ActiveSelf(), folded) << folded;
        EXPECT_NEAR(card(), folded ? 0 : 1, 0.01f) << folded;
        if (folded) finger.Tap(widget->Require("Icon"));  // folds it out
        RunSeconds(0.6f);
    }

    module.EventTaskData.clear();
    hud->OnControlNotify({.Name = "EVENT_TASK_UPDATE"});
    EXPECT_FALSE(hud->TaskWidget()->Node()->ActiveSelf());
}

// Folded out, the side quest's card ends short of the door in the far wall, which it would hide
// once the room is cleared, in every language on each shape of screen.
TEST_F(HudBars, TheSideQuestsCardEndsShortOfTheDoor) {
    GameBattle_Module::GetModule().EventTaskData = {
        {.ID = 401, .iTaskState = 1, .reptDesireData = {{.ID = 401, .iTimes = 4}}}};
    Battle().BattleData().TaskID = 401;
    hud->OnControlNotify({.Name = "EVENT_TASK_SHOW", .Body = true});
    const Ref<CreateRoomGateCtrl> gate =
        Battle().CreateRoomInst()->roomCtrl()->Node()->GetComponentInChildren<CreateRoomGateCtrl>();
    ASSERT_TRUE(gate);
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            hud->OnControlNotify({.Name = "EVENT_TASK_UPDATE"});
            RunSeconds(0.4f);
            const Ref<SceneObject> card = hud->TaskWidget()->Node()->Require("Card");
            // The outer side of the door's left post, half way up.
            const Vec3 post = CGameMgr::ObjNode().m_Camera()->WorldToScreen(
                gate->Node()->Position() + Vec3(-1.8f, 0.9f, 0));
            const float door = UiRect::Of(made)->ScreenToLocal({post.x, post.y}).x;
            EXPECT_LE(UiRect::Of(card)->BoundsIn(*made).Max().x, door)
                << code << " at 720x" << height;
            EXPECT_TRUE(LaidOut(hud->TaskWidget()->Node())) << code << " at 720x" << height;
        }
    }
    Picture::Take().Save("hud_task_widget_720x960");
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    Screen::SetSize(720, 1280);
}

TEST_F(HudBars, TheFireworkBurstsOnTheRealClockWhileTheGameIsPaused) {
    CGameMgr::SetPause(true);
    hud->OnControlNotify({.Name = "BATTLE_VFX_FIREWORK"});
    RunSeconds(0.3f);
    const Ref<ParticleSystem> firework = Bar("Firework")->GetComponent<ParticleSystem>();
    EXPECT_GT(firework->ParticleCount(), 0);
    Picture::Take().Save("hud_firework_720x1280");
    CGameMgr::SetPause(false);
}

TEST_F(HudBars, TheDustBattlesHudCountsItsMaterialsInTheirSlots) {
    Battle().BattleData().SetMode(EBattleModeType::eReward_Dust);
    const Ptr<SceneObject> source = ResourceManager::LoadAsset<SceneObject>(
        "Assets/DynamicAssets/uipanel/battleui/battle_timeLimit_panel.prefab");
    const Ref<SceneObject> reward = source->Instantiate(CGameMgr::ObjNode().m_InGame());
    const Ref<BattleTimeLimitPanel> panel = reward->GetComponentInChildren<BattleTimeLimitPanel>();
    panel->Initialize();
    panel->Open();
    made->SetActive(false);  // the chapter's HUD
    EXPECT_FALSE(reward->Require("gold")->ActiveSelf());
    EXPECT_TRUE(reward->Require("Materials")->ActiveSelf());
    EXPECT_TRUE(reward->Require("Time")->ActiveSelf());

    Battle().BattleData().AddAwardStr("2;30101;3");
    Battle().BattleData().AddAwardStr("2;30101;2");
    panel->OnControlNotify({.Name = "BATTLE_GET_MATERIALS"});
    RunSeconds(0.6f);
    EXPECT_EQ(reward->Require("Materials/right/Item_30101/Text")->GetComponent<Text>()->GetText(),
              "5");
    // The clock's label, shown once the bar has grown, ends in the full-width colon.
    EXPECT_EQ(reward->Require("Time/Bar/BG/Label")->GetComponent<Text>()->GetText(),
              CommonText(1700262) + "：");
    Picture::Take().Save("hud_dust_720x1280");
    ExpectLoggedError("BattleModuleData_Reward");  // the fixture names no reward battle
}

}  // namespace
