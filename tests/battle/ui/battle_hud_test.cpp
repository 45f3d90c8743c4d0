#include "assets/pools/game_object_pool.h"
#include "assets/resource_manager.h"
#include "base/format.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_game.h"
#include "battle/session/boss/boss_kill_director.h"
#include "battle/session/boss/soldier_catch_mgr.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "battle/ui/events/event_task_data.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "config/data_table_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/animation/clip_player.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/heroes.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/widgets/common/main_add_gold_panel.h"
#include "ui/widgets/effects/shader_effects.h"

namespace {

class BattleHud : public BattleTest {
protected:
    BattleHud() : BattleTest(Start::Later) {
        // The chapter rows that the gold counter reads; the fixture has no login, so chapter 0.
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptStage_Level_stagechapter = {{.iID = 100}, {.iID = 101}};
        });
        StartBattle();
    }

    /// The chapter layout over the arena, opened as the battle window opens it.
    Ref<BattleUIPanel> OpenChapterHud() {
        const ChapterHud hud = BattleTest::OpenChapterHud(CGameMgr::ObjNode().m_InGame());
        made = hud.root;
        return hud.panel;
    }

    static void Notify(const Ref<BattleUIPanel>& panel, const char* name, AnyValue body = {}) {
        panel->OnControlNotify({.Name = name, .Body = std::move(body)});
    }

    Ref<SceneObject> made;
};

TEST_F(BattleHud, BothLayoutsLoadWithTheirPanel) {
    for (const char* layout : {"battle_layer_panel", "battle_timeLimit_panel"}) {
        const Ptr<SceneObject> source = ResourceManager::LoadAsset<SceneObject>(
            std::string("Assets/DynamicAssets/uipanel/battleui/") + layout + ".prefab");
        ASSERT_TRUE(source) << layout;
        EXPECT_TRUE(source->Instantiate()->GetComponentInChildren<GameBattleUI_PanelBase>())
            << layout;
    }
}

TEST_F(BattleHud, LevelUpsGainedAtOnceQueueTheirChoicesApart) {
    const Ref<BattleUIPanel> panel = OpenChapterHud();
    ASSERT_TRUE(panel);
    const int shown = panel->CurrentShowLevel();

    Notify(panel, "BATTLE_LEVEL_UP");
    Notify(panel, "BATTLE_LEVEL_UP");
    EXPECT_EQ(panel->LevelUpCount(), 2);
    const int first = panel->CurrentShowLevel();
    EXPECT_LE(first - shown, 1);  // only the first choice opens at once

    Notify(panel, "BATTLE_CHOOSESKILL_TO_BATTLE_CLOSE");
    EXPECT_EQ(panel->LevelUpCount(), 1);
    RunSeconds(0.5f);
    EXPECT_EQ(panel->CurrentShowLevel(), first);
    RunSeconds(0.5f);
    EXPECT_EQ(panel->CurrentShowLevel() - first, first - shown);  // the second, 0.8 s later

    Notify(panel, "BATTLE_CHOOSESKILL_TO_BATTLE_CLOSE");
    Notify(panel, "BATTLE_CHOOSESKILL_TO_BATTLE_CLOSE");
    EXPECT_EQ(panel->LevelUpCount(), 0);
}

TEST_F(BattleHud, TheGoldPositionIsTheGoldIcons) {
    const Ref<BattleUIPanel> panel = OpenChapterHud();
    ASSERT_TRUE(panel);
    const AnyValue position = panel->OnGetEvent("Event_GetGoldPosition");
    EXPECT_EQ(position.As<Vec3>(), made->Require("gold/bg/Image_Gold")->Position());
    EXPECT_TRUE(panel->OnGetEvent("Elsewhere").IsNone());
}

TEST_F(BattleHud, TheSettlementIsResentUnderItsNameUntilAnswered) {
    const Ref<BattleUIPanel> panel = OpenChapterHud();
    ASSERT_TRUE(panel);
    const char* name = GameBattleUI_PanelBase::_funcNameGameover;
    Notify(panel, "BATTLE_GAMEOVER");  // offline here: each try only says so
    EXPECT_TRUE(panel->IsCallPending(name));
    RunSeconds(7);
    EXPECT_TRUE(panel->IsCallPending(name));
    Notify(panel, "BATTLE_GAMEOVER_RSP");
    EXPECT_FALSE(panel->IsCallPending(name));

    Notify(panel, "BATTLE_GAMEOVER");
    panel->Close();
    EXPECT_FALSE(panel->IsCallPending(name));
    EXPECT_FALSE(panel->IsCallPending(GameBattleUI_PanelBase::_funcNameGameoverReward));
}

// A battle that ends while the boss's scene plays, as when the hero falls to the boss's last
// blow, ends the scene and the entrance with it: the scene would otherwise hold the drops and
// the player's input over the settlement.
TEST_F(BattleHud, TheBattlesEndClosesTheBossSceneAndTheEntrance) {
    const Ref<BattleUIPanel> panel = OpenChapterHud();
    ASSERT_TRUE(panel);
    CBossKillDirector& director = Battle().BossKillDirector();
    director.OnEnterBossRoom();
    ASSERT_TRUE(director.IsOn());
    ASSERT_TRUE(Battle().HeroDebut());
    Notify(panel, "BATTLE_GAMEOVER");
    EXPECT_FALSE(director.IsOn());
    EXPECT_TRUE(director.CanDropNet({}));
    EXPECT_FALSE(Battle().HeroDebut());
    EXPECT_TRUE(GameBattle_Module::GetModule().GetShowLevelUpState());
}

// The warning of a hero that burns its own health: red edges that pulse over the HUD, grown on
// a screen taller than the design's, one at a time, and back in the pool once faded.
TEST_F(BattleHud, TheRedWarningPulsesOverTheScreenAndFadesBackIntoThePool) {
    const Ref<BattleUIPanel> panel = OpenChapterHud();
    ASSERT_TRUE(panel);
    Notify(panel, "BATTLE_RED_SCREEN_EFF_SHOW", true);
    const Ref<SceneObject> first = panel->RedScreenEff();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Parent(), panel->Node());
    EXPECT_TRUE(first->GetComponent<FadeInOut>());
    EXPECT_EQ(first->LocalScale().x, 1);
    RunSeconds(1);
    Picture::Take().Save("hud_red_screen_720x1280");

    // Shown again: the last one goes back first, so only one is ever up.
    Notify(panel, "BATTLE_RED_SCREEN_EFF_SHOW", true);
    const Ref<SceneObject> second = panel->RedScreenEff();
    ASSERT_TRUE(second && second->ActiveSelf());
    EXPECT_EQ(panel->Node()->GetComponentsInChildren<FadeInOut>().size(), 1u);

    Notify(panel, "BATTLE_RED_SCREEN_EFF_SHOW", false);
    RunSeconds(0.5f);
    EXPECT_TRUE(second->ActiveSelf());  // still fading
    RunSeconds(1.5f);
    EXPECT_FALSE(second->ActiveSelf());

    for (const auto& [width, height, scale] :
         {std::tuple(720, 1560, 1560.f / 1280), std::tuple(720, 960, 1.f)}) {
        Screen::SetSize(width, height);
        RunFrames(1);  // the HUD is laid out for that screen
        Notify(panel, "BATTLE_RED_SCREEN_EFF_SHOW", true);
        EXPECT_NEAR(panel->RedScreenEff()->LocalScale().x, scale, 1e-5f) << height;
        RunSeconds(1);
        EXPECT_TRUE(panel->RedScreenEff()->ActiveInHierarchy());
        EXPECT_EQ(panel->RedScreenEff()->Parent(), panel->Node());
        EXPECT_GT(panel->RedScreenEff()->GetComponent<FadeInOut>()->CurrentAlpha(), 0.5f);
        // It reaches the top and the bottom, and where it is not grown, the sides as well.
        const Vec2 hud = UiRect::Of(panel->Node())->Size();
        const Vec2 warning = UiRect::Of(panel->RedScreenEff())->Size() * scale;
        EXPECT_NEAR(warning.y, hud.y, 1) << height;
        if (scale == 1) {
            EXPECT_NEAR(warning.x, hud.x, 1) << height;
        }
        Picture::Take().Save(fmt::format("hud_red_screen_{}x{}", width, height));
    }
    Screen::SetSize(720, 1280);
}

TEST_F(BattleHud, TheTutorialsFlashIsLaidOverTheHud) {
    const Ref<BattleUIPanel> panel = OpenChapterHud();
    ASSERT_TRUE(panel);
    const size_t before = panel->Node()->Children().size();
    Notify(panel, "BATTLE_LEVEL_UI_EFF_SHOW");
    ASSERT_EQ(panel->Node()->Children().size(), before + 1);
    const Ref<SceneObject> flash = panel->Node()->Children().back();
    EXPECT_TRUE(flash->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(flash->LocalScale().x, 1.2f);  // on a screen of the design's shape
}

// The room's number stands on its own plate: a damage number or a target mark that rises under it
// from the room's far row changes none of it.
TEST_F(BattleHud, DamageNumbersAndTargetMarksPassBehindTheRoomNumber) {
    const Ref<BattleUIPanel> panel = OpenChapterHud();
    ASSERT_TRUE(panel);
    Notify(panel, "BATTLE_ROOM_TYPE", 1);
    RunFrames(2);
    const Ref<SceneObject> number = panel->Node()->Find("Top/Text_LevelIdx");
    ASSERT_TRUE(number && number->ActiveInHierarchy());
    const std::optional<Rect> letters = LettersOf(*number->GetComponent<Text>());
    ASSERT_TRUE(letters);
    const Rect badge = *letters;
    // Its plate stands apart from the gold's pill beside it.
    const Rect plate = UiRect::Of(panel->Node()->Find("Top/Badge_LevelIdx"))->WorldBounds();
    EXPECT_GE(plate.x, UiRect::Of(panel->Node()->Find("gold"))->WorldBounds().Max().x);
    EXPECT_GE(letters->x, plate.x);
    EXPECT_LE(letters->Max().x, plate.Max().x);
    struct Overlay {
        const char* path;
        const char* drawn;  // the part that is seen
    };
    for (const Overlay overlay : {Overlay{"Resource/OperationUI/hp_alter_panel.prefab", "Text"},
                                  Overlay{"Resource/OperationUI/tips_target.prefab", "Arrow"}}) {
        const Ptr<SceneObject> source = ResourceManager::LoadAsset<SceneObject>(overlay.path);
        const Ref<SceneObject> made = source->Instantiate(CGameMgr::ObjNode().m_HP());
        const Ref<SceneObject> drawn = made->Require(overlay.drawn);
        if (const Ref<Text> text = drawn->GetComponent<Text>()) text->SetText("88888");
        // Its seen part over the middle of the number, also as the mark bobs.
        if (const Ref<ClipPlayer> bob = made->GetComponent<ClipPlayer>()) bob->Stop();
        made->SetPosition({badge.Center().x, badge.Center().y, 0});
        RunFrames(1);
        const Vec2 off = badge.Center() - UiRect::Of(drawn)->WorldBounds().Center();
        made->SetPosition(made->Position() + Vec3(off.x, off.y, 0));
        RunFrames(2);
        Picture::Take().Save("hud_room_number_over_" + made->Name());
        EXPECT_LE(Picture::ChangeOfHiding(*made, badge, [this] { RunFrames(1); }), 0.02f)
            << overlay.path;
        made->Destroy();
    }
}

// The "+gold" labels come from the HUD's pool, rise, fade and go back to it, and a battle's end
// takes back those still rising.
TEST_F(BattleHud, GoldLabelsComeFromThePoolAndGoBack) {
    const Ref<BattleUIPanel> panel = OpenChapterHud();
    ASSERT_TRUE(panel && panel->GoldTextPool());
    GameObjectPool& pool = *panel->GoldTextPool();
    const auto show = [&](int64_t gold, Vec2 at) {
        const Ref<MainAddGold_Panel> label = pool.DeQueue<MainAddGold_Panel>();
        label->Node()->SetParent(panel->Node(), Keep::LocalPose);
        label->Node()->SetLocalPosition({at.x, at.y, 0});
        label->OnFinish = {panel, &GameBattleUI_PanelBase::CacheGoldText};
        label->SetGold(gold);
        return label;
    };
    const Ref<MainAddGold_Panel> label = show(30, {0, 200});
    RunSeconds(0.3f);
    Picture::Take().Save("hud_gold_label_720x1280");
    RunSeconds(1);
    EXPECT_FALSE(label->Node()->ActiveSelf());  // parked
    EXPECT_EQ(show(1250, {0, 0}), label);       // and taken again

    const Ref<MainAddGold_Panel> other = show(5, {0, -200});
    panel->Close();
    EXPECT_FALSE(label->Node()->ActiveSelf());
    EXPECT_FALSE(other->Node()->ActiveSelf());
    RunSeconds(1.5f);  // their rise ends in the pool, once
    const Ref<MainAddGold_Panel> first = pool.DeQueue<MainAddGold_Panel>();
    const Ref<MainAddGold_Panel> second = pool.DeQueue<MainAddGold_Panel>();
    const Ref<MainAddGold_Panel> fresh = pool.DeQueue<MainAddGold_Panel>();
    EXPECT_TRUE((first == label && second == other) || (first == other && second == label));
    EXPECT_TRUE(fresh != label && fresh != other);
}

/// The boss room of the fixture's chapter with a boss that can be caught, as chapter 1's first
/// boss can: a kill within 60 s.
class CatchLine : public BattleHud {
protected:
    static constexpr int kLimit = 60;

    CatchLine() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptSoldier_soldier.push_back(
                {.iCharID = kDummyBoss, .sCatchCond = fmt::format("eKillInLimitTime|{}", kLimit)});
            std::erase_if(tables.reptSystemLock, [](const auto& row) { return row.iID == 2; });
            tables.reptSystemLock.push_back({.iID = 2, .iLvl = 0});
            tables.reptStage_Level_chapter1.at(2).iCatchTime = kLimit;
        });
        panel = OpenChapterHud();
        line = made->Require("CatchCondition");
        text = made->Require("CatchCondition/Text")->GetComponent<Text>();
    }
    ~CatchLine() override { SoldierCatchMgr::Instance().lastLimitTime = 0; }

    void EnterBossRoom() {
        for (int room = 2; room <= 3; ++room) {
            Battle().EnterDoor(true);
            ASSERT_TRUE(RunUntil([room] { return Battle().GetCurrentRoomID() == room; }));
        }
    }
    static std::string Said(int id, int value) { return Format(CommonText(id), value); }

    Ref<BattleUIPanel> panel;
    Ref<SceneObject> line;
    Ref<Text> text;
};

TEST_F(CatchLine, ShowsCountsDownAndGivesWayToTheResult) {
    ASSERT_TRUE(panel && text);
    EXPECT_FALSE(line->ActiveSelf());
    EnterBossRoom();
    EXPECT_EQ(text->GetText(), Said(BattleUIPanel::kCatchInTimeText, kLimit));
    EXPECT_FALSE(line->ActiveSelf());  // the boss's dialog shows it

    Notify(panel, "Mode_OfflineAward_ShowCatchCondition", std::string("show"));
    EXPECT_TRUE(line->ActiveSelf());
    Notify(panel, "BATTLE_BOSS_HPBAR_SHOW");
    RunSeconds(3.5f);
    EXPECT_EQ(SoldierCatchMgr::Instance().lastLimitTime, kLimit - 3);
    EXPECT_EQ(text->GetText(), Said(BattleUIPanel::kCatchInTimeText, kLimit - 3));

    Notify(panel, "Mode_OfflineAward_ShowCatchCondition", std::string("Success"));
    EXPECT_FALSE(line->ActiveSelf());
    EXPECT_EQ(text->GetText(), CommonText(BattleUIPanel::kCatchSuccessText));
    const Ref<SceneObject> result = made->Require("CatchResult");
    EXPECT_TRUE(result->ActiveSelf());
    EXPECT_EQ(result->Require("Title/Text")->GetComponent<Text>()->GetText(),
              CommonText(BattleUIPanel::kCatchSuccessText));
    RunSeconds(1.5f);  // the countdown stopped with the capture
    EXPECT_EQ(SoldierCatchMgr::Instance().lastLimitTime, kLimit - 3);

    Notify(panel, "Mode_OfflineAward_ShowCatchCondition", std::string("shown"));
    EXPECT_FALSE(line->ActiveSelf());
}

// The result shows the boss's portrait at its own size above the outcome's title, which must not
// cover the face.
TEST_F(CatchLine, TheResultsTitleStandsClearOfTheBosssPortrait) {
    EditTables([](cfg::TAllGameCfg& tables) {
        for (auto& row : tables.reptCharacter_Char)
            if (row.iID == kDummyBoss) row.sLihui = "101401";
    });
    EnterBossRoom();
    Notify(panel, "Mode_OfflineAward_ShowCatchCondition", std::string("show"));
    Notify(panel, "BATTLE_BOSS_HPBAR_SHOW");
    Notify(panel, "Mode_OfflineAward_ShowCatchCondition", std::string("Success"));
    RunFrames(2);
    const Ref<SceneObject> head = made->Require("CatchResult/Head");
    ASSERT_TRUE(head->ActiveInHierarchy());
    const Rect face = UiRect::Of(head)->WorldBounds();
    const Rect title = UiRect::Of(made->Require("CatchResult/Title"))->WorldBounds();
    EXPECT_GT(UiRect::Of(head)->Size().y, 300);  // the portrait's own size
    EXPECT_GE(face.y, title.y + title.height - 0.5f);
    Picture::Take().Save("hud_catch_result");
}

TEST_F(CatchLine, RunsOutAtZeroAndSaysSo) {
    ASSERT_TRUE(panel && text);
    EnterBossRoom();
    SoldierCatchMgr::Instance().lastLimitTime = 2;
    Notify(panel, "BATTLE_BOSS_HPBAR_SHOW");
    RunSeconds(1.5f);
    EXPECT_EQ(text->GetText(), Said(BattleUIPanel::kCatchInTimeText, 1));
    RunSeconds(1);
    EXPECT_EQ(SoldierCatchMgr::Instance().lastLimitTime, -1);
    EXPECT_EQ(text->GetText(), CommonText(BattleUIPanel::kCatchTimeOutText));

    Notify(panel, "Mode_OfflineAward_ShowCatchCondition", std::string("RandomFail"));
    EXPECT_EQ(text->GetText(), CommonText(BattleUIPanel::kCatchRandomFailText));
}

TEST_F(CatchLine, ABossOutOfReachNamesThePowerMissing) {
    ASSERT_TRUE(panel && text);
    EditTables([](cfg::TAllGameCfg& tables) {
        for (auto& row : tables.reptSoldier_soldier)
            if (row.iCharID == kDummyBoss) row.iPowerThreshold = CBattleGame::SelfFighting() + 100;
    });
    EnterBossRoom();
    EXPECT_EQ(text->GetText(), Said(BattleUIPanel::kCatchPowerText, 100));
    Notify(panel, "BATTLE_BOSS_HPBAR_SHOW");
    EXPECT_TRUE(line->ActiveSelf());
    Notify(panel, "BATTLE_BOSS_HPBAR_HIDE");
    EXPECT_FALSE(line->ActiveSelf());
}

TEST_F(BattleHud, TheHeroHintFollowsTheTutorialAndTheLanguage) {
    const Ref<BattleUIPanel> panel = OpenChapterHud();
    ASSERT_TRUE(panel);
    const Ref<SceneObject> hint = made->Require("GuideGetHero");
    EXPECT_EQ(hint->ActiveSelf(), LevelPlayMgr::NeedShowHeroGuideTip());
    Notify(panel, "BATTLE_GUIDE_HERO_TIP_SHOW", true);
    EXPECT_TRUE(hint->ActiveSelf());
    Notify(panel, "BATTLE_GUIDE_HERO_TIP_SHOW", false);
    EXPECT_FALSE(hint->ActiveSelf());
    panel->SwitchLanguage();
    EXPECT_EQ(hint->Require("Text")->GetComponent<Text>()->GetText(),
              CommonText(BattleUIPanel::kGuideHeroText));
}

// The hint promises Alder for chapter 1's room 10, so it goes once he is held or may be claimed.
TEST_F(BattleHud, TheHeroHintShowsOnlyWhileAHeroAwaitsARoom) {
    constexpr int kRescuedHero = 1002;
    const struct {
        const char* name;
        int reached;
        bool held;
        bool shown;
    } cases[] = {
        {"still to be won", 9, false, true},
        {"claimable", 10, false, false},
        {"held", 3, true, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EnterAccount([&](server::Call& call) {
            PassTutorial(call);
            call.State<GameClient::TBasic>().nMaxChapter = 101;
            call.State<GameClient::TBasic>().nMaxLayer = each.reached;
            if (each.held)
                call.State<server::THeroRecords>().reptHero.push_back(
                    {.iRoleID = kRescuedHero, .bLock = true});
        });
        EXPECT_EQ(LevelPlayMgr::NeedShowHeroGuideTip(), each.shown);
        const Ref<BattleUIPanel> panel = OpenChapterHud();
        ASSERT_TRUE(panel);
        EXPECT_EQ(made->Require("GuideGetHero")->ActiveSelf(), each.shown);
        panel->Close();
        RunFrames();
        StartBattle();
    }
}

/// The shepherd's task, just taken: its 30 gold fly from the chosen row to the gold counter.
class TaskGold : public BattleHud {
protected:
    TaskGold() {
        panel = OpenChapterHud();
        GameBattle_Module& module = GameBattle_Module::GetModule();
        module.CurEventID = 301;
        module.EventTaskData = {{.ID = 401}};
        gold = Battle().BattleData().GetGold();
        EventTaskData::Instance().Apply({360, 640, 0});
    }
    static size_t Flying() { return CGameMgr::ObjNode().m_Front3()->Children().size(); }

    Ref<BattleUIPanel> panel;
    float gold = 0;
};

TEST_F(TaskGold, CountsOnceWhenTheLastCoinLands) {
    ASSERT_TRUE(panel);
    EXPECT_EQ(Flying(), 20u);
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_Mask));
    RunSeconds(1.5f);
    EXPECT_EQ(Battle().BattleData().GetGold(),
              gold);  // the last coin leaves 0.57 s after the first
    EXPECT_GT(Flying(), 0u);
    RunSeconds(0.3f);
    EXPECT_EQ(Battle().BattleData().GetGold(), gold + 30);
    EXPECT_EQ(Flying(), 0u);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_Mask));
    RunSeconds(2);
    EXPECT_EQ(Battle().BattleData().GetGold(), gold + 30);
}

TEST_F(TaskGold, ABattleThatEndsFirstTakesItsCoinsAlong) {
    ASSERT_TRUE(panel);
    RunSeconds(0.5f);
    panel->Close();
    RunFrames();
    EXPECT_EQ(Flying(), 0u);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_Mask));
    StartBattle();
    const float fresh = Battle().BattleData().GetGold();
    RunSeconds(2);
    EXPECT_EQ(Battle().BattleData().GetGold(), fresh);
}

}  // namespace
