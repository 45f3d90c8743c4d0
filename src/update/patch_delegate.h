#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"

namespace RoDurir {

/// What the installed system is asked to do with a package: hand it to the installer, or restart
/// the application. A phone's answers reach its own installer and activity; the desktop has
/// neither, so its stand-in only records each request, for whoever looks.
class PackageInstaller {
public:
    struct Request {
        enum class Kind { InstallFromFile, InstallThroughProvider, Restart };
        Kind kind = Kind::InstallFromFile;
        std::string path;      // of the package
        std::string provider;  // the file provider's class, for an install through one
        int delay = 0;         // of a restart
    };

    virtual ~PackageInstaller() = default;
    /// An install with the package's own file address, as systems below level 24 take it.
    virtual void InstallFromFile(const std::string& path) {
        Record({Request::Kind::InstallFromFile, path});
    }
    /// An install through the application's file provider, with read access granted.
    virtual void InstallThroughProvider(const std::string& path, const std::string& provider) {
        Record({Request::Kind::InstallThroughProvider, path, provider});
    }
    virtual void Restart(int delay) { Record({Request::Kind::Restart, {}, {}, delay}); }

    const std::vector<Request>& Requests() const { return requests; }

    /// This boot's installer, the desktop's stand-in unless another was installed.
    static PackageInstaller& Current();
    static void Install(std::shared_ptr<PackageInstaller> installer);

private:
    void Record(Request request) { requests.push_back(std::move(request)); }

    std::vector<Request> requests;
};

/// The bridge of the package update to what touches the installed package or the system: the
/// channel-independent CRC-32 of a package, the patch of a package on a worker, its progress, the
/// installer and the restart. This build has no native patch library, so the patch and the CRC are
/// the application's own (net/patch).
namespace PatchDelegate {

constexpr char FILE_PROVIDER_NAME_V4[] = "android.support.v4.content.FileProvider";
constexpr char FILE_PROVIDER_NAME_X[] = "androidx.core.content.FileProvider";
/// The level from which the installer takes packages only through a file provider.
constexpr int kProviderLevel = 24;

/// Bytes of the new package written by the running patch.
int32_t delegate_GetCompositeSize();
/// 0 for an empty path.
uint32_t delegate_GetModifiedCRC(const std::string& path);
/// The CRC-32 of a package as if its zip comment were empty; the same for two packages that
/// differ only in their comment. Throws when the file cannot be read.
uint32_t GetModifiedCRC(const std::string& path);
/// On a worker; the callback gets the CRC, or 0 when the package could not be read, on the main
/// thread.
void delegate_GetModifiedCRCInThread(const std::string& path,
                                     const Delegate<void(uint32_t)>& callback);
/// The installed package, the package to write and the patch, in that order, and the size that
/// the update names for the new package, which the patch may not pass. Gives the new package's
/// CRC as `GetModifiedCRC` does, 0 when there is none.
uint32_t delegate_Patch(const std::vector<std::string>& paths, int64_t packageSize);
/// On a worker; the callback gets `delegate_Patch`'s CRC on the main thread.
void delegate_PatchInThread(const std::vector<std::string>& paths, int64_t packageSize,
                            const Delegate<void(uint32_t)>& callback);
/// 0 off a phone.
int getAndroidSdkVersion();
void delegate_InstallApk(const std::string& path);
void delegate_RestartApp(int delay);

}  // namespace PatchDelegate
}  // namespace RoDurir
