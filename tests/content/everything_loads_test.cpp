#include "base/build_paths.h"
#include "engine/assets/assets.h"
#include "support/engine_test.h"

namespace {

using Content = EngineTest;

// A bad source, or a reference to something missing, logs an error, which fails the test.
TEST_F(Content, EverySourceLoadsAndSoDoTheSamples) {
    assets::AddRoot(build_paths::SourceDir() + "/docs/samples");
    EXPECT_GT(assets::LoadEverything(), 0);
}

}  // namespace
