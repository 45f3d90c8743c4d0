/*
 * Decides whether a downloaded package may be unpacked. Verify maps the archive into memory and
 * has its signature checked by the configured key; VerifyResourceVersion reads the version out of
 * the package's manifest and compares it with the offered and the installed one, which means
 * something only after Verify has passed the same file. Both throw their reasons inside their own
 * try block, so a refusal of either kind ends as one logged line and false. RequireKeySetting
 * throws to its caller instead.
 */
#include "update/package_authenticity.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

#include "assets/bundles/ko_asset_pool.h"
#include "base/format.h"
#include "base/log.h"
#include "core/env/game_environment.h"
#include "core/env/settings.h"
#include "core/storage/zip_archive.h"
#include "update/package_signature.h"

namespace package_authenticity {
namespace {

/// A manifest passes this only in a package far larger than the game's: its first line is enough.
constexpr int64_t kMostManifestBytes = 64 << 20;

/// The resource version in the first line of the package's manifest, of the last entry of that
/// name, as unpacking writes it.
int BroughtVersion(const std::string& packagePath) {
    const ZipReader archive(packagePath, "");
    std::optional<ZipReader::Entry> manifest;
    for (const ZipReader::Entry& entry : archive.Files()) {
        if (entry.name == VuzavErizevo::GameEnvironment::assetConfigFile) manifest = entry;
    }
    if (!manifest) {
        throw std::invalid_argument(
            Format("it carries no {0} to say which resource version it brings",
                   VuzavErizevo::GameEnvironment::assetConfigFile));
    }
    // The declared size is tested before CopyTo, because the manifest is unpacked whole into
    // memory. The limit is 64 << 20, or 67108864 bytes.
    if (manifest->size > kMostManifestBytes) {
        throw std::invalid_argument(Format("its {0} declares {1} bytes, past the {2} it may take",
                                           manifest->name, manifest->size, kMostManifestBytes));
    }
    std::ostringstream text;
    archive.CopyTo(*manifest, text);
    return RoDurir::KoAssetPool::ManifestVersion(text.str());
}

/// The file's bytes, mapped rather than read, since a full package may be large.
class MappedFile {
public:
    // The destructor does not run for a constructor that throws, so the descriptor is closed by
    // hand on each way out. A mapping outlives its descriptor, which is why the file can be closed
    // at once.
    explicit MappedFile(const std::string& path) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            throw std::invalid_argument(std::string("it cannot be read: ") + std::strerror(errno));
        struct stat status {};
        // A folder can be opened for reading too, so a successful open does not yet prove a
        // regular file.
        if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
            close(file);
            throw std::invalid_argument("it is not a file");
        }
        size = static_cast<size_t>(status.st_size);
        // mmap refuses a length of 0; an empty file therefore stays unmapped and Bytes gives an
        // empty view.
        if (size > 0) {
            data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0);
            // MAP_FAILED is not null, so it is turned into null: the destructor and Bytes then
            // have one value to test.
            if (data == MAP_FAILED) data = nullptr;
        }
        close(file);
        if (size > 0 && !data) {
            throw std::invalid_argument(std::string("it cannot be mapped: ") +
                                        std::strerror(errno));
        }
    }
    ~MappedFile() {
        if (data) munmap(data, size);
    }
    // A copy would unmap the same pages a second time.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The view points into the mapping and must not outlive this object.
    std::string_view Bytes() const { return {static_cast<const char*>(data), data ? size : 0}; }

private:
    void* data = nullptr;
    size_t size = 0;
};

}  // namespace

void RequireKeySetting() {
    const std::string& key = Settings::Instance().packageKey;
    if (key.empty()) return;
    try {
        package_signature::RequirePublicKey(key);
    } catch (const std::invalid_argument& error) {
        // The reason is wrapped with the setting's name, since the key check knows nothing of
        // settings.
        throw std::invalid_argument(Format("The setting \"packageKey\": {0}", error.what()));
    }
}

bool Verify(const std::string& packagePath) {
    try {
        const std::string& key = Settings::Instance().packageKey;
        // Thrown inside the try, so a setting without a key is logged and refused like a bad
        // signature.
        if (key.empty())
            throw std::invalid_argument("the setting packageKey names no key to check it by");
        const MappedFile archive(packagePath);
        package_signature::VerifyArchive(archive.Bytes(), key);
        logging::Info("The package {} is signed by the key {}", packagePath, key);
        return true;
    } catch (const std::exception& error) {
        logging::Error("The package {} is refused: {}", packagePath, error.what());
        return false;
    }
}

bool VerifyResourceVersion(const std::string& packagePath, int offered, int installed) {
    try {
        const int brought = BroughtVersion(packagePath);
        if (brought != offered) {
            throw std::invalid_argument(
                Format("it brings resource version {0}, where it is offered as version {1}",
                       brought, offered));
        }
        // An equal version is refused as well: with 7 installed, a package of 7 offered as 7
        // passes the test above and stops here, while 8 offered as 8 goes on.
        if (brought <= installed) {
            throw std::invalid_argument(
                Format("it brings resource version {0}, which is not above the installed {1}",
                       brought, installed));
        }
        // The asset pool takes no updated set of another application version's resources: it
        // would delete it, and with it the bundles that served before, once it was installed.
        if (RoDurir::KoAssetPool::ToBaseVersion(brought) !=
            RoDurir::KoAssetPool::ToBaseVersion(installed)) {
            throw std::invalid_argument(
                Format("it brings resource version {0}, of another application version than the "
                       "installed {1}",
                       brought, installed));
        }
        return true;
    } catch (const std::exception& error) {
        logging::Error("The package {} is refused: {}", packagePath, error.what());
        return false;
    }
}

}  // namespace package_authenticity
