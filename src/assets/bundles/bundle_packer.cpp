/*
 * Turns each folder directly under the content's `assets` into one bundle, and writes a text
 * manifest listing them with checksum, hash, assets and dependencies. `Pack` drives the work: it
 * gathers the bundle and atlas names first, because `Dependencies` can recognise a reference only
 * against those complete lists, then zips folder by folder and writes the manifest from the
 * collected entries. Sorted names and a fixed entry time keep the output the same for the same
 * sources, and a file is rewritten only when its content differs.
 */
#include "assets/bundles/bundle_packer.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/text.h"
#include "core/env/build.h"
#include "core/env/platform.h"
#include "core/framework/frame_config.h"
#include "core/storage/crypto.h"
#include "core/storage/file_utils.h"
#include "core/storage/ko_enc_util.h"
#include "core/storage/zip_archive.h"

namespace fs = std::filesystem;

namespace RoDurir::BundlePacker {
namespace {

// Lower case, because it is compared with words already lowered.
constexpr std::string_view kKeyPrefix = "assets/dynamicassets/";
// Serves both as the folder read on disk and as the name of the bundle that sprite references
// resolve to.
constexpr std::string_view kSpriteFolder = "atlas";
constexpr std::time_t kPackedTime =
    1577836800;  // 2020-01-01, so that the same sources make the same bytes

// A folder that can't be opened gives an empty list instead of throwing, so content without
// atlases still packs.
std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order; sorting fixes the order of the manifest's
    // entries.
    std::ranges::sort(names);
    return names;
}

bool IsWordCharacter(char character) {
    // The cast matters: `isalnum` is undefined for negative values, which UTF-8 bytes become where
    // `char` is signed.
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_' ||
           character == '/' || character == '.' || character == '-';
}

/// The key of a file's asset: its path in the bundle, less everything from its first dot.
std::string AssetName(const fs::path& relative) {
    // Cutting at the first dot drops compound extensions whole: "ui/tooltips.prefab.yaml" becomes
    // "ui/tooltips".
    std::string stem = relative.filename().string();
    stem = stem.substr(0, stem.find('.'));
    return (relative.parent_path() / stem).generic_string();
}

}  // namespace

// Finds references by scanning the raw text for path-like words, without parsing the YAML.
// "Assets/DynamicAssets/Prefab/UI/Tooltips" is lowered, loses the prefix and yields "prefab".
// `bundle`, `bundles` and `atlases` must be in lower case to match.
std::vector<std::string> Dependencies(const std::string& bundle, const std::string& source,
                                      const std::vector<std::string>& bundles,
                                      const std::vector<std::string>& atlases) {
    std::set<std::string> found;
    for (size_t at = 0; at < source.size();) {
        if (!IsWordCharacter(source[at])) {
            ++at;
            continue;
        }
        const size_t end = std::find_if_not(source.begin() + static_cast<std::ptrdiff_t>(at),
                                            source.end(), IsWordCharacter) -
                           source.begin();
        std::string word = text::ToLower(source.substr(at, end - at));
        at = end;
        if (word.starts_with(kKeyPrefix)) word.erase(0, kKeyPrefix.size());
        const size_t slash = word.find('/');
        // A word without a slash, or starting with one, names no first folder.
        if (slash == std::string::npos || slash == 0) continue;
        std::string first = word.substr(0, slash);
        // A sprite path starts with its atlas, not its bundle, so "common/button" counts as
        // "atlas" when `atlas/common` exists. This comes before the bundle check, so an atlas wins
        // over a bundle of the same name.
        if (std::ranges::count(atlases, first) > 0) first = kSpriteFolder;
        if (first != bundle && std::ranges::count(bundles, first) > 0) found.insert(first);
    }
    return {found.begin(), found.end()};
}

int BuildResourceVersion(std::string_view versionName) {
    // Integer division drops the remainder, so versions within one block share a result: with a
    // splitter of 100, 1234 would give 12 and then 1201.
    const int key = Build::ResloveVersionNumber(versionName) / FrameConfig::BaseVersionSpliter;
    return key * FrameConfig::BaseVersionSpliter + 1;
}

std::vector<KoDescAssetbundle> Pack(const std::string& contentRoot, const std::string& outFolder,
                                    int resourceVersion) {
    const fs::path assets = fs::path(contentRoot) / "assets";
    // `folders` keeps the case on disk for opening files, `bundles` the lower-case names; both are
    // read by the same index, so their order must stay aligned.
    const std::vector<std::string> folders = FolderNames(assets);
    std::vector<std::string> bundles;
    for (const std::string& folder : folders) bundles.push_back(text::ToLower(folder));
    std::vector<std::string> atlases;
    for (const std::string& atlas : FolderNames(assets / std::string(kSpriteFolder)))
        atlases.push_back(text::ToLower(atlas));

    fs::create_directories(outFolder);
    std::vector<KoDescAssetbundle> entries;
    for (size_t index = 0; index < folders.size(); ++index) {
        const std::string& name = bundles[index];
        const fs::path folder = assets / folders[index];
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        // File order decides the zip's entry order, and so its bytes and CRC.
        std::ranges::sort(files);

        ZipWriter writer;
        KoDescAssetbundle bundle{.Name = name, .Assets = std::vector<KoDescAsset>{}};
        std::set<std::string> dependencies;
        for (const fs::path& file : files) {
            const fs::path relative = file.lexically_relative(folder);
            const std::string bytes = FileUtils::ReadAll(file.string());
            writer.Add("assets/" + name + "/" + relative.generic_string(), bytes, kPackedTime);
            bundle.Assets->push_back({.AssetName = AssetName(relative),
                                      .MemorySize = static_cast<int32_t>(bytes.size())});
            if (file.extension() == ".yaml") {
                for (std::string& dependency : Dependencies(name, bytes, bundles, atlases))
                    dependencies.insert(std::move(dependency));
            }
        }
        const std::string packed = KoEncUtil::PackOffset(writer.Finish());
        // Checksum and hash cover the bytes after `PackOffset`, exactly as they are written to
        // disk, not the plain zip.
        bundle.CRC = crypto::Crc32(packed);
        bundle.Hash = Hash128::FromHex(crypto::Md5Hex(packed));
        bundle.Dependencies.assign(dependencies.begin(), dependencies.end());
        const std::string path = (fs::path(outFolder) / name).string();
        if (FileUtils::getDataFromFile(path) != packed) FileUtils::WriteAll(path, packed);
        entries.push_back(std::move(bundle));
    }
    // The manifest's own bundle, named after the platform, is the one the manager opens first;
    // the text manifest is its content, so it holds nothing.
    const std::string platform =
        (fs::path(outFolder) / std::string(PlatformChoose::BundleFolder())).string();
    const std::string empty = KoEncUtil::PackOffset(ZipWriter().Finish());
    if (FileUtils::getDataFromFile(platform) != empty) FileUtils::WriteAll(platform, empty);
    // `entries` lacks the platform's bundle, so neither the manifest nor the returned list names
    // it.
    const std::string manifest = WriteManifest(resourceVersion, entries);
    const std::string manifestPath = (fs::path(outFolder) / "AssetDatabase.manifest").string();
    if (FileUtils::getDataFromFile(manifestPath) != manifest)
        FileUtils::WriteAll(manifestPath, manifest);
    return entries;
}

}  // namespace RoDurir::BundlePacker
