#include "assets/resource_manager.h"
#include "base/format.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/camera_manager.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/room_info.h"
#include "battle/ui/joystick/scroll_ball.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "support/client/battle_test.h"
#include "support/client/client_test.h"
#include "support/picture.h"

namespace {

class Joystick : public ClientTest {
protected:
    explicit Joystick(bool listen = true) {
        const Ptr<SceneObject> source =
            ResourceManager::LoadAsset<SceneObject>("Resource/OperationUI/role_move_koy.prefab");
        stick = source->Instantiate(CGameMgr::ObjNode().m_Joy())->GetComponent<ScrollBall>();
        RunFrames();
        if (listen)
            ScrollBall::On_JoyTouchEnd() += {stick, [this](JoyData data) { ends.push_back(data); }};
    }
    // A stick still held ends its touch as it goes, which must find the list of ends alive.
    ~Joystick() override {
        if (stick) stick->Node()->SetActive(false);
    }

    /// A pointer at an offset from the middle of the screen, in design units.
    static PointerEvent At(Vec2 offset, int id = 0) {
        PointerEvent event;
        event.id = id;
        event.position = Canvas::WorldToScreen(offset);
        return event;
    }

    /// Presses at `from` and drags to `to`.
    void Drag(Vec2 from, Vec2 to, int id = 0) {
        stick->OnPointerDown(At(from, id));
        stick->OnDrag(At(to, id));
    }

    Ref<ScrollBall> stick;
    std::vector<JoyData> ends;
};

TEST_F(Joystick, TurnsADragIntoACompassAngle) {
    struct Case {
        Vec2 drag;
        float angle;
    };
    for (const Case& c :
         {Case{{0, 50}, 0}, Case{{50, 0}, 90}, Case{{0, -50}, 180}, Case{{-50, 0}, 270}}) {
        Drag({0, 0}, c.drag);
        EXPECT_NEAR(stick->Data().angle, c.angle, 0.01f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(stick->Data().length, 50, 0.01f);
        stick->OnPointerUp(At(c.drag));
    }
}

TEST_F(Joystick, AFarDragStopsAtTheRingAndStretchesDepth) {
    Drag({0, 0}, {600, 800});
    EXPECT_NEAR(stick->Data().length, stick->Radius(), 0.01f);
    EXPECT_NEAR(stick->KnobOffset().Length(), stick->KnobRadius(), 0.01f);
    EXPECT_LT(stick->KnobRadius(), stick->Radius());
    EXPECT_NEAR(stick->Data().direction.x, 0.6f, 1e-4f);
    EXPECT_NEAR(stick->Data().direction.z, 0.8f * ScrollBall::kDepthStretch, 1e-4f);
    EXPECT_EQ(stick->Data().name, "MoveJoy");
    EXPECT_EQ(stick->Data().action, "Run");
}

TEST_F(Joystick, ATapEndsStillAndASecondFingerTakesOver) {
    stick->OnPointerDown(At({10, 10}));
    EXPECT_EQ(stick->Data().length, 0);
    EXPECT_NEAR(stick->Data().angle, 90, 0.01f);
    stick->OnPointerUp(At({10, 10}));
    ASSERT_EQ(ends.size(), 1u);

    Drag({0, 0}, {0, 40}, 1);
    Drag({0, 0}, {40, 0}, 2);
    stick->OnDrag(At({0, -40}, 1));  // the first finger no longer steers
    EXPECT_NEAR(stick->Data().angle, 90, 0.01f);
    stick->OnPointerUp(At({0, 40}, 1));
    EXPECT_EQ(ends.size(), 1u);
    stick->OnPointerUp(At({40, 0}, 2));
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(Joystick, HiddenWhileHeldItEndsTheTouchAndGoesBackToRest) {
    const Ref<SceneObject> ring = stick->Node()->Require("panel/bg");
    const Vec3 rest = ring->LocalPosition();
    stick->Node()->SetActive(false);  // hidden with no finger on it: nothing to end
    stick->Node()->SetActive(true);
    EXPECT_TRUE(ends.empty());

    Drag({200, -300}, {200, -250});
    stick->Node()->SetActive(false);  // the room changes with the finger down
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].angle, 0, 0.01f);
    stick->OnPointerUp(At({200, -250}));  // the release, while hidden, reaches nothing
    stick->Node()->SetActive(true);
    EXPECT_EQ(ring->LocalPosition(), rest);
    EXPECT_EQ(ends.size(), 1u);
}

// A skill choice takes the stick from the hero, so that no one listens, and then hides it while
// the finger is still down: the knob goes back to the middle all the same.
class UnheardStick : public Joystick {
protected:
    UnheardStick() : Joystick(false) {}
};

TEST_F(UnheardStick, HiddenWhileHeldItsKnobGoesBackToTheMiddle) {
    const Ref<SceneObject> knob = stick->Node()->Require("panel/bg/touch");
    Drag({0, 0}, {0, 80});
    ASSERT_GT(knob->LocalPosition().y, 1);
    stick->Node()->SetActive(false);
    stick->Node()->SetActive(true);
    EXPECT_EQ(knob->LocalPosition(), Vec3{});
}

// The hero walked down to the room's near wall by the stick, which is then let go: the ring at
// rest keeps off the hero.
class StickInBattle : public BattleTest {};

TEST_F(StickInBattle, RestsClearOfTheHeroAtTheRoomsNearWall) {
    const Ref<ScrollBall> stick = Battle().GetMoveJoy()->GetComponentInChildren<ScrollBall>();
    ASSERT_TRUE(stick);
    const Ref<SceneObject> ring = stick->Node()->Require("panel/bg");
    const auto screenBounds = [&ring] {
        const Rect bounds = UiRect::Find(*ring)->WorldBounds();
        return std::pair(Canvas::WorldToScreen(bounds.Center()),
                         Canvas::WorldToScreen({bounds.Size().x / 2, 0}).x);
    };
    const Vec2 rest = screenBounds().first;
    PointerEvent touch;
    touch.position = rest;
    stick->OnPointerDown(touch);
    touch.position = rest - Vec2{0, 120};
    stick->OnDrag(touch);
    RunSeconds(4);
    stick->OnPointerUp(touch);
    RunFrames();
    Picture::Take().Save("stick_at_rest_hero_at_wall_720x1280");

    const auto [centre, radius] = screenBounds();
    EXPECT_EQ(centre, rest);
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    for (const float height : {0.f, 0.8f, 1.6f}) {  // the hero's feet, middle and head
        const Vec3 at = camera->WorldToScreen(Hero()->Position() + Vec3{0, height, 0});
        EXPECT_GT((Vec2{at.x, at.y} - centre).Length(), radius) << height;
    }
    EndBattle();
}

// Where the hero comes into a room, at the middle of its near end, the ring at rest keeps off
// him on a tall, a common and a short screen.
class StickOnScreens : public BattleTest, public testing::WithParamInterface<int> {};

TEST_P(StickOnScreens, RestsClearOfTheHeroWhereHeComesIn) {
    Screen::SetSize(720, GetParam());
    CGameMgr::MeasureScreen();
    CameraManager::Instance().PlayStartAnimate();
    const Ref<ScrollBall> stick = Battle().GetMoveJoy()->GetComponentInChildren<ScrollBall>();
    ASSERT_TRUE(stick);
    CRoomInfo entry;
    entry.RoomHeight = Battle().MapMgr().MapHeight();
    Hero()->SetPosition({0, 0, entry.playery()});
    RunSeconds(1);
    Picture::Take().Save(fmt::format("stick_at_rest_hero_coming_in_720x{}", GetParam()));
    const Rect ring = UiRect::Find(*stick->Node()->Require("panel/bg"))->WorldBounds();
    const Vec2 centre = Canvas::WorldToScreen(ring.Center());
    const float radius =
        Canvas::WorldToScreen({ring.Size().x / 2, 0}).x - Canvas::WorldToScreen({0, 0}).x;
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    for (const float height : {0.f, 0.8f, 1.6f}) {  // the hero's feet, middle and head
        const Vec3 at = camera->WorldToScreen(Hero()->Position() + Vec3{0, height, 0});
        EXPECT_GT((Vec2{at.x, at.y} - centre).Length(), radius) << height;
    }
    Screen::SetSize(720, 1280);
    CGameMgr::MeasureScreen();
    EndBattle();
}

INSTANTIATE_TEST_SUITE_P(TallCommonShort, StickOnScreens, testing::Values(1560, 1280, 960));

}  // namespace
