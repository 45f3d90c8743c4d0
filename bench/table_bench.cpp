// Decoding the built-in table file: the game's own decoder against protoc's C++ classes.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "base/build_paths.h"
#include "base/wire/wire.h"
#include "bench/bench.h"
#include "config/row.h"
#include "config/schema/all_game_cfg.h"

namespace {

void TableDecodeOurs(benchmark::State& state) {
    // Fetched before the loop, so that reading the file stays out of the timing.
    const std::string& bytes = bench::TableFile();
    for (auto _ : state) {
        const auto tables = wire::Decode<cfg::TAllGameCfg>(bytes);
        // Reading one table's row count gives the optimizer a result it must keep. The tables are
        // built and destroyed within each iteration, as they are inside the libprotobuf call, so
        // both figures include freeing them.
        benchmark::DoNotOptimize(tables.reptCharacter_Char.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(TableDecodeOurs)->Name("TableDecode/ours")->Unit(benchmark::kMillisecond);

void TableDecodeLibprotobuf(benchmark::State& state) {
    const std::string& bytes = bench::TableFile();
    for (auto _ : state) benchmark::DoNotOptimize(bench::DecodeWithLibprotobuf(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(TableDecodeLibprotobuf)->Name("TableDecode/libprotobuf")->Unit(benchmark::kMillisecond);

}  // namespace

namespace bench {

const std::string& TableFile() {
    // The lambda runs on the first call only, and later calls return the same string, which lives
    // until the program exits. If it throws, the static stays uninitialized and the next call
    // tries the file again.
    static const std::string bytes = [] {
        const std::string path = build_paths::BuiltDir() + "/builtin/DataTable/China/data.bytes";
        std::ifstream file(path, std::ios::binary);
        if (!file) throw std::runtime_error("No table file at " + path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }();
    return bytes;
}

}  // namespace bench
