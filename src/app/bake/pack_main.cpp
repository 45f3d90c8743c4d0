// brightmoor-pack: packs the content's assets into the bundles that ship beside the game, with
// their manifest, in OUT/AssetBundles/PLATFORM/. Without a version the set is the build's own, of
// the build's resource version; given a version and another content folder, it makes the set of
// a resource update from it, and with --package also the update's package, signed. It also makes
// the key pairs that sign packages, and signs archives made otherwise.

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>

#include "assets/bundles/bundle_packer.h"
#include "base/build_paths.h"
#include "core/env/platform.h"
#include "core/env/settings.h"
#include "core/framework/frame_config.h"
#include "core/storage/file_utils.h"
#include "core/storage/zip_archive.h"
#include "update/package_signature.h"

namespace {

namespace fs = std::filesystem;

/// Writes a new file that only its owner may read; an existing one is kept, so that no key that
/// signed packages is lost.
void WriteOwnerOnly(const std::string& path, std::string_view bytes) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        throw std::runtime_error("Cannot make " + path + ": " + std::strerror(errno));
    }
    const bool written =
        write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (close(file) != 0 || !written) throw std::runtime_error("Cannot write " + path);
}

void NewKey(const std::string& path) {
    const package_signature::KeyPair pair = package_signature::NewKeyPair();
    WriteOwnerOnly(path, pair.privateKeyPem);
    RoDurir::FileUtils::WriteAll(path + ".pub", pair.publicKeyHex + "\n");
    fmt::print("packageKey = {}\n", pair.publicKeyHex);
}

/// Every file below `folder`, by its path inside it, in one archive.
std::string ZipOf(const std::string& folder) {
    ZipWriter zip;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            zip.Add(fs::relative(entry.path(), folder).generic_string(),
                    RoDurir::FileUtils::ReadAll(entry.path().string()));
        }
    }
    return zip.Finish();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Packs the content into bundles in OUT/AssetBundles/PLATFORM/, of the build's resource "
        "version, or of VERSION from CONTENT for a resource update; makes and uses the keys that "
        "sign update packages.");
    std::string out;
    std::optional<int> version;
    std::string content = build_paths::ContentDir();
    std::string newKey;
    std::string signKey;
    std::string package;
    std::vector<std::string> toSign;
    app.add_option("OUT", out, "The folder that receives AssetBundles/");
    app.add_option("VERSION", version, "The resource version of the set (default: the build's)");
    app.add_option("CONTENT", content, "The content folder to pack (default: the build's)");
    app.add_option("--new-key", newKey,
                   "Make a key pair: FILE the private key, readable by its owner only, and "
                   "FILE.pub the public key that the setting packageKey takes; it prints that "
                   "setting's line")
        ->type_name("FILE");
    app.add_option("--sign-key", signKey, "The private key that signs what is made or named")
        ->type_name("FILE");
    app.add_option("--package", package,
                   "Also write the packed set as a resource package, signed with --sign-key")
        ->type_name("FILE.zip");
    app.add_option("--sign", toSign, "Sign these zip archives in place with --sign-key")
        ->type_name("ARCHIVE");
    app.failure_message(
        [](const CLI::App*, const CLI::Error& error) { return fmt::format("{}\n", error.what()); });
    CLI11_PARSE(app, argc, argv);
    try {
        if (!newKey.empty()) NewKey(newKey);
        if ((!package.empty() || !toSign.empty()) && signKey.empty()) {
            throw std::invalid_argument("--package and --sign need --sign-key");
        }
        const std::string privateKey = signKey.empty() ? "" : RoDurir::FileUtils::ReadAll(signKey);
        for (const std::string& archive : toSign) {
            RoDurir::FileUtils::WriteAll(
                archive, package_signature::Sign(RoDurir::FileUtils::ReadAll(archive), privateKey));
        }
        if (out.empty()) {
            if (newKey.empty() && toSign.empty()) throw std::invalid_argument("OUT is required");
            return 0;
        }
        const std::string set = out + "/" + std::string(RoDurir::FrameConfig::AssetBundlesFolder) +
                                "/" + std::string(PlatformChoose::BundleFolder());
        RoDurir::BundlePacker::Pack(
            content, set,
            version.value_or(RoDurir::BundlePacker::BuildResourceVersion(Settings{}.versionName)));
        if (!package.empty()) {
            RoDurir::FileUtils::WriteAll(package, package_signature::Sign(ZipOf(set), privateKey));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
