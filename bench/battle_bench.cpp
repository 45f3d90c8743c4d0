// Frames of a crowded battle and of each chapter's last boss at its busiest, with and without
// drawing, and the room changes between a chapter's rooms.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

#include "base/text.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "bench/bench.h"
#include "bench/draw_floor.h"
#include "bench/frame_timer.h"
#include "config/row.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/chapter_layers.h"
#include "config/schema/stage.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/loop/random.h"
#include "engine/loop/time.h"
#include "engine/platform/edge_budget.h"
#include "engine/render/gl/device.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/picture.h"
#include "ui/frame/popups/layouts/dialog.h"

namespace {

constexpr int kMonsters = 60;
/// The doors gone through in each walk of the chapter.
constexpr int kDoors = 4;
constexpr int kWarmUpFrames = 30;
constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 1280;
/// A drawn bench draws a frame of the draw floor after each this many of its own.
constexpr int kFramesPerFloor = 4;
/// Of each kind of edges in turn, where a bench switches them.
constexpr int kFramesPerEdges = 20;
/// The soldiers of the first chapter, each with its own tree and weapon.
constexpr int kFirstSoldier = 101101;
constexpr int kSoldierKinds = 11;
/// The hero's arrow. A soldier's shot shares its weapon's id, which is the soldier's and 01.
constexpr int kHeroArrow = 1010101;

/// A battle whose frames are timed one by one, and optionally drawn as the window draws them.
class TimedBattle : public BattleTest {
public:
    using BattleTest::BattleTest;

    void TestBody() override {}

    /// Runs one frame, after what the battle needs before each.
    void Frame() {
        BeforeEachFrame();
        BeforeFrame();
        engine->RunFrame();
    }
    /// Times a frame, and optionally its drawing, without what comes before it, in the order of
    /// the window's loop: the frame drawn before is sent to the device, which fills it while this
    /// frame's logic runs and its scene is gathered; then the wait for it, and this frame's
    /// drawing. Drawn, it draws with
    /// the edges given, or else as the window draws: smooth edges only while the device keeps up
    /// with them. `idle` runs once the device has filled the frame before, and is left out of the
    /// frame's time.
    void TimedFrame(benchmark::State& state, FrameTimer& timer, EdgeBudget* edges = nullptr,
                    std::optional<Edges> given = std::nullopt,
                    const std::function<void()>& idle = {}) {
        BeforeEachFrame();
        BeforeFrame();
        const bool drawn = edges || given;
        timer.Time(state, [&] {
            const auto start = std::chrono::steady_clock::now();
            // Sent only now, after what comes before this frame, so that the device fills it
            // beside the logic alone, as in the window.
            if (drawn) gl::Device::Current()->Send();
            const auto sent = std::chrono::steady_clock::now();
            engine->RunFrame();
            if (!drawn) return;
            const auto logicDone = std::chrono::steady_clock::now();
            graphics::GatherFrame(kScreenWidth, kScreenHeight, given ? *given : edges->Choice());
            const auto gathered = std::chrono::steady_clock::now();
            gl::Device::Current()->AwaitSent();
            const auto waited = std::chrono::steady_clock::now();
            // As the window counts it: from the start of the frame's drawing to its showing, with
            // the logic between.
            if (!given && split.drawnLast) edges->Record(*split.drawnLast + (waited - start));
            if (idle) {
                idle();
                timer.LeaveOut(std::chrono::steady_clock::now() - waited);
            }
            const auto drawing = std::chrono::steady_clock::now();
            graphics::DrawFrame(kScreenWidth, kScreenHeight, given ? *given : edges->Choice());
            const auto done = std::chrono::steady_clock::now();
            split.drawnLast = (gathered - logicDone) + (done - drawing);
            split.logic += logicDone - sent;
            split.finishing += waited - gathered;
            split.sending += (sent - start) + (gathered - logicDone) + (done - drawing);
        });
    }
    /// Sends the frame drawn last and waits for it, so that what comes after the timed frames
    /// finds the device idle.
    static void FinishDrawing() {
        if (gl::Device* device = gl::Device::Current()) device->Finish();
    }

    /// The timed frames' time, added up: the logic, the drawing until it is all sent to the
    /// device, and the wait for the device to finish the frame before.
    struct Split {
        std::chrono::duration<double, std::milli> logic{}, sending{}, finishing{};
        std::optional<std::chrono::duration<double, std::milli>> drawnLast;  // the latest drawing
    } split;

    static int LiveBullets() {
        return Battle().Bullet().LiveCount() + Battle().PlayerBullet().LiveCount();
    }
    /// Of those, the ones that the monsters shot: the hero's arrows and its skills' shots are
    /// left out, wherever their pool keeps them. Found in the scene, since a beam may fly held
    /// by its shooter's bone.
    static int MonsterBullets() {
        int count = 0;
        for (const Ptr<SceneObject>& root : Scene::Instance().Roots()) {
            if (!root->ActiveInHierarchy()) continue;
            for (const Ref<CBulletObjBase>& bullet :
                 root->GetComponentsInChildren<CBulletObjBase>())
                if (bullet->GetInit() && !bullet->GetEntity().As<CEntityHero>()) ++count;
        }
        return count;
    }
    static int Monsters() { return Battle().Entity().GetActiveMonsCnt(); }

protected:
    virtual void BeforeEachFrame() {}
};

void ReportSplit(benchmark::State& state, const TimedBattle::Split& split) {
    const auto mean = [&](auto taken) {
        return benchmark::Counter(taken.count(), benchmark::Counter::kAvgIterations);
    };
    state.counters["logic_ms"] = mean(split.logic);
    state.counters["sending_ms"] = mean(split.sending);
    state.counters["finishing_ms"] = mean(split.finishing);
}

/// Times the frames of the battle that `make` builds, drawn at the window's size or not, and gives
/// the battle back for its own figures. A fight, which can be over, also counts the bullets that
/// the monsters shot, and is fought again between two timed frames once it is over.
template <class Make>
auto TimeFrames(benchmark::State& state, bool drawn, Make make) {
    if (drawn) {
        Picture::OpenDevice();
        Screen::SetSize(kScreenWidth, kScreenHeight);
    }
    auto battle = make();
    constexpr bool kFight = requires {
        battle->Over();
    };
    int fights = 1;
    // As the battle's loading does behind its curtain, once the room is built. Before any frame
    // this also makes the picture that the frames draw into, which a window has from its first
    // frame in the lobby on: every timed frame still draws the whole screen into it.
    if (drawn) graphics::Warm();
    FrameTimer timer;
    // As the window does, which on a software renderer begins with hard edges.
    std::optional<EdgeBudget> edges;
    if (drawn) edges.emplace(gl::Device::Current()->FirstEdges());
    std::optional<draw_floor::Floor> floor;
    if (drawn) floor.emplace(kScreenWidth, kScreenHeight, false);
    std::vector<double> floorMs;
    int most = 0;
    double triangles = 0;  // of all timed frames, outlines left out
    // Of the busiest timed frame, reported beside the counts that the last frame leaves.
    int mostBullets = 0;
    int mostMonsterBullets = 0;
    int mostMonsters = 0;
    for (auto _ : state) {
        if constexpr (kFight) {
            if (battle->Over()) {
                const TimedBattle::Split split = battle->split;
                battle.reset();  // one battle at a time
                battle = make();
                battle->split = split;
                if (drawn) graphics::Warm();
                ++fights;
            }
        }
        const bool floorDue = drawn && timer.Count() > 0 && timer.Count() % kFramesPerFloor == 0;
        battle->TimedFrame(state, timer, edges ? &*edges : nullptr, std::nullopt, [&] {
            if (floorDue) floorMs.push_back(floor->Frame());
        });
        mostBullets = std::max(mostBullets, TimedBattle::LiveBullets());
        if constexpr (kFight)
            mostMonsterBullets = std::max(mostMonsterBullets, TimedBattle::MonsterBullets());
        mostMonsters = std::max(mostMonsters, TimedBattle::Monsters());
        if (drawn) {
            most = std::max(most, graphics::LastFrame().drawCalls);
            triangles += graphics::LastFrame().triangles;
        }
    }
    timer.Report(state);
    if (drawn) {
        TimedBattle::FinishDrawing();
        if (timer.Count() % kFramesPerFloor == 0) floorMs.push_back(floor->Frame());
        draw_floor::Report(state, state.counters["mean_ms"], floorMs);
        ReportSplit(state, battle->split);
    }
    state.counters["bullets"] = TimedBattle::LiveBullets();
    state.counters["bullets_peak"] = mostBullets;
    if constexpr (kFight) {
        state.counters["monster_bullets"] = TimedBattle::MonsterBullets();
        state.counters["monster_bullets_peak"] = mostMonsterBullets;
        state.counters["fights"] = fights;
    }
    state.counters["monsters"] = TimedBattle::Monsters();
    state.counters["monsters_peak"] = mostMonsters;
    if (drawn) {
        state.counters["draw_calls"] = most;
        state.counters["triangles"] =
            benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
        state.counters["smooth_edges"] = edges->Choice() == Edges::Smooth;
    }
    return battle;
}

/// The battle fixture's arena, filled with real soldiers that fight an untouchable hero, and kept
/// at a count of live bullets.
class CrowdedArena : public TimedBattle {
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

protected:
    /// Tops the bullets up, as many shooters would have.
    void BeforeEachFrame() override {
        for (int live = LiveBullets(); live < bullets; ++live, ++made) {
            const bool arrow = live % 2 == 0;
            const Shooter shooter =
                arrow ? Shooter{Hero(), kHeroArrow} : monsters[Random::Int(0, kMonsters)];
            const Vec3 from = shooter.entity->Position() + Vec3(0, 0.5f, 0);
            const float yaw = Random::Float(0, 360);
            const Ref<CBulletObjBase> bullet =
                arrow ? LooseArrow(from, yaw)
                      : CBulletCreater::GenerateBullet(shooter.entity, shooter.bullet, from, yaw);
            if (!bullet)
                throw std::runtime_error(fmt::format("No bullet {} was made", shooter.bullet));
        }
    }

private:
    /// An arrow as the hero's bow looses it: taken from the hero's own pool, to which it goes
    /// back when it ends, where a skill's shot is taken from the shared one.
    Ref<CBulletObjBase> LooseArrow(Vec3 from, float yaw) {
        const Ref<SceneObject> object = Battle().PlayerBullet().Creater().Fetch(kHeroArrow);
        const Ref<CBulletObjBase> arrow = object ? object->GetComponent<CBulletObjBase>() : nullptr;
        if (!arrow) return nullptr;
        object->SetLocalEulerAngles({0, yaw, 0});
        object->SetParent(CGameMgr::ObjNode().m_PoolParent());
        object->SetPosition(from);
        object->SetLocalScale(Vec3::One());
        arrow->Initialize(Hero(), kHeroArrow, true);
        arrow->AttrSet(New<CBulletAtkData>(Hero(), kHeroArrow, true));
        return arrow;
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
    const auto arena = TimeFrames(state, false, [&] {
        return std::make_unique<CrowdedArena>(static_cast<int>(state.range(0)));
    });
    state.counters["made_per_frame"] =
        benchmark::Counter(arena->made, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BattleFrame)
    ->Arg(500)
    ->Arg(2000)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

void DrawnFrame(benchmark::State& state) {
    TimeFrames(state, true,
               [&] { return std::make_unique<CrowdedArena>(static_cast<int>(state.range(0))); });
}
BENCHMARK(DrawnFrame)->Arg(500)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

/// The same, its edges switched from hard to smooth and back every 20 frames, from the first
/// timed frame on. Beside the longest frame it reports the longest of those that follow a switch
/// (`switch_max_ms`), and the mean of each kind of edges held against the floor of the same kind,
/// drawn after every four frames of that kind: what a switch costs, apart from what smooth edges
/// cost in every frame.
void DrawnFrameSwitchingEdges(benchmark::State& state) {
    Picture::OpenDevice();
    Screen::SetSize(kScreenWidth, kScreenHeight);
    CrowdedArena arena(static_cast<int>(state.range(0)));
    graphics::Warm();
    struct OfEdges {
        std::optional<draw_floor::Floor> floor;
        std::vector<double> floorMs;
        double sum = 0;
        int frames = 0;
    };
    std::array<OfEdges, 2> ofEdges;  // hard, smooth
    for (const bool smooth : {false, true}) {
        ofEdges[smooth].floor.emplace(kScreenWidth, kScreenHeight, smooth);
    }
    FrameTimer timer;
    int frame = 0;
    double switchMost = 0;
    OfEdges* floorDue = nullptr;  // whose floor is drawn once the device is next idle
    const auto drawFloor = [&] {
        if (OfEdges* due = std::exchange(floorDue, nullptr))
            due->floorMs.push_back(due->floor->Frame());
    };
    for (auto _ : state) {
        const bool switched = frame > 0 && frame % kFramesPerEdges == 0;
        const bool smooth = frame++ / kFramesPerEdges % 2 == 1;
        arena.TimedFrame(state, timer, nullptr, smooth ? Edges::Smooth : Edges::Hard, drawFloor);
        if (switched) switchMost = std::max(switchMost, timer.LastMs());
        OfEdges& these = ofEdges[smooth];
        these.sum += timer.LastMs();
        if (++these.frames % kFramesPerFloor == 0) floorDue = &these;
    }
    TimedBattle::FinishDrawing();
    drawFloor();
    timer.Report(state);
    ReportSplit(state, arena.split);
    state.counters["switch_max_ms"] = switchMost;
    for (const bool smooth : {false, true}) {
        const OfEdges& these = ofEdges[smooth];
        if (these.floorMs.empty()) continue;
        const double mean = these.sum / these.frames;
        const double floor = std::accumulate(these.floorMs.begin(), these.floorMs.end(), 0.0) /
                             static_cast<double>(these.floorMs.size());
        const std::string kind = smooth ? "smooth" : "hard";
        state.counters[kind + "_mean_ms"] = mean;
        state.counters[kind + "_floor_ms"] = floor;
        state.counters[kind + "_to_floor"] = mean / floor;
    }
}
BENCHMARK(DrawnFrameSwitchingEdges)
    ->Arg(500)
    ->UseManualTime()
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond);

/// The crowded arena under a framework pop-up, on a blurred picture of the battle or on the dim
/// mask. The pop-up opens before the first timed frame, which is the first to show it; the
/// taking of the picture is timed apart.
class ArenaUnderPopup : public CrowdedArena {
public:
    ArenaUnderPopup(bool blurred) : CrowdedArena(500), blurred(blurred) {}

    double opening = 0;  // seconds

private:
    void BeforeEachFrame() override {
        CrowdedArena::BeforeEachFrame();
        if (dialog) return;
        const auto start = std::chrono::steady_clock::now();
        dialog = RoDurir::Item::DefaultDialogUtils::ShowTxtDialog("Leave the battle?", true, {}, {},
                                                                  true, blurred);
        glFinish();
        opening = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    const bool blurred;
    Ptr<RoDurir::Item::Dialog> dialog;
};

void DrawnFrameUnderPopup(benchmark::State& state) {
    const bool blurred = state.range(0) == 1;
    const auto arena =
        TimeFrames(state, true, [&] { return std::make_unique<ArenaUnderPopup>(blurred); });
    state.counters["opening_ms"] = 1000 * arena->opening;
    Picture::Take().Save(blurred ? "bench_blurred_popup_battle" : "bench_dimmed_popup_battle");
}
BENCHMARK(DrawnFrameUnderPopup)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

/// A chapter's boss room in its fight, up to one of its busiest moments. Each is timed as
/// `BattleFrame/MAP` and `DrawnFrame/MAP`, with the targets of the crowded arena.
struct BossRoom {
    int chapter;
    const char* map;
    /// Into the fight, when its timed frames end: at a moment of the most bullets, and at least
    /// the undrawn row's 600 frames in, so that both rows end at the same moment of one fight.
    /// A moment sooner than that is timed from the fight's start instead.
    float seconds;
    /// What the hero holds when it meets the boss, in the order gained.
    std::vector<int> skills;
    /// Where the hero stands through the fight; else over the room's middle line.
    std::optional<Vec3> stand = std::nullopt;
};
// The skills are those that the hero of a seeded climb held on entering each room, the chosen
// ones and those of the rooms' events, from `brightmoor-bot --seed S --climb 8 --battles 4`, on
// the seed whose fight there had the most bullets out at once: seed 5's in chapters 1, 3 and 4,
// seed 1's in 2 and 8. Chapters 5 to 7 keep those of the climb as it went before its runs
// changed, seed 5's in 7 and seed 1's in the others, which still give more than today's climb
// met there; in chapter 6 today's seed 5's give at most 12 out (9 the monsters') on any stand,
// one fewer than today's climb met. The stands and moments were searched over the room's free
// cells and thirds of them, and every frame of the fight at each: each row ends at least 20 s
// into the fight with at least 10 out, the hero's shots with the monsters', where its 300 drawn
// frames hold as many at once as the climb met in the room, the monsters' among them. A stand
// is that of the search to the last bit, since a fight's course turns on it.
//  1: the slime king and its splits never shoot. Right of the middle, below it: 35 of the
//     hero's own out, as at the busiest, 2.3 s before the fight is won.
//  2: by the lower right corner: 17 out, all the monsters', as at the busiest.
//  3: right of the middle, low: 19 out (17), as at the busiest.
//  4: left of the middle, above it, where the fight lasts 41 s: 17 out (10), as at the busiest.
//  5: in the top left corner: 17 out (13), as at the busiest.
//  6: in the top right corner: 14 out (9), as at the busiest.
//  7: over the middle line: 31 out (22), 31 at the busiest (26).
//  8: right of the middle, above it: 19 out (16), as at the busiest.
// One room to a line, so that a chapter's room is a line of its own.
// clang-format off
const BossRoom kBossRooms[] = {
    {1, "Level_B_1_101404", 21.7f, {1012703, 1012204, 1012507, 1012106, 1011301, 1000004, 1000001, 1012506, 1012508, 1000010, 1012504, 1012502}, Vec3{3.33333325f, 0, -1.64000022f}},
    {2, "Level_B_2_102401", 21.17f, {1012019, 1000006, 1011204, 1000010, 1000004, 1000005, 1000003, 1010601, 1012301, 1010801, 1012017}, Vec3{5, 0, -7.38f}},
    {3, "Level_B_3_103404", 21.27f, {1012016, 1012304, 1012102, 1012501, 1012402, 1000004, 1011203, 1012001, 1012201, 1011402, 1011202}, Vec3{4, 0, -6.15f}},
    {4, "Level_B_4_104401", 25.47f, {1011204, 1012405, 1000008, 1012402, 1012401, 1000004, 1000005, 1000003, 1010501, 1012201, 1000001, 1012502, 1010701}, Vec3{-3, 0, 3.69f}},
    {5, "Level_B_5_105409", 40.07f, {1012106, 1012504, 1000007, 1012002, 1011104, 1000005, 1000003, 1012402, 1012704, 1012018, 1000004, 1012501}, Vec3{-5, 0, 8.61f}},
    {6, "Level_B_6_106401", 20.8f, {1012013, 1011201, 1000001, 1011305, 1012104, 1000004, 1000003, 1010801, 1012025, 1011303, 1011402, 1012306}, Vec3{4.67f, 0, 8.2f}},
    {7, "Level_B_7_107401", 21.1f, {1010501, 1012702, 1011302, 1012004, 1012203, 1011202, 1000004, 1000003, 1012501, 1012401, 1011304, 1012504}},
    {8, "Level_B_8_108401", 27.03f, {1011001, 1011302, 1000003, 1012304, 1012102, 1000004, 1012003, 1011104, 1010701, 1000009, 1000010}, Vec3{4, 0, 2.46f}},
};
// clang-format on

/// What a layer of a chapter's table gives the monsters of its room.
struct Layer {
    std::string sAttributes;
    std::string sStandardDefence;
    int iMonsLv = 0;
};

/// The layer of the boss room's chapter that names its map.
std::optional<Layer> FindLayer(const cfg::TAllGameCfg& t, const BossRoom& room) {
    const auto find = [&](const auto& layers) -> std::optional<Layer> {
        for (const auto& layer : layers)
            for (const std::string& map : text::Split(layer.sRoomIDs, '|'))
                if (map == room.map)
                    return Layer{layer.sAttributes, layer.sStandardDefence, layer.iMonsLv};
        return std::nullopt;
    };
    switch (room.chapter) {
        case 1: return find(t.reptStage_Level_chapter1);
        case 2: return find(t.reptStage_Level_chapter2);
        case 3: return find(t.reptStage_Level_chapter3);
        case 4: return find(t.reptStage_Level_chapter4);
        case 5: return find(t.reptStage_Level_chapter5);
        case 6: return find(t.reptStage_Level_chapter6);
        case 7: return find(t.reptStage_Level_chapter7);
        case 8: return find(t.reptStage_Level_chapter8);
        default: return std::nullopt;
    }
}

/// The room as its chapter plays it, entered first: its chapter's row and the layer that names
/// it, played as in a battle until `frames` before the room's moment. The hero cannot be hurt,
/// and the shots fly through it as past a player who dodges them all; it holds its ground and
/// fires at will. The boss and what it calls up take the hero's blows and fight on as they
/// would.
class BossFight : public TimedBattle {
public:
    BossFight(const BossRoom& room, int frames) : TimedBattle(Start::Later) {
        const auto built = wire::Decode<cfg::TAllGameCfg>(bench::TableFile());
        const auto chapter =
            std::ranges::find(built.reptStage_Level_stagechapter, 100 + room.chapter,
                              &cfg::TStage_Level_stagechapter::iID);
        if (chapter == built.reptStage_Level_stagechapter.end())
            throw std::runtime_error(fmt::format("No chapter {} for {}", room.chapter, room.map));
        const std::optional<Layer> layer = FindLayer(built, room);
        if (!layer)
            throw std::runtime_error(
                fmt::format("No room of chapter {} is {}", room.chapter, room.map));
        EditTables([&](cfg::TAllGameCfg& tables) {
            auto played = *chapter;
            played.iID = 101;  // the fixture plays chapter 1's rows
            std::erase_if(tables.reptStage_Level_stagechapter,
                          [](const auto& row) { return row.iID == 101; });
            tables.reptStage_Level_stagechapter.push_back(played);
            // The boss room alone, whose maps lie with its chapter's.
            tables.reptStage_Level_chapter1.resize(1);
            auto& first = tables.reptStage_Level_chapter1.front();
            first.sRoomIDs = room.map;
            first.sAttributes = layer->sAttributes;
            first.sStandardDefence = layer->sStandardDefence;
            first.iMonsLv = layer->iMonsLv;
        });
        StartBattle();
        if (Battle().CreateRoomInst()->GetCurrentRoomMapID() != room.map)
            throw std::runtime_error(fmt::format("The room {} was not entered", room.map));
        Hero()->DataEntity->Modify_Invincible(true);
        Hero()->SetCollider(false);
        for (const int skill : room.skills) Hero()->LearnSkill(skill);
        Battle().BattleData().AttackEnable = true;
        // Over the room's middle line, which starts the fight.
        Hero()->SetPosition({0, 0, -0.5f});
        Hero()->SelfMoveBy({0, 0, 1});
        stand = room.stand.value_or(Hero()->Position());
        const auto before =
            static_cast<int>(std::lround(room.seconds * Time::kFramesPerSecond)) - frames;
        for (int frame = 0; frame < before && !Over(); ++frame) Frame();
        if (Over())
            throw std::runtime_error(
                fmt::format("{} was won before its timed frames began", room.map));
    }

    /// Once the room's monsters are all down, which wins the battle.
    static bool Over() { return Monsters() == 0; }

private:
    /// The hero holds its ground, where the boss's blows would drive it into a corner.
    void BeforeEachFrame() override { Hero()->SetPosition(stand); }

    Vec3 stand;
};

void BossFrame(benchmark::State& state, const BossRoom& room, bool drawn) {
    const auto frames = static_cast<int>(state.max_iterations);
    TimeFrames(state, drawn, [&] { return std::make_unique<BossFight>(room, frames); });
}

const bool kBossRoomsRegistered = [] {
    for (const BossRoom& room : kBossRooms) {
        for (const bool drawn : {false, true}) {
            benchmark::RegisterBenchmark(
                fmt::format("{}/{}", drawn ? "DrawnFrame" : "BattleFrame", room.map).c_str(),
                [&room, drawn](benchmark::State& state) { BossFrame(state, room, drawn); })
                ->UseManualTime()
                ->Iterations(drawn ? 300 : 600)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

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
