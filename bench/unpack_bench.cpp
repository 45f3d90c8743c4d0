// A 64 MiB resource package unpacked by the resource step, from its cached archive to its end,
// against libzip extracting the same archive alone, in this process. The package is signed by
// the build's own key, as the build signs its updates, so that the step checks and unpacks it.

#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "assets/bundles/ko_asset_pool.h"
#include "base/build_paths.h"
#include "core/env/game_environment.h"
#include "core/storage/crypto.h"
#include "core/storage/file_utils.h"
#include "core/storage/zip_archive.h"
#include "support/client/client_test.h"
#include "support/temp_folder.h"
#include "update/package_signature.h"
#include "update/resource_update.h"
#include "update/resource_update_config.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 64;
constexpr size_t kFileBytes = 1024 * 1024;
constexpr int kGameVersion = 1000;

/// The client booted, and a package of 64 bundles of 1 MiB each, half of random bytes and half
/// of text, as content packs.
class Unpacks : public ClientTest {
public:
    Unpacks() {
        std::mt19937_64 random(1);
        for (int i = 0; i < kFiles; ++i) {
            std::string bytes(kFileBytes, '\0');
            for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
                const uint64_t word = i % 2 ? random() : 0x2020656e6f74735full + at % 7;
                std::memcpy(&bytes[at], &word, 8);
            }
            bundles.Add(fmt::format("bundle{:02}", i), bytes);
        }
        Repack();
        RoDurir::FileUtils::WriteAll(archive, package);
    }

    void TestBody() override {}

    /// The bundles with a manifest of the version after the installed one that lists none of
    /// them, so that the set is kept and nothing is laid over the content, signed.
    void Repack() {
        ZipWriter zip = bundles;
        version = RoDurir::KoAssetPool::Instance().ResourceVersion() + 1;
        zip.Add(std::string(VuzavErizevo::GameEnvironment::assetConfigFile),
                RoDurir::WriteManifest(version, {}));
        package = package_signature::Sign(zip.Finish(), signingKey);
        crc = fmt::format("{:08X}", crypto::Crc32(package));
    }

    /// Seconds from the step's start on a cached package to its report of a change; none where
    /// it reported none, or wrote no bundle.
    std::optional<double> ByResourceStep() {
        // Each unpack installs its version, so the next package brings the one after it.
        if (version <= RoDurir::KoAssetPool::Instance().ResourceVersion()) Repack();
        fs::create_directories(GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER());
        RoDurir::FileUtils::WriteAll(
            GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER() + crc + ".zip", package);
        GameUpdate::ResourceUpdateConfigNew config([] { return 0; });
        config.Parse(
            fmt::format("[{}]\nResPkgMinVer=1\nResPkgMaxVer={}\nFullResPkgUrl=http://x/p\n"
                        "FullResPkgCRC={}\nFullResPkgSize={}",
                        kGameVersion, version, crc, package.size()));
        // As libzip's folder, the bundles' folder starts empty.
        fs::remove_all(GameUpdate::ResourceDownloader::Dynamic_FOLDER());
        auto ended = std::make_shared<std::optional<bool>>();
        const auto downloader = New<GameUpdate::ResourceDownloader>();
        const auto start = std::chrono::steady_clock::now();
        downloader->StartDownload(
            config, kGameVersion,
            Delegate<void(bool)>::Unowned([ended](bool changed) { *ended = changed; }));
        while (!*ended) {
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string last = fmt::format("bundle{:02}", kFiles - 1);
        if (!**ended || !fs::exists(GameUpdate::ResourceDownloader::Dynamic_FOLDER() + last))
            return std::nullopt;
        return seconds;
    }

    /// libzip alone: every entry read and written to a file of its name.
    double ByLibzip() {
        const std::string out = folder.Path() + "/libzip/";
        fs::remove_all(out);
        fs::create_directories(out);
        const auto start = std::chrono::steady_clock::now();
        int error = 0;
        zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
        std::vector<char> buffer(1 << 16);
        const zip_int64_t count = zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_file_t* entry = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
            std::ofstream file(out + zip_get_name(zip, static_cast<zip_uint64_t>(i), 0),
                               std::ios::binary);
            for (zip_int64_t got; (got = zip_fread(entry, buffer.data(), buffer.size())) > 0;)
                file.write(buffer.data(), got);
            zip_fclose(entry);
        }
        zip_close(zip);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    TempFolder folder;
    const std::string archive = folder.Path() + "/package.zip";
    const std::string signingKey =
        RoDurir::FileUtils::ReadAll(build_paths::BinaryDir() + "/package_key");
    ZipWriter bundles;
    int version = 0;
    std::string package;
    std::string crc;
};

/// Way 0 is libzip alone, 1 the resource step.
void Unpack64MiB(benchmark::State& state) {
    const bool step = state.range(0) == 1;
    Unpacks unpacks;
    for (auto _ : state) {
        if (!step) {
            state.SetIterationTime(unpacks.ByLibzip());
            continue;
        }
        const std::optional<double> seconds = unpacks.ByResourceStep();
        if (!seconds) {
            state.SkipWithError("the resource step refused the package and unpacked nothing");
            break;
        }
        state.SetIterationTime(*seconds);
    }
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<int64_t>(kFileBytes));
}
BENCHMARK(Unpack64MiB)
    ->ArgName("step")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
