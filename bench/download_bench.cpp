// A 64 MiB download from the loopback HTTP host: by the download service's workers, against
// libcurl's easy interface fetching it in one stream, in this process and from the same host.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "core/storage/file_utils.h"
#include "net/download/http_download_service.h"
#include "server/http/http_host.h"
#include "support/client/client_test.h"
#include "support/temp_folder.h"

namespace {

constexpr int32_t kFileBytes = 64 * 1024 * 1024;

/// The client booted, a host serving the file, and a folder to download it to.
class Downloads : public ClientTest {
public:
    Downloads() {
        std::filesystem::create_directories(served);
        std::filesystem::create_directories(target);
        std::mt19937_64 random(1);
        std::string bytes(kFileBytes, '\0');
        for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            const uint64_t word = random();
            std::memcpy(&bytes[at], &word, 8);
        }
        RoDurir::FileUtils::WriteAll(served + "/pack.zip", bytes);
        crc = RoDurir::FileUtils::getCRC(served + "/pack.zip");
    }

    void TestBody() override {}

    /// Seconds from the start to the end notice, with the game's frames running meanwhile.
    double ByService(int workers) {
        std::filesystem::remove(target + "/pack.zip");
        auto ended = std::make_shared<bool>(false);
        const auto service = std::make_shared<RoDurir::HttpDownloadService>();
        const auto start = std::chrono::steady_clock::now();
        service->startDownloadService(
            host.Url("/pack.zip"), target + "/pack.zip", kFileBytes, workers, {}, {},
            RoDurir::DownloadListenerWrapper::TextNotice::Unowned(
                [ended](int32_t, int32_t, const std::string&) { *ended = true; }),
            1, nullptr, crc);
        while (!*ended) {
            engine->RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    /// The same file in one stream, written as it comes.
    double ByEasyInterface() {
        const std::string path = target + "/easy.zip";
        const auto start = std::chrono::steady_clock::now();
        std::FILE* file = std::fopen(path.c_str(), "wb");
        CURL* curl = curl_easy_init();
        const std::string url = host.Url("/pack.zip");
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
        const CURLcode result = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        std::fclose(file);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (result != CURLE_OK || std::filesystem::file_size(path) != kFileBytes)
            throw std::runtime_error("the easy download failed");
        return seconds;
    }

private:
    TempFolder folder;
    const std::string served = folder.Path() + "/served";
    const std::string target = folder.Path() + "/got";
    server::HttpHost host{served};
    uint32_t crc = 0;
};

/// Workers 0 is libcurl's easy interface; any other count is the service with that many.
void Download64MiB(benchmark::State& state) {
    const auto workers = static_cast<int>(state.range(0));
    Downloads downloads;
    for (auto _ : state)
        state.SetIterationTime(workers == 0 ? downloads.ByEasyInterface()
                                            : downloads.ByService(workers));
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}
BENCHMARK(Download64MiB)
    ->ArgName("workers")
    ->Arg(0)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
