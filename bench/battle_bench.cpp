// Frames of a crowded battle, with and without drawing, and the room changes between its rooms.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "bench/bench.h"
#include "bench/frame_timer.h"
#include "config/row.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/chapter_layers.h"
#include "config/schema/stage.h"
#include "engine/loop/random.h"
#include "engine/loop/time.h"
#include "engine/platform/edge_budget.h"
#include "engine/render/gl/device.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/picture.h"

namespace {

constexpr int kMonsters = 60;
/// The doors gone through in each walk of the chapter.
constexpr int kDoors = 4;
constexpr int kWarmUpFrames = 30;
constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;
/// The soldiers of the first chapter, each with its own tree and weapon.
constexpr int kFirstSoldier = 101101;
constexpr int kSoldierKinds = 11;
/// The hero's arrow. A soldier's shot shares its weapon's id, which is the soldier's and 01.
constexpr int kHeroArrow = 1010101;

/// The battle fixture's arena, filled with real soldiers that fight an untouchable hero, and kept
/// at a count of live bullets.
class CrowdedArena : public BattleTest {
public:
    explicit CrowdedArena(int bullets) : bullets(bullets) {
        Hero()->DataEntity->Modify_Invincible(true);
        Battle().BattleData().AttackEnable = true;
        CMapManager& map = Battle().MapMgr();
        for (int i = 0; i < kMonsters; ++i) {
            const MapCell cell{Random::Int(1, 10), Random::Int(2, 14)};
            const Vec3 at = map.GetWorldPosition(cell.x, cell.y);
            const int id = kFirstSoldier + i % kSoldierKinds;
            const Ref<CEntityBase> monster =
                map.CreateEntityOneWorld({.entityid = id, .v = cell, .x = at.x, .y = at.z});
            if (!monster) throw std::runtime_error(fmt::format("No monster {} was made", id));
            // Kept alive, so the crowd stays as large.
            monster->DataEntity->Modify_Invincible(true);
            monsters.push_back({monster, id * 100 + 1});
        }
        for (int frame = 0; frame < kWarmUpFrames; ++frame) Frame();
    }

    void TestBody() override {}

    /// Tops the bullets up, as many shooters would have, then runs one frame.
    void Frame() {
        TopUpBullets();
        BeforeFrame();
        engine->RunFrame();
    }
    /// Times a frame, and optionally its drawing, without the topping up.
    void TimedFrame(benchmark::State& state, FrameTimer& timer, EdgeBudget* edges = nullptr) {
        TopUpBullets();
        BeforeFrame();
        timer.Time(state, [&] {
            engine->RunFrame();
            if (!edges) return;
            // As the window draws: smooth edges only while the device keeps up with them.
            const auto start = std::chrono::steady_clock::now();
            graphics::DrawFrame(kScreenWidth, kScreenHeight, edges->Choice());
            glFinish();
            edges->Record(std::chrono::steady_clock::now() - start);
        });
    }

    static int LiveBullets() {
        return Battle().Bullet().LiveCount() + Battle().PlayerBullet().LiveCount();
    }

private:
    void TopUpBullets() {
        for (int live = LiveBullets(); live < bullets; ++live, ++made) {
            const Shooter shooter =
                live % 2 == 0 ? Shooter{Hero(), kHeroArrow} : monsters[Random::Int(0, kMonsters)];
            const Ref<CBulletObjBase> bullet = CBulletCreater::GenerateBullet(
                shooter.entity, shooter.bullet, shooter.entity->Position() + Vec3(0, 0.5f, 0),
                Random::Float(0, 360));
            if (!bullet)
                throw std::runtime_error(fmt::format("No bullet {} was made", shooter.bullet));
        }
    }

    struct Shooter {
        Ref<CEntityBase> entity;
        int bullet = 0;
    };

    const int bullets;
    std::vector<Shooter> monsters;

public:
    /// How many bullets were made to keep the count.
    int made = 0;
};

void BattleFrame(benchmark::State& state) {
    CrowdedArena arena(static_cast<int>(state.range(0)));
    FrameTimer timer;
    for (auto _ : state) arena.TimedFrame(state, timer);
    timer.Report(state);
    state.counters["bullets"] = CrowdedArena::LiveBullets();
    state.counters["made_per_frame"] =
        benchmark::Counter(arena.made, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BattleFrame)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

void DrawnFrame(benchmark::State& state) {
    Picture::OpenDevice();
    Screen::SetSize(kScreenWidth, kScreenHeight);
    CrowdedArena arena(static_cast<int>(state.range(0)));
    // As the battle's loading does behind its curtain, once the room is built. Before any frame
    // this also makes the picture that the frames draw into, which a window has from its first
    // frame in the lobby on: every timed frame still draws the whole screen into it.
    graphics::Warm();
    FrameTimer timer;
    // As the window does, which on a software renderer begins with hard edges.
    EdgeBudget edges{gl::Device::Current()->FirstEdges()};
    int most = 0;
    for (auto _ : state) {
        arena.TimedFrame(state, timer, &edges);
        most = std::max(most, graphics::LastFrame().drawCalls);
    }
    timer.Report(state);
    state.counters["draw_calls"] = most;
    state.counters["smooth_edges"] = edges.Choice() == Edges::Smooth;
}
BENCHMARK(DrawnFrame)->Arg(500)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

/// The first chapter's own rooms, walked through by an untouchable hero that clears each at once.
class WalkedChapter : public BattleTest {
public:
    WalkedChapter() : BattleTest(Start::Later) {
        const auto built = wire::Decode<cfg::TAllGameCfg>(bench::TableFile());
        EditTables([&](cfg::TAllGameCfg& tables) {
            tables.reptStage_Level_chapter1 = built.reptStage_Level_chapter1;
            tables.reptStage_Level_stagechapter = built.reptStage_Level_stagechapter;
        });
        StartBattle();
        Hero()->DataEntity->Modify_Invincible(true);
    }

    void TestBody() override {}

    /// Clears the room and goes through its door. Gives the time that building the next room
    /// took, with the frame after it, and the longest of the frames in the second after.
    std::pair<double, double> ChangeRoom() {
        const int next = Battle().GetCurrentRoomID() + 1;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetEntities())
            Kill(entity.As<CEntityMonster>());
        RunSeconds(1);
        const auto seconds = [](auto&& work) {
            const auto start = std::chrono::steady_clock::now();
            work();
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        const auto frame = [&] {
            BeforeFrame();
            engine->RunFrame();
        };
        const double entering = seconds([&] {
            Battle().EnterDoor(true);
            frame();
        });
        if (Battle().GetCurrentRoomID() != next)
            throw std::runtime_error("The next room was not reached");
        double longest = 0;
        for (int i = 0; i < Time::kFramesPerSecond; ++i)
            longest = std::max(longest, seconds(frame));
        return {entering, longest};
    }
};

void RoomChange(benchmark::State& state) {
    double longestEntry = 0;
    double longestAfter = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WalkedChapter chapter;
        state.ResumeTiming();
        double entries = 0;
        for (int door = 0; door < kDoors; ++door) {
            const auto [entering, after] = chapter.ChangeRoom();
            entries += entering;
            longestEntry = std::max(longestEntry, entering);
            longestAfter = std::max(longestAfter, after);
        }
        state.SetIterationTime(entries / kDoors);
    }
    state.counters["longest_ms"] = 1000 * longestEntry;
    state.counters["longest_frame_after_ms"] = 1000 * longestAfter;
}
BENCHMARK(RoomChange)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
