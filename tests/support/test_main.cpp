#include <gmock/gmock.h>

#include "engine/loop/engine.h"
#include "support/logged_errors.h"

namespace {

/// Gives each test a boot of its own, and fails it for the errors it did not expect.
class TestIsolation : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        Engine::EndBoot();
        for (const std::string& error : TakeLoggedErrors()) {
            ADD_FAILURE() << "Unexpected error: " << error;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", /*replace=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", /*replace=*/0);
    testing::InitGoogleMock(&argc, argv);
    RecordLoggedErrors();
    testing::UnitTest::GetInstance()->listeners().Append(new TestIsolation);
    return RUN_ALL_TESTS();
}
