/*
 * Picks the server by the build's mode, or in a development build by a number kept in a file. The
 * address, the port and the cache path come from CurrentEndpoint, which asks getSvrEnv anew on
 * every call, so a development build reads the file each time and a switch shows at the next
 * query. In other builds setSvrEnv still writes the file, but getSvrEnv does not look at it.
 */
#include "core/env/svr_env_setting.h"

#include "base/log.h"
#include "core/env/build.h"
#include "core/framework/frame_application.h"
#include "core/storage/file_util.h"

namespace FileUtil = RoDurir::FileUtil;

namespace SvrEnvSetting {
namespace {

constexpr int kUnknownEnvPort = 443;

struct Endpoint {
    std::string host;
    int port = kUnknownEnvPort;
    std::string_view cacheFile;
};

Endpoint CurrentEndpoint() {
    const Settings& settings = Settings::Instance();
    switch (getSvrEnv()) {
        case DEV_ENV: return {settings.serverHost, settings.serverPort, "poll_dev.conf"};
        case TEST_ENV: return {settings.serverHost, settings.serverPort, "poll_test.conf"};
        case RELEASE_ENV:
        case PRERELEASE_ENV: return {settings.serverHost, settings.serverPort, "poll.conf"};
        case VERIFY_ENV: return {settings.verifyHost, settings.verifyPort, "poll.conf"};
    }
    // Reached when the file's number is no enumerator, such as 9; the defaults of Endpoint then
    // give the unknown environment's answer.
    return {};
}

std::string floderPath() {
    return RoDurir::FrameApplication::StoragePath() + "Env/";
}

std::string svrEnvPath() {
    return floderPath() + "qorv_svrenv";
}

}  // namespace

SvrEnv getDefaultEnv() {
    switch (RoDurir::Build::mode()) {
        case BuildMode::Release: return RoDurir::Build::govVersion() ? VERIFY_ENV : RELEASE_ENV;
        case BuildMode::Preview: return PRERELEASE_ENV;
        case BuildMode::Test: return TEST_ENV;
        // Takes Dev and also None, which does not count as IsDev and so never reads the file.
        default: return DEV_ENV;
    }
}

SvrEnv getSvrEnv() {
    if (!RoDurir::Build::IsDev()) return getDefaultEnv();
    // initSvrEnv has to start from getDefaultEnv: asking getSvrEnv there would lead back here
    // while the file is missing.
    if (!FileUtil::IsExistsFile(svrEnvPath())) initSvrEnv();
    std::optional<std::fstream> file = FileUtil::FileOpen(svrEnvPath(), std::ios::in);
    return file ? static_cast<SvrEnv>(FileUtil::BrReadInt32(*file)) : getDefaultEnv();
}

void setSvrEnv(SvrEnv value) {
    if (!FileUtil::IsExistsDirectory(floderPath())) FileUtil::CreateDirectory(floderPath());
    if (std::optional<std::fstream> file = FileUtil::FileOpen(svrEnvPath(), std::ios::out)) {
        FileUtil::BwWrite(*file, value);
    }
}

void initSvrEnv() {
    logging::Info("SvrEnvSetting initSvrEnv");
    if (!FileUtil::IsExistsFile(svrEnvPath())) setSvrEnv(getDefaultEnv());
}

std::string getSvrAddress() {
    return CurrentEndpoint().host;
}

int getSvrPort() {
    return CurrentEndpoint().port;
}

std::string getCacheIpPortFilePath() {
    const std::string file(CurrentEndpoint().cacheFile);
    // Without this test an unknown environment would get the bare storage folder as its file.
    return file.empty() ? file : RoDurir::FrameApplication::StoragePath() + file;
}

bool isDevEnv() {
    return getSvrEnv() == DEV_ENV;
}

bool isReleaseEnv() {
    return getSvrEnv() == RELEASE_ENV;
}

}  // namespace SvrEnvSetting
