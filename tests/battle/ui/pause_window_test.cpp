/*
 * Opens the pause window over a running battle and checks what it lists, what its buttons do and
 * what stands still behind it. Each test first puts skills, drops, a fight's start time or toasts
 * into the battle's shared objects, then opens the window through App_Panel and lets time run,
 * since the icons come in one by one. Opening pauses the game and closing resumes it, so the two
 * calls are paired. Screen size, language and toasts outlive a window, so the tests that change
 * them put them back at the end.
 */
#include "battle/entity/entity_hero.h"
#include "battle/session/boss/soldier_catch_mgr.h"
#include "battle/session/game_battle_data.h"
#include "battle/ui/pause/game_pause.h"
#include "config/cdt_mgr.h"
#include "config/facades/skill_tables.h"
#include "config/language/language_manager.h"
#include "config/schema/skill.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/time_util.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/battle_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"

namespace {

/// Counts the notices that the HUD would hear.
class GameOverEar final : public KoMvc::QEMode::QelControlBase {
public:
    // Hears this one notice, which is sent when the player confirms going home, so `heard` stays 0
    // through Continue and through the first tap on Home.
    Names GetNotifyStr() const override { return {"BATTLE_GAMEOVER"}; }
    void Notify(const Notification&) override { ++heard; }
    int heard = 0;
};

class PauseWindow : public BattleTest {
protected:
    // The scene state is set by hand here, before any test opens the pause window.
    PauseWindow() { App_Panel::SetSceneState(EGameSceneState::eBattle); }

    // Looked up anew at each call, so the window must be open when this is asked for.
    static Ref<GamePause_Panel> Panel() {
        return ViewOf(WindowID_Pause)->GetComponentInChildren<GamePause_Panel>();
    }
    // `section` is "Learned" for the skills or "Found" for the drops; each has a scroll list of
    // its own.
    static Ref<SceneObject> Content(const char* section) {
        return ViewOf(WindowID_Pause)
            ->Require(std::string("offset/") + section + "/Scroll/Viewport/Content");
    }
    /// Skills that the window can show, as many as asked.
    static std::vector<int> ShownSkills(size_t count) {
        // Comes back shorter than `count` if the table has too few rows that fit, so a test that
        // relies on the number checks it first.
        std::vector<int> ids;
        for (const auto& row : CDTMgr::Instance().DT_Skill_Skill.GetAllItems())
            // Skills of attributes only, which any hero may hold.
            if (row->iShowUI > 0 && row->iSkillIcon != 0 && row->sEffects.empty() &&
                ids.size() < count)
                ids.push_back(row->iSkillID);
        return ids;
    }
};

TEST_F(PauseWindow, PlacesTheLearnedSkillsFiveARowOneAfterAnother) {
    const std::vector<int> skills = ShownSkills(7);
    ASSERT_EQ(skills.size(), 7u);
    for (const int id : skills) Hero()->AddSkill(id);
    App_Panel::ShowWindow(WindowID_Pause);
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_Pause));
    EXPECT_TRUE(CGameMgr::Paused());

    const Ref<SceneObject> content = Content("Learned");
    // Seven skills at five a row need two rows, and the list has its full height at once, before
    // the icons have come in.
    EXPECT_EQ(UiRect::Of(content)->Height(), 230);
    RunSeconds(0.35f);
    EXPECT_LT(content->ChildCount(), 7);  // 0.1 s apart
    RunSeconds(1);
    ASSERT_EQ(content->ChildCount(), 7);
    // Columns and rows are both 110 apart, with the middle column at x = 0. Index 6 is the second
    // of the second row: x = (6 % 5 - 2) * 110 = -110, y = 50 - 110 = -60.
    const Vec2 expected[] = {{-220, 50}, {-110, 50},  {0, 50},    {110, 50},
                             {220, 50},  {-220, -60}, {-110, -60}};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(UiRect::Of(content->Child(k))->AnchoredPosition(), expected[k]) << k;

    // Closed before all are placed, and opened again: each shows once.
    App_Panel::CloseWindow(WindowID_Pause);
    App_Panel::ShowWindow(WindowID_Pause);
    // At 0.1 s an icon, the window closes here with the placing half done. What is left of that
    // round must not add to the next one.
    RunSeconds(0.25f);
    App_Panel::CloseWindow(WindowID_Pause);
    App_Panel::ShowWindow(WindowID_Pause);
    RunSeconds(1.5f);
    // Counts the children that are switched on, not ChildCount, so an icon that is kept but hidden
    // does not matter, while one shown twice does.
    int shown = 0;
    for (const auto& child : Content("Learned")->Children()) shown += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 7);
    App_Panel::CloseWindow(WindowID_Pause);
    EXPECT_FALSE(CGameMgr::Paused());
}

TEST_F(PauseWindow, ShowsEachPieceFoundAndEachItemOnceWithItsCount) {
    GameBattleData& data = Battle().BattleData();
    // Pieces are listed one by one, even two with the same id.
    data.DropEquipsServer = {{.id = 1010101}, {.id = 1010101}};
    // Items are merged by id: 202 comes as 2 and 3 and reads 5. Of the four ids here, two get an
    // entry and the others are left out.
    data.DropItemsServer = {{.id = 202, .count = 2},
                            {.id = 1, .count = 500},
                            {.id = 202, .count = 3},
                            {.id = 5, .count = 1},
                            {.id = 30101, .count = 1}};
    App_Panel::ShowWindow(WindowID_Pause);
    const Ref<GamePause_Panel> panel = Panel();
    EXPECT_EQ(panel->Equips().size(), 2u);
    ASSERT_EQ(panel->Items().size(), 2u);
    EXPECT_EQ(panel->Items().at(202).mNum, 5);
    RunSeconds(1);
    // Two pieces and two kinds of item share the one list.
    EXPECT_EQ(Content("Found")->ChildCount(), 4);
    EXPECT_TRUE(ShowsText("5"));
    App_Panel::CloseWindow(WindowID_Pause);
}

TEST_F(PauseWindow, ContinueGoesOnAndHomeAsksThenEndsTheBattle) {
    const Ptr<GameOverEar> ear = New<GameOverEar>();
    // The name has to be set before the control is registered, as it is removed by that name at
    // the end.
    ear->SetControlerName("GameOverEar");
    CUIFrame::CreateControl(ear);

    App_Panel::ShowWindow(WindowID_Pause);
    const bool sound = SoundManager::Instance().GetSound();
    finger.Tap("Buttons/Sound");
    EXPECT_NE(SoundManager::Instance().GetSound(), sound);
    // The second tap turns the sound back to what it was.
    finger.Tap("Buttons/Sound");
    finger.Tap("Buttons/Continue");
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_Pause));
    EXPECT_FALSE(CGameMgr::Paused());
    EXPECT_EQ(ear->heard, 0);

    App_Panel::ShowWindow(WindowID_Pause);
    finger.Tap("Buttons/Home");
    ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_PopWindow));
    // Home by itself ends nothing; the notice goes out once the question is answered with
    // Button_Sure.
    EXPECT_EQ(ear->heard, 0);
    finger.Tap(Find(WindowID_PopWindow, "Button_Sure"));
    EXPECT_EQ(ear->heard, 1);
    EXPECT_FALSE(Battle().BattleData().IsWinTheGame);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_Pause));
    CUIFrame::DeleteControl("GameOverEar");
}

TEST_F(PauseWindow, TheBossFightsClockLeavesOutThePause) {
    SoldierCatchMgr& capture = SoldierCatchMgr::Instance();
    // No fight running: the pause has nothing to move.
    App_Panel::ShowWindow(WindowID_Pause);
    RunSeconds(3);
    App_Panel::CloseWindow(WindowID_Pause);
    // Zero means that no fight runs. Were the pause's three seconds added to it, it would read as
    // a start time.
    EXPECT_EQ(capture.startFightTime, 0);

    // A fight ten seconds old. The pause moves its start forward by its own length, so after 4 s
    // the start is 6 s before the moment of pausing and the fight's age is still 10 s.
    const int64_t start = TimeUtil::GetLocationTimeStamp() - 10;
    capture.startFightTime = start;
    App_Panel::ShowWindow(WindowID_Pause);
    const int64_t paused = TimeUtil::GetLocationTimeStamp();
    RunSeconds(4);
    App_Panel::CloseWindow(WindowID_Pause);
    // The move is measured against the clock's own readings, and the next line makes sure that it
    // is at least the 4 s that were run.
    EXPECT_EQ(capture.startFightTime, start + (TimeUtil::GetLocationTimeStamp() - paused));
    EXPECT_GE(capture.startFightTime, start + 4);
    // Closed again without a pause in between, it stays.
    const int64_t moved = capture.startFightTime;
    capture.setFightPause(false);
    EXPECT_EQ(capture.startFightTime, moved);
}

TEST_F(PauseWindow, FitsATallAndAShortScreen) {
    for (const int id : ShownSkills(7)) Hero()->AddSkill(id);
    // With the seven skills above, both lists have something in them when the board is measured.
    Battle().BattleData().DropEquipsServer = {{.id = 1010101}, {.id = 1020101}};
    Battle().BattleData().DropItemsServer = {{.id = 202, .count = 2}, {.id = 30101, .count = 6}};
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        App_Panel::ShowWindow(WindowID_Pause);
        RunSeconds(2);
        Picture::Take().Save(fmt::format("battle_pause_720x{}", height));
        // Corner 0 is the lower left and corner 2 the upper right, so these two bound the whole
        // board.
        const auto corners = UiRect::Of(ViewOf(WindowID_Pause)->Require("offset"))->WorldCorners();
        EXPECT_GE(corners[0].y, 0) << height;
        EXPECT_LE(corners[2].y, static_cast<float>(height)) << height;
        EXPECT_GE(corners[0].x, 0) << height;
        EXPECT_LE(corners[2].x, 720) << height;
        App_Panel::CloseWindow(WindowID_Pause);
        RunFrames(2);
    }
    Screen::SetSize(720, 1280);
}

// The pause ends the toast on screen, and a skill's toast that waited behind it waits on unseen
// while the pause window is up, so that it lies over neither the board nor any of its words, and
// shows as the battle goes on; one asked for while the window is up shows.
TEST_F(PauseWindow, AToastShownBeforeThePauseLiesOverNoneOfIt) {
    // Set before the window opens, so that its words are laid out in Portuguese.
    LanguageManager::Instance().ChangeLanguage(LanguageManager::PT_BR);
    Battle().BattleData().DropEquipsServer = {{.id = 1010101}};
    Battle().BattleData().DropItemsServer = {{.id = 30101, .count = 5}};
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        CGameMgr::MeasureScreen();
        const std::string at = fmt::format(" at 720x{}", height);
        FloatTipsManager::Instance().Show("Nova habilidade");
        FloatTipsManager::Instance().Show("Pontas Afiadas", "Ataque +25%");
        RunSeconds(0.5f);
        // Without a toast on screen before the pause, the overlap check below would prove nothing.
        ASSERT_TRUE(ShowsText("Nova habilidade")) << at;
        App_Panel::ShowWindow(WindowID_Pause);
        RunSeconds(1.5f);
        Picture::Take().Save(fmt::format("battle_pause_after_toast_720x{}", height));
        // The toast's pill and its words, as far as they are drawn.
        std::vector<Rect> toast;
        // The words are measured apart from the pill, since letters can reach past its edge. A
        // hidden pill is skipped, so the list may well stay empty, and the check then passes.
        for (const Ref<FloatTipsCtrl>& tip :
             CGameMgr::ObjNode().m_FrontTopMost()->GetComponentsInChildren<FloatTipsCtrl>()) {
            const Ref<SceneObject> pill = tip->Node()->Require("Image_BG");
            if (!pill->ActiveInHierarchy()) continue;
            toast.push_back(UiRect::Of(pill)->WorldBounds());
            for (const Ref<Text>& text : pill->GetComponentsInChildren<Text>())
                if (const std::optional<Rect> drawn = LettersOf(*text)) toast.push_back(*drawn);
        }
        // The board and every word on it.
        const Ref<SceneObject> view = ViewOf(WindowID_Pause);
        std::vector<Rect> window{UiRect::Of(view->Require("offset"))->WorldBounds()};
        for (const Ref<Text>& text : view->GetComponentsInChildren<Text>())
            if (text->Node()->ActiveInHierarchy())
                if (const std::optional<Rect> drawn = LettersOf(*text)) window.push_back(*drawn);
        // The board is one entry and the rest are its words; this guards against comparing the
        // toast with an almost empty list.
        ASSERT_GT(window.size(), 5u) << at;
        for (const Rect& part : window)
            for (const Rect& over : toast)
                EXPECT_FALSE(over.Overlaps(part))
                    << at << ": " << over.x << "," << over.y << " over " << part.x << "," << part.y;
        App_Panel::CloseWindow(WindowID_Pause);
        RunFrames(2);
        EXPECT_TRUE(ShowsText("Pontas Afiadas")) << at;
        // Waits until the toast is gone, so that the next height starts with none on screen.
        EXPECT_TRUE(RunUntil([] { return !ShowsText("Pontas Afiadas"); }, 4)) << at;
    }
    App_Panel::ShowWindow(WindowID_Pause);
    FloatTipsManager::Instance().Show("Som desligado");
    RunFrames(2);
    EXPECT_TRUE(ShowsText("Som desligado"));
    App_Panel::CloseWindow(WindowID_Pause);
    FloatTipsManager::Instance().Clear();
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    Screen::SetSize(720, 1280);
    CGameMgr::MeasureScreen();
}

}  // namespace
