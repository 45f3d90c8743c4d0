/*
 * Drives the battle's event windows through real taps and faked server answers, then checks what
 * the player sees and what the hero gains. A test usually plants a rolled event or a touched body
 * in the battle module, opens the window through App_Panel and lets some frames run before it
 * looks. Server answers are fed in with ProtoController::simuRecvMsg, while SentRequests records
 * what the client asks. The module, the windows and the tables are shared state reached through
 * statics, so the planting has to come before the window opens, and table edits before the awards
 * are read from them.
 */
#include "battle/ui/events/event_windows.h"
#include "assets/resource_manager.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_module.h"
#include "battle/ui/events/event_body.h"
#include "battle/ui/events/event_task_data.h"
#include "battle/ui/events/game_event_response_listener.h"
#include "config/language/language_manager.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/assets/assets.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "net/proto_controller.h"
#include "net/protocol/message_ids.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/client/sent_requests.h"
#include "support/layout_check.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/popups/prop_one_equip.h"
#include "ui/frame/windows/app_panel.h"

namespace {

/// The battle fixture with an event that the server has rolled.
class EventWindows : public BattleTest {
protected:
    // The scene state is set in the constructor, so it is already in force when a derived
    // fixture's constructor opens a window, as BodyWindow's does.
    EventWindows() { App_Panel::SetSceneState(EGameSceneState::eBattle); }

    // Writes the answer straight into the module's data without passing a message, so no window
    // opens by itself. Call it before ShowWindow, which then finds the event's id there.
    static void Roll(int eventId) {
        GameBattle_Module::GetModule().GetModuleData().randEventRsp =
            GameClient::TRequestRandomEventRsp{.iEventID = eventId};
    }
    // Counts the children of the window's "Rows" node without asking whether they are active. The
    // way out counts as a row too, so two bargains give 3.
    static int Rows(PanelType window) {
        return static_cast<int>(Find(window, "Rows")->Children().size());
    }
};

TEST_F(EventWindows, TheDemonOffersItsBargainsAndAWayOut) {
    Roll(101);
    App_Panel::ShowWindow(WindowID_EventNpc);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_EventNpc));
    EXPECT_TRUE(CGameMgr::Paused());
    RunFrames(2);
    EXPECT_EQ(Rows(WindowID_EventNpc), 3);  // two bargains and the walk away
    EXPECT_NEAR(Find(WindowID_EventNpc, "Corner")->LocalPosition().y, 150.9f - 190, 0.01f);
    EXPECT_TRUE(ShowsText("Walk away"));
    Picture::Take().Save("event_demon_720x1280");

    // The way out stands last, after the bargains, so back() finds it however many bargains are
    // left.
    const Ptr<SceneObject> leave = Find(WindowID_EventNpc, "Rows")->Children().back();
    finger.Tap(Ref<SceneObject>(leave));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EventNpc));
    EXPECT_FALSE(CGameMgr::Paused());
    EXPECT_TRUE(GameBattle_Module::GetModule().CanChooseEventOption);  // walking away asks nothing
}

// Each bargain's words, of one line or two, keep clear of its card's rim, in every language on
// each shape of screen.
// A bargain teaches its skill once: met again, the Pedlar offers only what the hero has not taken,
// and with nothing left, only the way out. The answer names a bargain by its place in the row.
TEST_F(EventWindows, ThePedlarDoesNotOfferABargainAlreadyTaken) {
    // Made before the first tap, so that it can hear every choice this test sends.
    SentRequests sent;
    // Reads the captions from the open window in row order, so one comparison checks the wording,
    // the number and the order of the offers.
    const auto offered = [] {
        std::vector<std::string> texts;
        for (const Ptr<SceneObject>& row : Find(WindowID_EventNpc, "Rows")->Children())
            texts.push_back(row->GetComponentInChildren<Text>()->GetText());
        return texts;
    };
    // What three meetings in a row must offer. Each pass takes the front row, so the next list is
    // the same one without its first entry.
    const std::vector<std::vector<std::string>> meetings = {
        {"Give up some health for Keen Eye", "Slow down a little for Sharp Tips", "Walk away"},
        {"Slow down a little for Sharp Tips", "Walk away"},
        {"Walk away"}};
    for (const std::vector<std::string>& expected : meetings) {
        Roll(101);
        App_Panel::ShowWindow(WindowID_EventNpc);
        RunFrames(2);
        ASSERT_EQ(offered(), expected);
        if (expected.size() == 2) Picture::Take().Save("event_demon_one_bargain_left_720x1280");
        // In the first two meetings the front row is a bargain; in the third it is the way out,
        // which closes the window without a request.
        finger.Tap(Ref<SceneObject>(Find(WindowID_EventNpc, "Rows")->Children().front()));
        // The answer comes after the tap, because it settles the choice that is pending. In the
        // third meeting nothing is pending, and the window must still end up closed.
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION,
                                     GameClient::TChooseEventOptionRsp{});
        RunFrames(2);
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EventNpc));
    }
    const auto chosen = sent.Of(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION);
    // Three meetings but two requests, since walking away sends none. The second bargain was
    // tapped as the front row, yet it goes out as 1: the number is its place in the event's full
    // list, not among the rows on show.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].iChooseOption, 0);
    EXPECT_EQ(chosen[1].iChooseOption, 1);
}

TEST_F(EventWindows, TheDemonsBargainsKeepTheirWordsInsideTheirCards) {
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        // Two screen heights times every language in the dictionary. The window is opened anew for
        // each pair, after the language and the size are set, so its texts are built and laid out
        // under them.
        for (const auto& [code, name] : LanguageManager::languagedic()) {
            LanguageManager::Instance().ChangeLanguage(code);
            Roll(101);
            App_Panel::ShowWindow(WindowID_EventNpc);
            RunFrames(3);
            EXPECT_TRUE(LaidOut(ViewOf(WindowID_EventNpc))) << code << " at 720x" << height;
            const Ref<SceneObject> rows = Find(WindowID_EventNpc, "Rows");
            for (const Ptr<SceneObject>& row : rows->Children()) {
                const Rect card = UiRect::Of(Ref<SceneObject>(row))->WorldBounds();
                const Ref<Text> words = row->Require<Text>("Text");
                const std::optional<Rect> letters = LettersOf(*words);
                ASSERT_TRUE(letters) << code;
                // The margins are in the row's own units while the bounds are in world units. At a
                // world scale of 0.5, for example, the 12 units kept clear at the top come to 6 in
                // the world.
                const float unit = row->WorldScale().y;
                EXPECT_GE(card.Max().y - letters->Max().y, 12 * unit)
                    << words->GetText() << " at 720x" << height;
                // The lower margin is 16 units, wider than the 12 at the top; y grows upwards, so
                // the card's y is its lower edge.
                EXPECT_GE(letters->y - card.y, 16 * unit)
                    << words->GetText() << " at 720x" << height;
            }
            if (height == 960 && code == LanguageManager::PT_BR)
                Picture::Take().Save("event_demon_PT_BR_720x960");
            // Closed and given two frames, so that the next pass opens a new window and does not
            // measure this one.
            App_Panel::CloseWindow(WindowID_EventNpc);
            RunFrames(2);
        }
    }
    // The language and the screen size are set through statics, and would otherwise stay at the
    // last values of the loops.
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    Screen::SetSize(720, 1280);
}

TEST_F(EventWindows, AnEventWithoutItsRowClosesAgainAndFreesTheBattle) {
    // Three windows meet an id that has no row in the tables. Each must shut itself within two
    // frames, lift both the battle's pause and the panels' own, and log the error, which is
    // checked on every pass.
    for (const PanelType window : {WindowID_EventNpc, WindowID_EventFire, WindowID_EventTask}) {
        Roll(999);
        App_Panel::ShowWindow(window);
        RunFrames(2);
        EXPECT_FALSE(App_Panel::IsWindowOpened(window)) << window;
        EXPECT_FALSE(CGameMgr::Paused()) << window;
        EXPECT_FALSE(App_Panel::UIPause()) << window;  // the next pause window may open
        ExpectLoggedError("no row for event 999");
    }
}

// The first tap clears CanChooseEventOption and leaves the window open until the answer comes. The
// second tap falls into that gap, and must not change which gift the answer hands out.
TEST_F(EventWindows, TheAngelSendsOnlyTheFirstOfTwoQuickChoices) {
    Roll(1);
    App_Panel::ShowWindow(WindowID_EventFire);
    RunFrames(2);
    Picture::Take().Save("event_angel_720x1280");
    finger.Tap(Find(WindowID_EventFire, "Gift1/Choose"));
    EXPECT_FALSE(GameBattle_Module::GetModule().CanChooseEventOption);
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_EventFire));  // until the server answers
    finger.Tap(Find(WindowID_EventFire, "Gift2/Choose"));
    // Read after both taps and before the answer, so the comparison below covers just what the
    // answer gives.
    const float exp = Hero()->DataEntity->GetCurrentExp();

    // The answer gives the first gift, a skill that closes the window, and not the second's 60
    // experience.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_CHOOSE_EVENT_OPTION,
                                 GameClient::TChooseEventOptionRsp{.iRet = 0});
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EventFire));
    EXPECT_FALSE(CGameMgr::Paused());
    EXPECT_EQ(Hero()->DataEntity->GetCurrentExp(), exp);
}

TEST_F(EventWindows, TheTaskWindowShowsOneRowForEachAnswer) {
    Roll(301);
    App_Panel::ShowWindow(WindowID_EventTask);
    RunFrames(2);
    EXPECT_EQ(Rows(WindowID_EventTask), 1);
    EXPECT_NEAR(Find(WindowID_EventTask, "Corner")->LocalPosition().y, 118.8f, 0.01f);
    // "I will help" reads at the size of the kit's buttons' captions, not as fine print.
    const Ref<Text> answer =
        Find(WindowID_EventTask, "Rows")->Children().front()->GetComponentInChildren<Text>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetText(), "I will help");
    EXPECT_EQ(answer->FontSize(), 34);
    EXPECT_TRUE(ShowsText("Will you drive them off?"));
    Picture::Take().Save("event_task_720x1280");
}

/// A fallen hero's pack in chapter 1: 50 gold, a skill point, 40 experience and three stones.
class BodyWindow : public EventWindows {
protected:
    // The order matters: the tables, the chapter and the touched body are all in place before the
    // window opens, and two frames then let it build its rows.
    BodyWindow() {
        EditTables([](cfg::TAllGameCfg& tables) {
            // Awards are separated by "|" and each reads kind;id;count. "1;1;50" is the 50 gold,
            // "1;16;1" the skill point, "1;100;40" the experience and "2;30101;3" the three
            // stones, which makes four rows.
            for (cfg::TEvent_Body& body : tables.reptEvent_Body)
                if (body.iEventID == 1) body.sAwards = "1;1;50|1;16;1|1;100;40|2;30101;3";
            // The two base values as the rows show them.
            for (const int id : {16, 100}) tables.reptItem.push_back({.iID = id, .iItemType = 1});
        });
        Battle().BattleData().SetChapterStage(1);
        GameBattle_Module::GetModule().TouchingBodyInfo =
            GameClient::TBodyInfo{.iChapter = 101, .iLevel = 1};
        App_Panel::ShowWindow(WindowID_EventBody);
        RunFrames(2);
    }
    // Plays the server's answer to touching the body: 0 agrees and hands over the pack, while 1
    // stands for a refusal.
    static void Reply(int code) {
        ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_TOUCH_BODY,
                                     GameClient::TTouchBodyRsp{.iRet = code});
    }
};

// The refusal comes first, so the gold and experience noted here are still the starting values
// when the second opening is granted.
TEST_F(BodyWindow, ItsAwardsAreTheHerosOnlyWhenTheServerAgrees) {
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_EventBody));
    EXPECT_EQ(Rows(WindowID_EventBody), 4);
    Picture::Take().Save("event_body_720x1280");
    const float gold = Battle().BattleData().GetGold();
    const float exp = Hero()->DataEntity->GetCurrentExp();

    // Refused: the window goes and the pack stays the body's.
    Reply(1);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EventBody));
    EXPECT_FALSE(CGameMgr::Paused());
    // A few frames go by before the checks, so that an award or a skill window arriving late would
    // be noticed too.
    RunFrames(3);
    EXPECT_EQ(Battle().BattleData().GetGold(), gold);
    EXPECT_EQ(Hero()->DataEntity->GetCurrentExp(), exp);
    EXPECT_EQ(GameBattle_Module::GetModule().SkillPoint, 0);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));

    // The body is named again before the window is reopened, just as the fixture does for the
    // first opening.
    GameBattle_Module::GetModule().TouchingBodyInfo =
        GameClient::TBodyInfo{.iChapter = 101, .iLevel = 1};
    App_Panel::ShowWindow(WindowID_EventBody);
    RunFrames(2);
    Reply(0);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EventBody));
    // Gold goes up by exactly the 50 of the first award, and only now that the answer was 0.
    EXPECT_EQ(Battle().BattleData().GetGold(), gold + 50);
    EXPECT_NE(Hero()->DataEntity->GetCurrentExp(), exp);
    EXPECT_TRUE(AwaitWindow(WindowID_ChooseSkill, 2));  // the point is offered at once
}

TEST_F(EventWindows, ABodysAwardOpensTheTipOfItsKindAndOneWithNothingToShowNone) {
    EditTables([](cfg::TAllGameCfg& tables) {
        // Three awards in this order: kind 9, kind 11 with an id that has no row, and 50 gold. The
        // cells below are addressed by these places, 0 to 2.
        for (cfg::TEvent_Body& body : tables.reptEvent_Body)
            if (body.iEventID == 1) body.sAwards = "9;5;1|11;999999;1|1;1;50";
    });
    Battle().BattleData().SetChapterStage(1);
    GameBattle_Module::GetModule().TouchingBodyInfo =
        GameClient::TBodyInfo{.iChapter = 101, .iLevel = 1};
    App_Panel::ShowWindow(WindowID_EventBody);
    RunFrames(2);
    std::vector<Ref<PropOneEquip>> cells;
    // Inactive rows are passed over, so the count of 3 is of awards on show.
    for (const Ptr<SceneObject>& row : Find(WindowID_EventBody, "Rows")->Children())
        if (row->ActiveSelf()) cells.push_back(row->GetComponentInChildren<PropOneEquip>());
    ASSERT_EQ(cells.size(), 3u);
    // A kind that the pack does not know, and a buff without its row.
    for (size_t i : {0u, 1u}) {
        finger.Tap(cells[i]->Node());
        RunFrames(2);
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_ItemTip)) << i;
    }
    // The gold cell is the counter-check: the same tap does open a tip here, so the two silent
    // cells above were not merely missed by the finger.
    finger.Tap(cells[2]->Node());
    EXPECT_TRUE(AwaitWindow(WindowID_ItemTip, 1));
}

/// The task of the shepherd, done, as the server confirms it at the settlement.
class TaskFinish : public EventWindows {
protected:
    TaskFinish() {
        // Leaves one task in the module's list and marks the awards as those for finishing. This
        // is set before the test's body, so it stands when the finish window opens.
        GameBattle_Module& module = GameBattle_Module::GetModule();
        module.EventTaskData = {{.ID = 401, .iTaskState = 2}};
        module.TaskAwardType = GameBattle_Module::EventTaskAwardType::Finish;
    }
};

TEST_F(TaskFinish, TakingTheTaskGivesItsExperienceAndOffersItsSkillPointOnce) {
    EditTables([](cfg::TAllGameCfg& tables) {
        // Accepting the task now gives 20 experience and one skill point, in the same
        // kind;id;count form as a body's awards.
        for (cfg::TEvent_Custom_Task& event : tables.reptEvent_Custom_Task)
            if (event.iEventID == 301) event.sAcceptAwards = "1;100;20|1;16;1";
    });
    GameBattle_Module& module = GameBattle_Module::GetModule();
    // Apply is given no event, just a place, so the event has to be named in the module first. The
    // flag is lowered so that the check below proves that Apply raised it.
    module.CurEventID = 301;
    module.CanFinishTask = false;
    const float exp = Hero()->DataEntity->GetCurrentExp();
    // The place is the middle of a 720x1280 screen: 720 / 2 = 360 and 1280 / 2 = 640.
    EventTaskData::Instance().Apply({360, 640, 0});
    EXPECT_NE(Hero()->DataEntity->GetCurrentExp(), exp);
    EXPECT_TRUE(module.CanFinishTask);
    ASSERT_TRUE(AwaitWindow(WindowID_ChooseSkill, 2));
    // Closing the window and running on would bring it up again if the point were still waiting to
    // be offered.
    App_Panel::CloseWindow(WindowID_ChooseSkill);
    RunFrames(3);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_ChooseSkill));  // one point, one choice
}

TEST_F(TaskFinish, ItsAwardsComeInOneByOneAndClosingLeadsToTheSettlement) {
    const float gold = Battle().BattleData().GetGold();
    App_Panel::ShowWindow(WindowID_EventTaskFinish);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_EventTaskFinish));
    // The gold is already credited when the window opens, before a single frame has run; the cells
    // that come in later merely show it.
    EXPECT_EQ(Battle().BattleData().GetGold(), gold + 100);
    EXPECT_TRUE(CGameMgr::Paused());
    const auto panel =
        ViewOf(WindowID_EventTaskFinish)->GetComponentInChildren<EventTaskFinish_Panel>();
    // 0.2 s, then each of the two headers grows for 0.15 s and waits 0.15 s.
    RunSeconds(0.75f);
    // The headers end at 0.2 + 2 * (0.15 + 0.15) = 0.8 s. At 0.75 s there is no cell yet, and at
    // 0.85 s the first is in. All this runs while the battle is paused.
    EXPECT_EQ(panel->CellCount(), 0);
    RunSeconds(0.1f);
    EXPECT_EQ(panel->CellCount(), 1);
    // The gold's 0.12 s, and 0.2 s more before the prompt.
    RunSeconds(0.22f);
    // The prompt is due at 0.8 + 0.12 + 0.2 = 1.12 s: still missing at 1.07 s, there at 1.17 s.
    EXPECT_FALSE(ShowsText("Tap to close"));
    RunSeconds(0.1f);
    EXPECT_TRUE(ShowsText("Tap to close"));
    Picture::Take().Save("event_task_finish_720x1280");
    // The quest's words, then the band that names the awards, then the awards.
    const auto top = [&](const char* part) {
        return UiRect::Of(panel->Node()->Require(part))->WorldBounds().Max().y;
    };
    const auto bottom = [&](const char* part) {
        return UiRect::Of(panel->Node()->Require(part))->WorldBounds().Min().y;
    };
    // World y grows upwards, so a part stands above another when its bottom is no lower than the
    // other's top. Touching edges are allowed.
    EXPECT_GE(bottom("Text_Content"), top("getparents"));
    EXPECT_GE(bottom("getparents"), top("viewpoint/Content"));

    // The prompt itself closes it, as a tap anywhere around the board does.
    const Rect prompt = UiRect::Of(panel->Node()->Require("Text_Close"))->WorldBounds();
    // Bounds are in world space and the finger taps in screen space, hence the conversion.
    finger.TapAt(Canvas::WorldToScreen(prompt.Center()));
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EventTaskFinish));
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_GameOver));
}

TEST_F(TaskFinish, ItsTitleJoinsItsTwoWordsInTheLanguagesOrder) {
    App_Panel::ShowWindow(WindowID_EventTaskFinish);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_EventTaskFinish));
    EXPECT_TRUE(ShowsText("Complete Side Quest"));
    App_Panel::CloseWindow(WindowID_EventTaskFinish);
    // The row is a pattern with two places. It first gives "Complete Side Quest", so {0} is
    // "Complete" and {1} is "Side Quest"; turned round to "{1} {0}" it must give "Side Quest
    // Complete". The window is closed before the edit and opened after it, so the title is
    // composed afresh.
    EditTables([](cfg::TAllGameCfg& tables) {
        for (cfg::TCommonText& row : tables.reptCommonText)
            if (row.iID == 1900090) row.sEN_Notes = "{1} {0}";
    });
    App_Panel::ShowWindow(WindowID_EventTaskFinish);
    EXPECT_TRUE(ShowsText("Side Quest Complete"));
}

TEST_F(EventWindows, TouchingAnEventAsksTheServerAndItGoesOnceAnswered) {
    const Ptr<SceneObject> source =
        ResourceManager::Load<SceneObject>("Resource/goods/9008.prefab");
    ASSERT_TRUE(source);
    // Placed 3 units away from the hero, so that it can arm before anything touches it.
    const Ref<SceneObject> demon = source->Instantiate(Vec3{0, 0, 3}, Quat());
    const Ref<GameEvent_Panel> event = demon->GetComponent<GameEvent_Panel>();
    RunSeconds(0.7f);  // armed
    Picture::Take().Save("event_demon_object_720x1280");
    // Puts the hero on the object's own spot, which counts as the touch; the frames that follow
    // let it be noticed and the request be answered.
    Hero()->SetPosition({0, 0, 3});
    RunFrames(3);
    // The fixture has no account, so the server refuses: the event ends and opens nothing.
    EXPECT_EQ(GameBattle_Module::GetModule().GetModuleData().EventWindowID, WindowID_EventNpc);
    EXPECT_TRUE(event->Taken());
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_EventNpc));
    RunSeconds(1.2f);
    // The reference turns false once its object is destroyed, which is how the test sees that the
    // event has gone.
    EXPECT_FALSE(demon);

    // An answer opens the window that the event named.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_REQUEST_RANDOM_EVENT,
                                 GameClient::TRequestRandomEventRsp{.iEventID = 101});
    EXPECT_TRUE(App_Panel::IsWindowOpened(WindowID_EventNpc));
}

// Each kind of event object asks the server to roll an event of its own kind.
TEST_F(EventWindows, EachEventObjectAsksForItsOwnKindOfEvent) {
    SentRequests sent;
    // Pairs the number of each object's prefab with the kind that its request must carry.
    const std::vector<std::pair<int, int>> kinds = {{9003, EN_EVENT_TYPE_ANGEL},
                                                    {9008, EN_EVENT_TYPE_DEMON},
                                                    {9009, EN_EVENT_TYPE_TURN},
                                                    {10001, EN_EVENT_TYPE_TASK}};
    for (const auto& [goods, kind] : kinds) {
        const Ptr<SceneObject> source =
            ResourceManager::Load<SceneObject>("Resource/goods/" + std::to_string(goods));
        ASSERT_TRUE(source) << goods;
        const Ref<SceneObject> event = source->Instantiate(Vec3{0, 0, 3}, Quat());
        RunSeconds(0.7f);  // armed
        Hero()->SetPosition({0, 0, 3});
        RunFrames(3);
        // The hero steps back to the far side before the next object appears at the same spot;
        // otherwise that one would be touched from its first frame.
        Hero()->SetPosition({0, 0, -3});
        // The object may have ended by itself after the touch, so it is destroyed only if it still
        // exists.
        if (event) event->DestroyNow();
        RunFrames();
    }
    const auto asked = sent.Of(msg::E_SVR_MSG_ID_REQUEST_RANDOM_EVENT);
    // Exactly one request per object. The loop below relies on this, because it matches requests
    // to kinds by position.
    ASSERT_EQ(asked.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(asked[i].eEventType, kinds[i].second) << kinds[i].first;
}

TEST_F(EventWindows, AResponseListenerHandsOnEachPointerEventWithItsObject) {
    const Ref<SceneObject> card = assets::Load<SceneObject>("uipanel/Event/option")
                                      ->Instantiate(CGameMgr::ObjNode().m_FrontEvent());
    const Ref<GameEventResponseListener> listener = GameEventResponseListener::Get(card);
    EXPECT_EQ(GameEventResponseListener::Get(card), listener);  // one to an object
    std::vector<std::string> heard;
    // Builds a callback that notes its word only when it is handed the tapped card, so an event
    // passed on with a wrong object would leave a gap in the list. The list is held by reference,
    // so the callbacks are good only while this test's body runs.
    const auto note = [&heard, card](const char* what) {
        return GameEventResponseListener::Callback::Unowned(
            [&heard, card, what](const Ref<SceneObject>& object) {
                if (object == card) heard.emplace_back(what);
            });
    };
    listener->onDown = note("down");
    listener->onUp = note("up");
    listener->onClick = note("click");
    finger.Tap(card);
    // Comparing the whole list checks the order as well as the count: one press, one release and
    // then one click for a single tap.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
