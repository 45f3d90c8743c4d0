/*
 * Runs particle systems and trails for known stretches of game time and compares particle counts
 * and trail length with figures worked out by hand. AddSystem builds a system on a new object and
 * restarts it, then a test advances the engine by frames or seconds and reads the result. The
 * rates are chosen to leave a fraction, such as 10.5 particles, so that rounding at a frame's edge
 * can't tip a count.
 */
#include "engine/loop/time.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace {

class Effects : public EngineTest {
protected:
    static Ref<ParticleSystem> AddSystem(const ParticleSettings& settings,
                                         const Ref<SceneObject>& parent = nullptr) {
        // The settings arrive after the component exists, so Restart is what makes the system
        // begin under them.
        const auto system = SceneObject::Create("effect", parent)->AddComponent<ParticleSystem>();
        system->settings = settings;
        system->Restart();
        return system;
    }
};

TEST_F(Effects, ParticlesAppearAsTheirSettingsSay) {
    const struct {
        const char* name;
        ParticleSettings settings;
        int afterOneSecond;
    } cases[] = {
        {"bursts", {.bursts = {{0, 5}, {0.5f, 3}, {1.5f, 100}}}, 8},
        {"a delay", {.delay = 0.6f, .bursts = {{0, 5}, {0.5f, 3}}}, 5},
        {"a rate that ends", {.duration = 0.5f, .rate = 21}, 10},
        {"a looping burst", {.loop = true, .duration = 0.3f, .bursts = {{0, 2}}}, 8},
        {"a limit", {.rate = 1000, .maxParticles = 7}, 7},
    };
    for (auto [name, settings, expected] : cases) {
        // The loop works on a copy of the case, so it may change the settings. Ten seconds outlast
        // the run, so the count is of the particles emitted: 21 a second for 0.5 s gives 10.5,
        // hence 10, and a burst of 2 at 0, 0.3, 0.6 and 0.9 s gives 8.
        settings.lifetime = {10};
        const auto system = AddSystem(settings);
        RunSeconds(1);
        EXPECT_EQ(system->ParticleCount(), expected) << name;
    }
}

TEST_F(Effects, StoppingLetsParticlesLiveOutAndReachesChildren) {
    const ParticleSettings stream{.loop = true, .rate = 30, .lifetime = {0.5f}};
    const auto parent = AddSystem(stream);
    const auto child = AddSystem(stream, parent->Node());
    RunSeconds(1);
    parent->Stop();
    RunFrames(2);
    // Stop ends emission, but the child still counts as playing while its last particles live, up
    // to 0.5 s.
    EXPECT_TRUE(child->IsPlaying());
    RunSeconds(0.5f);
    EXPECT_FALSE(child->IsPlaying());

    parent->Play();
    // Emission is off for the parent alone, so the child's particles show that Play reached it.
    // Emit below works regardless of the flag.
    parent->emission = false;
    RunFrames(5);
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_GT(child->ParticleCount(), 0);

    parent->Emit(4);
    EXPECT_EQ(parent->ParticleCount(), 4);
    parent->Clear(ParticleSystem::Reach::Self);
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_GT(child->ParticleCount(), 0);
    parent->Clear();
    EXPECT_EQ(child->ParticleCount(), 0);
}

TEST_F(Effects, APooledSystemStartsAfreshWithoutStreakingFromWhereItWas) {
    const auto system =
        AddSystem({.loop = true, .ratePerUnit = 10, .bursts = {{0, 3}}, .worldSpace = true});
    RunFrames();
    // Moving 1.05 units at 10 a unit makes 10 particles, on top of the burst of 3.
    system->Node()->SetPosition({1.05f, 0, 0});
    RunFrames();
    EXPECT_EQ(system->ParticleCount(), 13);

    system->Node()->SetActive(false);
    system->Node()->SetActive(true);
    // Measured from the old place, this move would add dozens of particles. The 3 are the burst of
    // the new start.
    system->Node()->SetPosition({5, 0, 0});
    RunFrames();
    EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(Effects, SimulatingAdvancesAFrozenSystemAndLeavesItPaused) {
    const auto system = AddSystem({.loop = true, .rate = 10.5f, .lifetime = {10}});
    system->Simulate(1);
    EXPECT_EQ(system->ParticleCount(), 10);
    RunSeconds(1);
    EXPECT_EQ(system->ParticleCount(), 10);

    system->Play();
    Time::SetScale(0);
    RunFrames(30);
    EXPECT_EQ(system->ParticleCount(), 10);
    system->settings.unscaled = true;
    // Simulate left half a particle over. Three frames of a thirtieth of a second add 1.05, and
    // 1.55 makes one more.
    RunFrames(3);
    EXPECT_EQ(system->ParticleCount(), 11);
}

TEST_F(Effects, ATrailIsAsLongAsItsTimeAndShrinksAwayAtRest) {
    const auto trail = SceneObject::Create("shot")->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    const auto length = [&] { return Distance(trail->Path().front(), trail->Path().back()); };
    for (int frame = 0; frame < 30; ++frame) {
        trail->Node()->Translate({1, 0, 0});
        RunFrames();
    }
    // At 30 frames a second, 0.25 s covers 7.5 steps of one unit, so the tail's end lies between
    // two frames' positions.
    EXPECT_NEAR(length(), 7.5f, 0.01f);
    RunSeconds(0.3f);
    EXPECT_EQ(length(), 0);
}

}  // namespace
