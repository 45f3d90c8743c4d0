/*
 * Plays a chapter up to its boss room and checks when the boss there can be caught, what a kill in
 * time asks of the server and what the HUD hears. The fixture edits the config tables, walks
 * through the doors and leaves a running fight. Tests then write straight into the catcher, a
 * singleton, to set the countdown, the start time or a verdict. Requests gather in `sent` and
 * notifications in `ear`, and both keep growing through a test. Condition parsing and the result
 * panel are checked last.
 */
#include "battle/session/battle_game.h"
#include "battle/session/boss/soldier_catch_mgr.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/schema/all_game_cfg.h"
#include "core/timing/time_util.h"
#include "engine/scene/scene_object.h"
#include "features/reliques/offline_award_module.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/client/sent_requests.h"
#include "ui/frame/mvc/qel_control_base.h"
#include "ui/frame/mvc/ui_frame.h"

namespace {

constexpr int kBossRoom = 3;
constexpr int kLimit = 60;

/// What the HUD hears of the capture condition.
class ConditionEar final : public KoMvc::QEMode::QelControlBase {
public:
    ConditionEar() { SetControlerName("ConditionEar"); }
    Names GetNotifyStr() const override { return {"Mode_OfflineAward_ShowCatchCondition"}; }
    void Notify(const Notification& note) override {
        // Bodies that hold no string are passed over, so `heard` counts only the texts.
        if (const std::string* text = note.Body.If<std::string>()) heard.push_back(*text);
    }
    std::vector<std::string> heard;
};

/// The fixture's boss room, whose dummy boss can be caught within a minute.
class BossCapture : public BattleTest {
protected:
    // The battle is held back so that the ear is registered and the boss's row is in the tables
    // before it starts. Members are built before this body runs, so `ear` exists here and `sent`
    // is already in place.
    BossCapture() : BattleTest(Start::Later) {
        CUIFrame::CreateControl(ear);
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptSoldier_soldier.push_back(
                {.iCharID = kDummyBoss, .sCatchCond = fmt::format("eKillInLimitTime|{}", kLimit)});
            // The old row 2 goes first; otherwise two rows would share the ID and a lookup might
            // find the one with the higher level.
            std::erase_if(tables.reptSystemLock, [](const auto& row) { return row.iID == 2; });
            tables.reptSystemLock.push_back({.iID = 2, .iLvl = 0});
        });
        StartBattle();
        EditTables([](cfg::TAllGameCfg& tables) {
            // Rows count from 0 and rooms from 1, so room 3 is row 2.
            tables.reptStage_Level_chapter1.at(kBossRoom - 1).iCatchTime = kLimit;
        });
        // The battle begins in room 1, so doors lead to 2 and then 3. Each arrival is awaited
        // before the next door is entered.
        for (int room = 2; room <= kBossRoom; ++room) {
            Battle().EnterDoor(true);
            EXPECT_TRUE(RunUntil([room] { return Battle().GetCurrentRoomID() == room; }));
        }
        Battle().SetRunning();
        RunSeconds(0.5f);
    }
    // The soldiers belong to a module that outlives the fixture. Clearing them here keeps a caught
    // boss from reaching the next test, even when an assertion ends this one early.
    ~BossCapture() override {
        OfflineAwardModuleProxy::GetModule().GetModuleData().soldiers.clear();
    }

    // Finds the boss by its character ID, since its row was appended behind whatever the tables
    // already held.
    static void SetSoldierRow(const std::function<void(cfg::TSoldier_soldier&)>& change) {
        EditTables([&](cfg::TAllGameCfg& tables) {
            for (auto& row : tables.reptSoldier_soldier)
                if (row.iCharID == kDummyBoss) change(row);
        });
    }

    SoldierCatchMgr& catcher = SoldierCatchMgr::Instance();
    const Ptr<ConditionEar> ear = New<ConditionEar>();
    SentRequests sent;
};

TEST_F(BossCapture, AKillInTimeAsksForTheCaptureWithTheLongerOfTheTwoFightTimes) {
    ASSERT_TRUE(catcher.CheckBossCanCatch());
    EXPECT_EQ(catcher.catchCondType, ECatchCondType::eKillInLimitTime);
    EXPECT_EQ(catcher.lastLimitTime, kLimit);
    ASSERT_TRUE(catcher.currentBoss);
    // The countdown says 12 s went by; the clock, which leaves the pause out, says 20.
    catcher.lastLimitTime = kLimit - 12;
    // The countdown gives 60 - 48 = 12 and the clock 20, so the request must carry 20.
    catcher.startFightTime = TimeUtil::GetLocationTimeStamp() - 20;
    Battle().CreateRoomInst()->CheckCatch();
    const auto requests = sent.Of(msg::E_SVR_MSG_ID_CATCHE_SOLDIER);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].reptSoldierID, std::vector<int>{kDummyBoss});
    EXPECT_EQ(requests[0].iStage, 1);
    EXPECT_EQ(requests[0].iLevel, kBossRoom);
    EXPECT_EQ(requests[0].iUseTime, 20);
    EXPECT_EQ(catcher.startFightTime, 0);
    EXPECT_EQ(ear->heard, std::vector<std::string>{"Failed"});

    // Once the countdown has run out, the kill asks for nothing.
    catcher.lastLimitTime = -1;
    Battle().CreateRoomInst()->CheckCatch();
    // The count is still the first kill's single request, while the HUD has been told a second
    // time.
    EXPECT_EQ(sent.Of(msg::E_SVR_MSG_ID_CATCHE_SOLDIER).size(), 1u);
    EXPECT_EQ(ear->heard.size(), 2u);
}

TEST_F(BossCapture, ABossIsNotOfferedWhenCaughtShortOfPowerOrWithoutATimeLimit) {
    SetSoldierRow([](cfg::TSoldier_soldier& row) {
        // Set relative to the player's own power, so the shortfall is exactly 100 whatever that
        // power is.
        row.iPowerThreshold = CBattleGame::SelfFighting() + 100;
    });
    EXPECT_FALSE(catcher.CheckBossCanCatch());
    EXPECT_FALSE(catcher.reachPowerThreshold);
    EXPECT_EQ(catcher.powerThresholdNum, 100);
    EXPECT_FALSE(catcher.currentBoss);
    // A refused boss leaves no condition behind, although its row still names eKillInLimitTime.
    EXPECT_EQ(catcher.catchCondType, ECatchCondType::eNone);
    SetSoldierRow([](cfg::TSoldier_soldier& row) { row.iPowerThreshold = 0; });
    EXPECT_TRUE(catcher.CheckBossCanCatch());
    EXPECT_TRUE(catcher.reachPowerThreshold);

    OfflineAwardModuleProxy::GetModule().GetModuleData().soldiers.push_back({.iID = kDummyBoss});
    EXPECT_FALSE(catcher.CheckBossCanCatch());
    // Cleared again so that the next refusal can come only from the missing time limit.
    OfflineAwardModuleProxy::GetModule().GetModuleData().soldiers.clear();

    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptStage_Level_chapter1.at(kBossRoom - 1).iCatchTime = 0;
    });
    EXPECT_FALSE(catcher.CheckBossCanCatch());
    EXPECT_FALSE(catcher.currentBossCanCatch);

    // Outside a chapter nothing is asked, and the power's verdict stays.
    catcher.reachPowerThreshold = false;
    // The threshold is 0 by now, so comparing powers would turn the flag true. That it stays false
    // shows the check stopped before that.
    Battle().BattleData().SetMode(EBattleModeType::eReward_Chief);
    EXPECT_FALSE(catcher.CheckBossCanCatch());
    EXPECT_FALSE(catcher.reachPowerThreshold);
    Battle().BattleData().SetMode(EBattleModeType::eChapter);
}

TEST(CatchConditions, ParseKnownTypesIgnoringCase) {
    using Map = std::map<ECatchCondType, std::string>;
    // Semicolons part the conditions and a bar parts type from value. An unknown type is dropped
    // without losing the known one before it, and a type with nothing after its bar keeps the bar
    // as its value.
    const std::pair<const char*, Map> cases[] = {
        {"", {}},
        {"eKillInLimitTime|30;bad|1", {{ECatchCondType::eKillInLimitTime, "30"}}},
        {"EKILLINLIMITTIME|", {{ECatchCondType::eKillInLimitTime, "|"}}},
    };
    for (const auto& [text, parsed] : cases) EXPECT_EQ(SoldierCatchMgr::ParseCondi(text), parsed);
}

TEST_F(BossCapture, TheResultPanelHidesTwoSecondsAfterItShows) {
    const Ref<SceneObject> node = SceneObject::Create("CatchResult");
    const Ref<BossCatchResult> panel = node->AddComponent<BossCatchResult>();
    panel->showSelfWithLiHuiID("Caught!");
    // 1.8 s and then 2.2 s bracket the two seconds, with 0.2 s to spare on either side for the
    // length of a frame.
    RunSeconds(1.8f);
    EXPECT_TRUE(node->ActiveSelf());
    RunSeconds(0.4f);
    EXPECT_FALSE(node->ActiveSelf());
    node->Destroy();
}

}  // namespace
