// The client's speed and memory figures. docs/performance.md gives each one's target.

#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench.h"
#include "support/logged_errors.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", /*replace=*/0);
    setenv("SDL_AUDIODRIVER", "dummy", /*replace=*/0);
    if (argc == 3 && std::strcmp(argv[1], bench::kBootToLogin) == 0)
        return bench::BootToLogin(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    RecordLoggedErrors();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
