#include "update/patch_delegate.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "base/boot.h"
#include "base/log.h"
#include "core/env/channel.h"
#include "core/storage/crypto.h"
#include "core/storage/file_utils.h"
#include "core/threads/main_thread.h"
#include "core/threads/proxy_thread.h"
#include "engine/device/android_bridge.h"

namespace RoDurir {
namespace {

constexpr int64_t kBlock = 1 << 20;
constexpr int64_t kEndRecord = 22;  // bytes of a zip's end record without its comment
constexpr int64_t kLongestComment = 65535;

struct InstallerHolder {
    std::shared_ptr<PackageInstaller> installer = std::make_shared<PackageInstaller>();
};

/// The length of the zip comment that ends the file, 0 when it has no end record.
int64_t CommentLength(std::ifstream& in, int64_t fileLength) {
    const int64_t tailLength = std::min(fileLength, kEndRecord + kLongestComment);
    std::string tail(static_cast<size_t>(tailLength), '\0');
    in.seekg(fileLength - tailLength);
    in.read(tail.data(), tailLength);
    for (int64_t i = tailLength - 4; i >= 0; --i) {
        if (i + kEndRecord > tailLength ||
            tail.compare(static_cast<size_t>(i), 4, "PK\x05\x06") != 0)
            continue;
        const auto low = static_cast<unsigned char>(tail[static_cast<size_t>(i + 20)]);
        const auto high = static_cast<unsigned char>(tail[static_cast<size_t>(i + 21)]);
        const int64_t length = low | (high << 8);
        if (i + kEndRecord + length == tailLength) return length;
    }
    return 0;
}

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
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw std::runtime_error("Cannot read the package " + path);
    const int64_t fileLength = in.tellg();
    // The end point leaves out the comment; the two bytes before it, its length, count as zero.
    const int64_t end = fileLength - CommentLength(in, fileLength);
    in.clear();
    in.seekg(0);
    uint32_t crc = 0;
    std::string block(static_cast<size_t>(kBlock), '\0');
    for (int64_t offset = 0; offset < end && in;) {
        const int64_t wanted = std::min(kBlock, end - offset);
        in.read(block.data(), wanted);
        const int64_t got = in.gcount();
        for (int64_t i = std::max<int64_t>(0, end - 2 - offset); i < got; ++i)
            block[static_cast<size_t>(i)] = 0;
        crc = crypto::Crc32({block.data(), static_cast<size_t>(got)}, crc);
        offset += got;
        if (got == 0) break;
    }
    logging::Info("[GetModifiedCRC] crc:{}", crc);
    return crc;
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

void MoveWithComment(const std::string& source, const std::string& target,
                     const std::string& final) {
    std::string comment;
    if (std::ifstream in{source, std::ios::binary | std::ios::ate}) {
        const int64_t length = in.tellg();
        if (length > 0) {
            const int64_t commentLength = CommentLength(in, length);
            comment.resize(static_cast<size_t>(commentLength));
            in.clear();
            in.seekg(length - commentLength);
            in.read(comment.data(), commentLength);
        }
    }
    try {
        std::fstream out(target, std::ios::binary | std::ios::in | std::ios::out | std::ios::ate);
        if (!out) throw std::runtime_error("Cannot open " + target);
        const int64_t length = out.tellg();
        std::ifstream reading(target, std::ios::binary);
        const int64_t oldLength = length > 0 ? CommentLength(reading, length) : 0;
        std::string tail(std::min<int64_t>(length, kEndRecord), '\0');
        reading.seekg(length - oldLength - static_cast<int64_t>(tail.size()));
        reading.read(tail.data(), static_cast<std::streamsize>(tail.size()));
        if (tail.size() == static_cast<size_t>(kEndRecord) && tail.starts_with("PK\x05\x06")) {
            out.seekp(length - oldLength - 2);
            const char field[2] = {static_cast<char>(comment.size() & 0xFF),
                                   static_cast<char>(comment.size() >> 8)};
            out.write(field, 2);
            out.write(comment.data(), static_cast<std::streamsize>(comment.size()));
            out.close();
            std::filesystem::resize_file(target,
                                         length - oldLength + static_cast<int64_t>(comment.size()));
        } else {
            logging::Error("SetComment Error, EOCD Not Found");
        }
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
    }
    logging::Info("ResetComment Move");
    FileUtils::Move(target, final);
}

void delegate_RestartApp(int delay) {
    logging::Info("[delegate_RestartApp]");
    PackageInstaller::Current().Restart(delay);
}

}  // namespace PatchDelegate
}  // namespace RoDurir
