// How the battle camera keeps the room on screen.

#include "battle/session/room_framing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "assets/resource_manager.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/camera_manager.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/hud/battle_hud_panel.h"
#include "config/data_table_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/picture.h"

namespace {

TEST(RoomFraming, AShortRoomStandsStillAndALongOneScrollsNoFurtherThanItsWalls) {
    // The screen shows 28 units of ground, of which 4.2 lie under the HUD at its top.
    constexpr float kHalfDepth = 14, kHudShare = 0.15f;
    struct Case {
        float near, far, rig, look, shift;
    };
    constexpr Case kCases[] = {
        // 20 long, which fits below the HUD: its middle there, wherever the hero stands.
        {-10, 10, -9, -9, 11.1f},
        {-10, 10, 9, 9, -6.9f},
        {-10, 10, 9, 7, -4.9f},  // a camera that looked ahead of the rig
        // 30 long: the hero in the middle below the HUD, until a wall meets the screen's edge.
        {-15, 15, 0, 0, 2.1f},
        {-15, 15, -15, -15, 14},   // the near wall at the screen's bottom
        {-15, 15, 15, 15, -9.8f},  // the far wall just below the HUD
    };
    for (const Case& c : kCases)
        EXPECT_NEAR(RoomFraming::Shift(c.look, c.rig, c.near, c.far, kHalfDepth, kHudShare),
                    c.shift, 1e-4f)
            << "room " << c.near << ".." << c.far << ", rig at " << c.rig;
}

TEST(RoomFraming, ARoomLongerThanTheGroundBelowTheHudIsShownFromFurtherAwayUntilItFits) {
    constexpr float kHalfDepth = 14, kHudShare = 0.15f;  // 23.8 units free below the HUD
    struct Case {
        float near, far, halfDepth;
    };
    constexpr Case kCases[] = {
        {-10, 10, 14},        // fits: the view stays as its owners set it
        {-11.9f, 11.9f, 14},  // just fits
        {-15, 15, 17.647f},   // 30 long
        {-30, 12, 24.706f},   // a tall room, off centre
    };
    for (const Case& c : kCases) {
        const float halfDepth = RoomFraming::FittingHalfDepth(c.near, c.far, kHalfDepth, kHudShare);
        EXPECT_NEAR(halfDepth, c.halfDepth, 1e-3f) << "room " << c.near << ".." << c.far;
        // Seen so, the whole room stands below the HUD wherever the hero is: its far wall at the
        // HUD's edge or lower, its near wall at the screen's bottom or higher.
        for (const float rig : {c.near, c.far}) {
            const float look = RoomFraming::Shift(0, rig, c.near, c.far, halfDepth, kHudShare);
            EXPECT_LE(c.far, look + halfDepth - 2 * halfDepth * kHudShare + 1e-3f);
            EXPECT_GE(c.near, look - halfDepth - 1e-3f);
        }
    }
}

TEST(RoomFraming, ARoomWiderThanTheViewIsShownFromFurtherAwayUntilItsSidesFit) {
    constexpr float kHalfWidth = 6.5f;
    struct Case {
        float left, right, halfWidth;
    };
    constexpr Case kCases[] = {
        {-6.4f, 6.4f, 6.5f},     // the rooms 11 wide: the view stays as its owners set it
        {-11.4f, 11.4f, 11.4f},  // 21 wide
        {-8, 11.4f, 11.4f},      // off the middle line: the further side decides
        {-12, 3, 12},
    };
    for (const Case& c : kCases)
        EXPECT_NEAR(RoomFraming::FittingHalfWidth(c.left, c.right, kHalfWidth), c.halfWidth, 1e-4f)
            << "room " << c.left << ".." << c.right;
}

/// A screen's size in pixels.
struct ScreenSize {
    int width, height;
};

class RoomOnScreen : public BattleTest {
protected:
    using BattleTest::BattleTest;

    /// Wherever the hero stands, the whole room stands below the HUD, between the screen's sides.
    void ExpectTheRoomOnEveryScreen(std::initializer_list<ScreenSize> screens,
                                    const char* picture) {
        // Design units from the top, as the boot scene gives the framing: the bottom of the quest
        // tracker, the deepest of the HUD's corners.
        constexpr float kHudTop = 290;
        const CMapManager& map = Battle().MapMgr();
        const float rowDepth = map.GetWorldPosition(0, 0).z - map.GetWorldPosition(0, 1).z;
        const Vec3 farEdge{0, 0, map.GetWorldPosition(0, 0).z + rowDepth / 2};
        const Vec3 nearEdge{0, 0, map.GetWorldPosition(0, map.MapHeight() - 1).z - rowDepth / 2};
        const float sides[] = {map.GetWorldPosition(0, 0).x - 0.5f,
                               map.GetWorldPosition(map.MapWitdh() - 1, 0).x + 0.5f};
        for (const auto [width, height] : screens) {
            Screen::SetSize(width, height);
            CGameMgr::MeasureScreen();
            CameraManager::Instance().PlayStartAnimate();
            // The HUD keeps its size on every shape of screen: a unit is a 720th of the width.
            const float hud = kHudTop * static_cast<float>(width) / 720;
            for (const float z : {nearEdge.z + 0.5f, 0.f, farEdge.z - 0.5f}) {
                Hero()->SetPosition({0, 0, z});
                RunSeconds(1);
                const Ref<Camera> camera = CGameMgr::ObjNode().m_Camera();
                const std::string where = fmt::format("{}x{}, hero at {}", width, height, z);
                // Half a pixel for a room framed exactly to the HUD's edge.
                EXPECT_LE(camera->WorldToScreen(farEdge).y, static_cast<float>(height) - hud + 0.5f)
                    << where;
                EXPECT_GE(camera->WorldToScreen(nearEdge).y, -0.5f) << where;
                const Vec3 seen = camera->WorldToScreen(Hero()->Position());
                EXPECT_GT(seen.y, 0) << where;
                EXPECT_LT(seen.y, static_cast<float>(height) - hud) << where;
                for (const float side : sides) {
                    const float x = camera->WorldToScreen({side, 0, 0}).x;
                    EXPECT_GE(x, 0) << where;
                    EXPECT_LE(x, static_cast<float>(width)) << where;
                }
            }
            Picture::Take().Save(fmt::format("{}_framed_{}x{}", picture, width, height));
        }
    }
};

using ArenaOnScreen = RoomOnScreen;

// A screen shorter than the design shows the arena from further away, so that it too keeps the
// whole fight below the HUD.
TEST_F(ArenaOnScreen, EveryScreenShowsTheWholeArenaBelowTheHud) {
    ExpectTheRoomOnEveryScreen({{720, 1280}, {1080, 1920}, {720, 1560}, {720, 960}}, "arena");
}

/// The arena laid out as the keep's great hall, 21 cells each way.
class WideHallOnScreen : public RoomOnScreen {
protected:
    WideHallOnScreen() : RoomOnScreen(Start::Later) {
        std::string row = "0";
        for (int x = 1; x < 21; ++x) row += ",0";
        std::string rows;
        for (int y = 0; y < 21; ++y) rows += row + "\n";
        content.Write(std::string("assets/Resource/map/Cfg/eChapter/main1/") + kArena + ".xml",
                      fmt::format(R"(<root width="21" height="21"><level><items>
{}</items></level></root>)",
                                  rows));
        EditTables([](QELGameDataConfig::TAllGameCfg& tables) {
            for (auto& chapter : tables.reptStage_Level_stagechapter)
                if (chapter.iID == 101) chapter.sStyleSequence = "0701";
        });
        StartBattle();
    }
};

TEST_F(WideHallOnScreen, BothScreenShapesShowTheWholeHallBelowTheHud) {
    ASSERT_EQ(Battle().MapMgr().MapWitdh(), 21);
    ExpectTheRoomOnEveryScreen({{720, 1280}, {720, 960}}, "hall");
}

/// Whether the triangle a, b, c meets the rectangle: no axis of theirs separates them.
bool Meets(const Rect& rect, Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 corners[] = {rect.Min(), {rect.Max().x, rect.y}, rect.Max(), {rect.x, rect.Max().y}};
    const Vec2 triangle[] = {a, b, c};
    std::vector<Vec2> axes = {{1, 0}, {0, 1}};
    for (int edge = 0; edge < 3; ++edge) {
        const Vec2 along = triangle[(edge + 1) % 3] - triangle[edge];
        axes.push_back({-along.y, along.x});
    }
    for (const Vec2 axis : axes) {
        const auto span = [axis](std::span<const Vec2> points) {
            float low = 1e30f, high = -1e30f;
            for (const Vec2 point : points) {
                const float at = point.x * axis.x + point.y * axis.y;
                low = std::min(low, at);
                high = std::max(high, at);
            }
            return std::pair{low, high};
        };
        const auto [rectLow, rectHigh] = span(corners);
        const auto [low, high] = span(triangle);
        if (high <= rectLow || low >= rectHigh) return false;
    }
    return true;
}

/// A chapter's room of `height` rows, and every chapter's look of it laid over it in turn, seen
/// with the chapter's HUD over them.
class RoomLooksUnderTheHud : public BattleTest, public testing::WithParamInterface<int> {
protected:
    RoomLooksUnderTheHud() : BattleTest(Start::Later) {
        std::string rows;
        for (int y = 0; y < GetParam(); ++y) rows += "0,0,0,0,0,0,0,0,0,0,0\n";
        content.Write(std::string("assets/Resource/map/Cfg/eChapter/main1/") + kArena + ".xml",
                      fmt::format(R"(<root width="11" height="{}"><level><items>
{}</items></level></root>)",
                                  GetParam(), rows));
        StartBattle();
        hud = OpenChapterHud(CGameMgr::ObjNode().m_InGame());
    }

    /// Each part of `room` that stands up from the ground and is drawn over one of the bars.
    static std::vector<std::string> PartsUnder(const std::vector<Rect>& bars,
                                               const SceneObject& room) {
        const Ref<Camera> camera = CGameMgr::ObjNode().m_Camera();
        std::vector<std::string> under;
        for (const Ref<MeshRenderer>& part : room.GetComponentsInChildren<MeshRenderer>()) {
            if (!part->mesh || !part->Enabled()) continue;
            const Mat4 world = part->Node()->WorldMatrix();
            std::vector<Vec3> points;  // x and y on the screen; z the height above the ground
            for (const MeshVertex& vertex : part->mesh->Vertices()) {
                const Vec3 at = MultiplyPoint(world, vertex.position);
                const Vec3 seen = camera->WorldToScreen(at);
                points.push_back({seen.x, seen.y, at.y});
            }
            const std::vector<uint32_t>& indices = part->mesh->Indices();
            const auto meets = [&](const Rect& bar) {
                for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                    const Vec3 a = points[indices[i]], b = points[indices[i + 1]],
                               c = points[indices[i + 2]];
                    // The land, water and floors lie under the HUD's shade, as the land does.
                    constexpr float kGround = 0.05f;
                    if (std::max({a.z, b.z, c.z}) < kGround) continue;
                    if (Meets(bar, {a.x, a.y}, {b.x, b.y}, {c.x, c.y})) return true;
                }
                return false;
            };
            if (std::ranges::any_of(bars, meets)) under.push_back(part->Node()->Path());
        }
        return under;
    }

    ChapterHud hud;
};

// On a phone's screen and on a 3:4 one the room stands below the HUD; nothing of any chapter's
// look of it, its borders, the trees, posts and lamps on the land beside and beyond it, or the
// stone with the room's number, stands under or beside the HUD's bars, where a post, a tree's
// crown or a lamp stuck out under the level bar.
TEST_P(RoomLooksUnderTheHud, NoChaptersLookOfTheRoomStandsUnderTheHudsBars) {
    const int shape = GetParam() == 21 ? 1 : GetParam() == 15 ? 2 : 3;
    const Ref<SceneObject> live = Battle().CreateRoomInst()->roomCtrl()->Node();
    int looks = 0;
    for (const auto [width, height] : {ScreenSize{720, 1280}, ScreenSize{720, 960}}) {
        Screen::SetSize(width, height);
        CGameMgr::MeasureScreen();
        CameraManager::Instance().PlayStartAnimate();
        RunSeconds(1);
        const std::vector<Rect> bars = HudBars(hud);
        const std::string screen = fmt::format("{}x{}", width, height);
        EXPECT_EQ(PartsUnder(bars, *live), std::vector<std::string>()) << screen;
        // The room's number stands on its stone in the far wall, below the bars.
        const Ref<SceneObject> stone = Battle().CreateRoomInst()->roomCtrl()->NumberStone();
        ASSERT_TRUE(stone) << screen;
        Picture::Take().Save(fmt::format("room_{}_rows_{}", GetParam(), screen));
        for (const auto& chapter : DataTableMgr::Instance().GetAllStage_Level_stagechapter()) {
            const std::string style = chapter->sStyleSequence.substr(0, 4);
            const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(
                fmt::format("Resource/map/Chapter/{}/CreateMap_{}{:02}.prefab", chapter->iTiledID,
                            style, shape));
            if (!source) continue;  // a chapter still without rooms of its own
            const Ref<SceneObject> look = source->Instantiate(live->Parent());
            look->SetLocalPosition(live->LocalPosition());
            look->SetLocalScale(live->LocalScale());
            look->Require("Floor")->SetActive(false);
            EXPECT_EQ(PartsUnder(bars, *look), std::vector<std::string>())
                << "chapter " << chapter->iID << " at " << screen;
            look->DestroyNow();
            ++looks;
        }
    }
    EXPECT_GE(looks, 2 * 8);
}

INSTANTIATE_TEST_SUITE_P(Heights, RoomLooksUnderTheHud, testing::Values(21, 15, 11));

}  // namespace
