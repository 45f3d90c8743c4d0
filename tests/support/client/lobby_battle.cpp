/*
 * Plays a battle from the lobby and back through the screen alone, by taps and a dragged joystick.
 * Each wait polls a condition and answers whatever windows the battle opens meanwhile, since they
 * would otherwise hold it up. `FightUntil` watches the monsters' health to choose between standing
 * and walking, and `Steer` turns that choice into a drag. Taps go through `finger` and the
 * joystick through `stick`, whose press lasts from one frame to the next until `Steer` is given no
 * way to go.
 */
#include "support/client/lobby_battle.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/ui/joystick/scroll_ball.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kFramesPerSecond = 30;

/// The button that answers each window that a battle may open on the way.
struct Answer {
    PanelType id;
    const char* button;
};

// The order counts: the first open window whose button can be tapped gets the tap. The settlement
// is listed twice because either of its two buttons may be the one that shows.
constexpr Answer kAnswers[] = {
    {WindowID_ChooseSkill, "Reel1/Button"},     {WindowID_LevelUp, "Tap/child/Button_Close"},
    {WindowID_PopWindow, "Button_Sure"},        {WindowID_GameOver, "Tap/child/Button_Close"},
    {WindowID_GameOver, "Button_Close"},        {WindowID_HarvestWindow, "btn_ok"},
    {WindowID_FunctionUnLock, "btnEventClose"}, {WindowID_BossDialog, "BtnDialog"},
};

/// The windows of a room's events, answered by their first answer a player could tap.
constexpr PanelType kRoomEvents[] = {WindowID_EventNpc,      WindowID_EventTask,
                                     WindowID_EventBody,     WindowID_EventFire,
                                     WindowID_GameTurnTable, WindowID_EventTaskFinish};

}  // namespace

CGameBattleMgr& LobbyBattleTest::Battle() {
    return CGameBattleMgr::Instance();
}

void LobbyBattleTest::StartFromLobby() {
    TapWhenFree(WindowID_Main, "TabbarDown/ToggleBattle");
    RunFrames(30);
    TapWhenFree(WindowID_Main, "Button_Start");
    EXPECT_TRUE(RunUntil(
        [&] {
            AnswerBattleWindows();
            return App_Panel::SceneState() == EGameSceneState::eBattle &&
                   App_Panel::IsWindowOpened(WindowID_Battle) && Battle().IsRunning() &&
                   Battle().EntSelf();
        },
        30))
        << "no battle: " << OpenWindows();
}

// Each poll tests `done` before anything else, then answers windows, reads the monsters' health
// and steers. The stick is let go at the end, whether `done` was reached or the time ran out.
bool LobbyBattleTest::FightUntil(const std::function<bool()>& done, float seconds,
                                 const std::function<void(int64_t, bool)>& hit) {
    std::vector<std::pair<Ref<CEntityMonster>, int64_t>> health;
    int quiet = 0;  // frames since the last hit
    const auto watch = [&] {
        ++quiet;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetEntities()) {
            const Ref<CEntityMonster> monster = entity.As<CEntityMonster>();
            if (!monster) continue;
            const auto seen =
                std::ranges::find(health, monster, &decltype(health)::value_type::first);
            const int64_t now = monster->DataEntity->GetCurHP();
            // The first sight of a monster only records its health; hits are measured from there.
            if (seen == health.end()) {
                health.emplace_back(monster, now);
            } else if (now < seen->second) {
                // Only a new low counts as a hit. From 100 to 60 reports 40; after healing to 80,
                // a drop to 70 reports nothing.
                if (hit) hit(seen->second - now, now <= 0);
                seen->second = now;
                quiet = 0;
            }
        }
    };
    // The way from the hero to its goal, or nothing to stand still. An open door comes before any
    // monster.
    const auto heading = [&]() -> std::optional<Vec3> {
        const Ref<CEntityHero> hero = Battle().EntSelf();
        const Ptr<CreateRoomBase>& room = Battle().CreateRoomInst();
        if (!hero || !room || AnyBattleWindow()) return std::nullopt;
        if (const auto door = DoorPosition()) return *door - hero->Position();
        // The hero stands while its hits land, and goes looking for a monster only after three
        // seconds without one.
        if (quiet < kFramesPerSecond * 3) return std::nullopt;
        std::optional<Vec3> nearest;
        for (const auto& [monster, left] : health) {
            if (left <= 0 || !monster || !monster->Node()->ActiveInHierarchy()) continue;
            const Vec3 way = monster->Position() - hero->Position();
            if (!nearest || way.Length() < nearest->Length()) nearest = way;
        }
        // Ends the walk after about a second, so the hero stands for another three before it walks
        // again: quiet frames 90 to 120 walk, and the next one starts the count anew.
        if (quiet > kFramesPerSecond * 4) quiet = 0;
        return nearest;
    };
    const bool reached = RunUntil(
        [&] {
            if (done()) return true;
            AnswerBattleWindows();
            watch();
            Steer(heading());
            return false;
        },
        seconds);
    Steer(std::nullopt);
    return reached;
}

bool LobbyBattleTest::GoHome() {
    // Lets go of a joystick still held from a fight before the pause button is tapped.
    Steer(std::nullopt);
    TapWhenFree(WindowID_Battle, "Button_Pause");
    EXPECT_TRUE(AwaitWindow(WindowID_Pause));
    TapWhenFree(WindowID_Pause, "Buttons/Home");
    const bool home = RunUntil(
        [&] {
            AnswerBattleWindows();
            return App_Panel::SceneState() != EGameSceneState::eBattle &&
                   App_Panel::IsWindowOpened(WindowID_Main) &&
                   !App_Panel::IsWindowOpened(WindowID_GameOver);
        },
        60);
    EXPECT_TRUE(home) << "not back in the lobby: " << OpenWindows();
    RunFrames(30);
    return home;
}

std::string LobbyBattleTest::OpenWindows() {
    std::string open;
    // The `try` is inside the loop, so an id that no window has is skipped and the scan goes on.
    for (int id = 1; id <= 120; ++id) {
        try {
            if (App_Panel::IsWindowOpened(static_cast<PanelType>(id)))
                open += std::to_string(id) + " ";
        } catch (const std::out_of_range&) {
        }
    }
    return open;
}

std::optional<Vec3> LobbyBattleTest::DoorPosition() {
    const Ptr<CreateRoomBase>& room = Battle().CreateRoomInst();
    if (!room || !room->IsDoorOpen() || !room->roomCtrl()) return std::nullopt;
    const Ref<CreateRoomGateCtrl> gate =
        room->roomCtrl()->Node()->GetComponentInChildren<CreateRoomGateCtrl>();
    // A room without a gate gives its own position instead.
    return gate ? gate->Node()->Position() : room->roomCtrl()->Node()->Position();
}

void LobbyBattleTest::Steer(std::optional<Vec3> way) {
    const Ref<SceneObject>& joy = Battle().GetMoveJoy();
    const Ref<ScrollBall> ball = joy ? joy->GetComponentInChildren<ScrollBall>() : nullptr;
    // Also lets go within 0.2 of the goal. Forgetting the centre makes the next way start with a
    // new press.
    if (!way || way->Length() < 0.2f || !ball || !stick.CanTap(ball)) {
        if (stickCentre) stick.Release();
        stickCentre.reset();
        return;
    }
    // Only the direction matters, as the drag is 70 long at any distance: a way of (3, 0, 0) gives
    // (70, 0). The world's z becomes the screen's y.
    const Vec2 screen = Vec2{way->x, way->z / ScrollBall::kDepthStretch}.Normalized() * 70;
    if (!stickCentre) {
        const UiRect* area = UiRect::Find(*ball->Node());
        stickCentre = Canvas::WorldToScreen(area ? area->WorldBounds().Center()
                                                 : ball->Node()->Position().XY());
        // This call only presses; the drag starts with the next one and is measured from this same
        // centre, even if the ball moves along.
        stick.PressAt(*stickCentre);
        return;
    }
    stick.MoveTo(*stickCentre + screen);
}

bool LobbyBattleTest::AnyBattleWindow() {
    for (const Answer& answer : kAnswers)
        if (App_Panel::IsWindowOpened(answer.id)) return true;
    for (const PanelType id : kRoomEvents)
        if (App_Panel::IsWindowOpened(id)) return true;
    // Pause holds the hero still like the others, but is in neither list, so `AnswerBattleWindows`
    // leaves it to `GoHome`.
    return App_Panel::IsWindowOpened(WindowID_Pause);
}

Ref<SceneObject> LobbyBattleTest::Seek(PanelType id, std::string_view path) {
    // `Find` throws both for a closed window and for a missing object. Either is normal while
    // polling, so both become an empty result.
    try {
        return Find(id, path);
    } catch (const std::runtime_error&) {
        return {};
    }
}

void LobbyBattleTest::TapWhenFree(PanelType id, std::string_view path) {
    EXPECT_TRUE(RunUntil(
        [&] {
            AnswerBattleWindows();
            const Ref<SceneObject> target = Seek(id, path);
            return target && finger.CanTap(target);
        },
        10))
        << path;
    // Looked up anew, so an object that never appeared throws here and ends the test.
    finger.Tap(Find(id, path));
}

// Taps at most once a call, since a tap may change what is open. Callers repeat it on each poll.
void LobbyBattleTest::AnswerBattleWindows() {
    for (const PanelType id : kRoomEvents) {
        if (!App_Panel::IsWindowOpened(id)) continue;
        std::vector<Ref<SceneObject>> answers;
        for (std::deque<Ref<SceneObject>> level{ViewOf(id)}; !level.empty(); level.pop_front()) {
            const Ref<SceneObject>& object = level.front();
            // Skips everything beneath a hidden object too, as its children are not queued.
            if (!object->ActiveInHierarchy()) continue;
            if ((object->GetComponent<ClickHandler>() || object->GetComponent<PressHandler>()) &&
                finger.CanTap(object))
                answers.push_back(object);
            level.insert(level.end(), object->Children().begin(), object->Children().end());
        }
        // Puts closing buttons and dimmed backgrounds last and keeps the order otherwise, so an
        // event is answered rather than dismissed. Of Dim, Option1 and BtnClose, Option1 is
        // tapped.
        std::ranges::stable_partition(answers, [](const Ref<SceneObject>& answer) {
            return answer->Name().find("Close") == std::string::npos &&
                   answer->Name().find("Dim") == std::string::npos;
        });
        if (!answers.empty()) finger.Tap(answers.front());
        // An open event ends the call even with nothing to tap yet, so the windows below wait for
        // it.
        return;
    }
    for (const Answer& answer : kAnswers) {
        if (!App_Panel::IsWindowOpened(answer.id)) continue;
        const Ref<SceneObject> button = Seek(answer.id, answer.button);
        if (button && finger.CanTap(button)) {
            finger.Tap(button);
            return;
        }
    }
    // The settlement also closes at a touch anywhere once its rewards are in.
    if (App_Panel::IsWindowOpened(WindowID_GameOver)) finger.TapAt({Screen::Width() / 2.f, 20});
}
