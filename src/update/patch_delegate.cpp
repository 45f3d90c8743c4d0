#include "update/patch_delegate.h"

#include <algorithm>
#include <fstream>

#include "base/boot.h"
#include "base/log.h"
#include "core/env/channel.h"
#include "core/storage/crypto.h"
#include "core/storage/file_utils.h"
#include "core/threads/main_thread.h"
#include "core/threads/proxy_thread.h"
#include "engine/device/android_bridge.h"
#include "net/patch/binary_patch_utility.h"

namespace RoDurir {
namespace {

constexpr int64_t kBlock = 1 << 20;

struct InstallerHolder {
    std::shared_ptr<PackageInstaller> installer = std::make_shared<PackageInstaller>();
};

template <class Work>
void OnWorker(Work work, const Delegate<void(uint32_t)>& callback) {
    const auto worker = std::make_shared<ProxyThread>();
    worker->runAction = [work = std::move(work), done = main_thread::Relay(callback)] {
        uint32_t result = 0;
        try {
            result = work();
        } catch (const std::exception& error) {
            logging::Error("{}", error.what());
        }
        done(result);
    };
    worker->start();
}

}  // namespace

PackageInstaller& PackageInstaller::Current() {
    return *PerBoot<InstallerHolder>().installer;
}

void PackageInstaller::Install(std::shared_ptr<PackageInstaller> installer) {
    PerBoot<InstallerHolder>().installer = std::move(installer);
}

namespace PatchDelegate {

uint32_t delegate_GetModifiedCRC(const std::string& path) {
    logging::Info("[delegate_GetModifiedCRC] path:{}", path);
    if (path.empty()) return 0;
    return GetModifiedCRC(path);
}

uint32_t GetModifiedCRC(const std::string& path) {
    using VuzavErizevo::DeltaPatch::BinaryPatchUtility;
    using VuzavErizevo::DeltaPatch::Stream;
    int64_t end = 0;
    {
        Stream stream(path, Stream::Mode::Read);
        const auto comment = BinaryPatchUtility::GetComment(stream);
        end = stream.Length() - (comment ? static_cast<int64_t>(comment->size()) : 0);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read the package " + path);
    // The end point leaves out the comment; the two bytes before it, its length, count as zero.
    uint32_t crc = 0;
    std::string block(static_cast<size_t>(kBlock), '\0');
    for (int64_t offset = 0; offset < end && in;) {
        in.read(block.data(), std::min(kBlock, end - offset));
        const int64_t got = in.gcount();
        if (got == 0) break;
        for (int64_t i = std::max<int64_t>(0, end - 2 - offset); i < got; ++i) {
            block[static_cast<size_t>(i)] = 0;
        }
        crc = crypto::Crc32({block.data(), static_cast<size_t>(got)}, crc);
        offset += got;
    }
    logging::Info("[GetModifiedCRC] crc:{}", crc);
    return crc;
}

int32_t delegate_GetCompositeSize() {
    return VuzavErizevo::DeltaPatch::BinaryPatchUtility::_compositeSize;
}

uint32_t delegate_Patch(const std::vector<std::string>& paths, int64_t packageSize) {
    logging::Info("[delegate_Patch]");
    VuzavErizevo::DeltaPatch::FilePatch::Patch(paths, packageSize);
    if (paths.size() < 2 || !FileUtils::Exists(paths[1])) return 0;
    return GetModifiedCRC(paths[1]);
}

void delegate_PatchInThread(const std::vector<std::string>& paths, int64_t packageSize,
                            const Delegate<void(uint32_t)>& callback) {
    logging::Info("[delegate_PatchInThread]");
    OnWorker([paths, packageSize] { return delegate_Patch(paths, packageSize); }, callback);
}

void delegate_GetModifiedCRCInThread(const std::string& path,
                                     const Delegate<void(uint32_t)>& callback) {
    OnWorker([path] { return delegate_GetModifiedCRC(path); }, callback);
}

int getAndroidSdkVersion() {
    const AndroidBridge::Value level =
        AndroidBridge::Current().CallStatic("android.os.Build$VERSION", "SDK_INT", {});
    if (const auto* number = std::get_if<int64_t>(&level)) return static_cast<int>(*number);
    return 0;
}

void delegate_InstallApk(const std::string& path) {
    logging::Info("[delegate_InstallApk] : {}", path);
    const int level = getAndroidSdkVersion();
    logging::Info("[delegate_InstallApk] sdk ver : {}", level);
    try {
        if (level < kProviderLevel) {
            PackageInstaller::Current().InstallFromFile(path);
            logging::Info("Install New Apk Ok");
        } else {
            const bool global = ChannelState::Instance().s_channel == Channel::Global;
            PackageInstaller::Current().InstallThroughProvider(
                path, global ? FILE_PROVIDER_NAME_X : FILE_PROVIDER_NAME_V4);
            logging::Info("[delegate_InstallApk] real call android api install");
        }
    } catch (const std::exception& error) {
        logging::Error("Error Install APK:{} --   bRetry=", error.what());
    }
}

void delegate_RestartApp(int delay) {
    logging::Info("[delegate_RestartApp]");
    PackageInstaller::Current().Restart(delay);
}

}  // namespace PatchDelegate
}  // namespace RoDurir
