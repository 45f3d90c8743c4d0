/*
 * Opens, checks and unpacks bundle files, which are zip archives that begin KoEncUtil::ENC_OFFSET
 * bytes into the file. Open and Unpack both go through CheckedEntries first, so an archive with an
 * entry outside its own folder is refused before a record is made or a file is written. A record
 * holds only a name and a path; LoadAsset takes the asset from the asset library by its key, not
 * from the archive.
 */
#include "assets/bundles/asset_bundle.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "core/storage/crypto.h"
#include "core/storage/file_utils.h"
#include "core/storage/ko_enc_util.h"
#include "core/storage/zip_archive.h"
#include "engine/assets/assets.h"

namespace fs = std::filesystem;

namespace RoDurir {
namespace {

/// Relative, plain and inside `folder`: no root, no "..", no "." and no backslash.
bool IsInside(const std::string& entry, const std::string& folder) {
    // For the folder "assets/shop/", "assets/shop/a.png" passes, "assets/shop/../x" fails on its
    // ".." part, and "assets/shop/" itself fails the size test, as it names nothing below the
    // folder.
    if (!entry.starts_with(folder) || entry.find('\\') != std::string::npos) return false;
    const fs::path path(entry);
    if (path.is_absolute() || path.has_root_name()) return false;
    for (const fs::path& part : path) {
        if (part == ".." || part == ".") return false;
    }
    return entry.size() > folder.size();
}

}  // namespace

std::vector<std::string> AssetBundle::CheckedEntries(const std::string& name,
                                                     const std::string& path) {
    // Only a failure to read the archive becomes NotABundle, which the manager answers with
    // another try. The folder check below throws a plain runtime_error, which ends the load at
    // once.
    const std::optional<ZipReader> archive = [&] {
        try {
            return std::optional<ZipReader>(std::in_place, path, std::string(),
                                            KoEncUtil::ENC_OFFSET);
        } catch (const std::runtime_error& error) {
            throw NotABundle(error.what());
        }
    }();
    const std::string folder = "assets/" + name + "/";
    std::vector<std::string> entries;
    for (const ZipReader::Entry& entry : archive->Files()) {
        if (!IsInside(entry.name, folder)) {
            throw std::runtime_error(fmt::format(
                "The bundle {} holds the entry \"{}\", which lies outside its folder {}", path,
                entry.name, folder));
        }
        entries.push_back(entry.name);
    }
    return entries;
}

Ptr<AssetBundle> AssetBundle::Open(const std::string& name, const std::string& path, uint32_t crc) {
    if (!FileUtils::Exists(path)) throw std::runtime_error("No bundle file " + path);
    if (crc != 0) {
        const uint32_t actual = FileUtils::getCRC(path);
        if (actual != crc) {
            throw std::runtime_error(fmt::format(
                "The bundle {} is damaged: its CRC is {:08X} where the manifest says {:08X}", path,
                actual, crc));
        }
    }
    // Called for its throw alone; the names are not kept.
    CheckedEntries(name, path);
    const Ptr<AssetBundle> bundle = New<AssetBundle>();
    bundle->name = name;
    bundle->path = path;
    return bundle;
}

Ptr<AssetBundle> AssetBundle::OfContent(const std::string& name) {
    const Ptr<AssetBundle> bundle = New<AssetBundle>();
    bundle->name = name;
    return bundle;
}

void AssetBundle::Unpack(const std::string& name, const std::string& path,
                         const std::string& folder) {
    const std::vector<std::string> entries = CheckedEntries(name, path);
    const ZipReader archive(path, {}, KoEncUtil::ENC_OFFSET);
    const std::vector<ZipReader::Entry> files = archive.Files();
    uint64_t declared = 0;
    for (const ZipReader::Entry& entry : files) declared += static_cast<uint64_t>(entry.size);
    FileUtils::RequireRoomToUnpack(path, declared, FileUtils::UnpackedBound(fs::file_size(path)),
                                   folder);
    const fs::path target(folder);
    // Entries go to a folder beside the target, so a failure halfway leaves the old content in
    // place. Anything an interrupted run left there is removed first, or its files would mix with
    // the new ones.
    const fs::path fresh = target.string() + ".unpacking";
    fs::remove_all(fresh);
    try {
        for (const ZipReader::Entry& entry : files) {
            const fs::path out = fresh / entry.name;
            fs::create_directories(out.parent_path());
            std::ofstream file(out, std::ios::binary);
            archive.CopyTo(entry, file);
            // The flush brings out write errors still hidden in the buffer, such as a full disk;
            // the stream's destructor would drop them silently.
            if (!file.flush()) throw std::runtime_error("Cannot write " + out.string());
        }
    } catch (...) {
        fs::remove_all(fresh);
        throw;
    }
    // The target goes first because a rename does not replace a folder that has content.
    fs::remove_all(target);
    fs::rename(fresh, target);
}

Ptr<Object> AssetBundle::LoadAsset(const std::string& key, std::type_index type) const {
    return assets::Load(type, key, assets::Space::Dynamic);
}

}  // namespace RoDurir
