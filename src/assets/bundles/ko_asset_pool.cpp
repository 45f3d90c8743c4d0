/*
 * Parses the shipped and the updated bundle manifest into two dictionaries keyed by bundle name,
 * and answers lookups in either. Load has to run before LoadExternal, because the updated set is
 * judged against the resource version that Load stored. Both read the head lines themselves and
 * leave the records to CreateDict. WriteManifest produces the same layout, so a change of format
 * has to be made on both sides.
 */
#include "assets/bundles/ko_asset_pool.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/boot.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "core/env/game_environment.h"
#include "core/env/platform.h"
#include "core/framework/frame_config.h"
#include "core/storage/file_utils.h"

namespace RoDurir {
namespace {

constexpr int kHexDigits = 32;
constexpr int kHalfDigits = 16;

std::string PlatformBundle() {
    return std::string(PlatformChoose::BundleFolder());
}

/// The text after the first "=", or the whole line.
int ReadVersion(const std::string& line) {
    const size_t equals = line.find('=');
    const std::string_view value = equals == std::string::npos
                                       ? std::string_view(line)
                                       : std::string_view(line).substr(equals + 1);
    const std::optional<int> version = parse::TryInt(value);
    if (!version) throw std::invalid_argument(fmt::format("\"{}\" is no resource version", line));
    return *version;
}

bool MoreRecords(std::istream& reader) {
    const int next = reader.peek();
    return next != std::char_traits<char>::eof() && next != '\0';
}

// "a,10|b,x|c" gives a with 10 and b with 0, and drops c, which has no size field. An empty line
// gives an empty list, not an unset one.
std::vector<KoDescAsset> ReadAssets(const std::string& line) {
    std::vector<KoDescAsset> assets;
    if (line.empty()) return assets;
    for (const std::string& item : text::Split(line, '|')) {
        const std::vector<std::string> parts = text::Split(item, ',');
        if (parts.size() != 2) continue;
        assets.push_back(
            {.AssetName = parts[0], .MemorySize = parse::TryInt(parts[1]).value_or(0)});
    }
    return assets;
}

// std::getline removes only the "\n", so after Windows line ends a "\r" would stick to the last
// field and, for instance, make a hash 33 characters long.
void StripReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

// An exact match anywhere in the list wins over one that differs in case, so "Icon" and "icon" can
// stand side by side. The result points into the given list.
const KoDescAsset* FindAsset(const std::vector<KoDescAsset>& assets, const std::string& name) {
    for (const KoDescAsset& asset : assets) {
        if (asset.AssetName == name) return &asset;
    }
    for (const KoDescAsset& asset : assets) {
        if (text::EqualsIgnoringCase(asset.AssetName, name)) return &asset;
    }
    return nullptr;
}

}  // namespace

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != kHexDigits) return std::nullopt;
    Hash128 hash;
    // The first 16 digits fill high and the last 16 low. Each digit shifts the earlier ones up by
    // four bits, so a half that ends in "1f" has 0x1f as its lowest byte.
    for (const auto& [half, at] : {std::pair{&hash.high, 0}, std::pair{&hash.low, kHalfDigits}}) {
        for (const char digit : text.substr(at, kHalfDigits)) {
            const std::optional<uint32_t> value = parse::TryHex(std::string_view(&digit, 1));
            if (!value) return std::nullopt;
            *half = (*half << 4) | *value;
        }
    }
    return hash;
}

std::string Hash128::ToString() const {
    // Padding with zeros keeps the text at 32 digits, the only length that Parse accepts.
    return fmt::format("{:016x}{:016x}", high, low);
}

KoAssetPool& KoAssetPool::Instance() {
    return PerBoot<KoAssetPool>();
}

int KoAssetPool::ToBaseVersion(int version) {
    return version / FrameConfig::BaseVersionSpliter;
}

// Expects the stream to stand behind the two head lines, at pairs of a bundle line and an asset
// line. An exception midway leaves the dictionary without the platform entry, which is added last.
void KoAssetPool::CreateDict(std::istream& reader, Dict& dictionary, bool external) {
    dictionary.clear();
    const std::string platform = PlatformBundle();
    std::string line;
    while (MoreRecords(reader)) {
        std::getline(reader, line);
        StripReturn(line);
        const std::vector<std::string> fields = text::Split(line, '|');
        const std::optional<uint32_t> crc =
            fields.size() > 1 ? parse::TryUInt(fields[1]) : std::nullopt;
        const std::optional<Hash128> hash =
            fields.size() > 2 ? Hash128::Parse(fields[2]) : std::nullopt;
        if (!crc || !hash) {
            logging::Error("AssetDatabase.manifest: the bundle line \"{}\" lacks a CRC or a hash",
                           line);
            break;
        }
        std::string assetLine;
        if (!std::getline(reader, assetLine))
            throw std::runtime_error(fmt::format("the bundle {} has no asset line", fields[0]));
        StripReturn(assetLine);
        // The platform's name is reserved for the entry added after the loop, which would
        // overwrite a record of that name.
        if (fields[0] == platform || dictionary.contains(fields[0])) {
            throw std::runtime_error(fmt::format("the bundle {} is listed twice", fields[0]));
        }
        KoDescAssetbundle& entry = dictionary[fields[0]];
        entry = {.Name = fields[0], .CRC = *crc, .Hash = *hash, .Assets = ReadAssets(assetLine)};
        // WriteManifest ends the line with "|" when there are no dependencies; dropping empties
        // keeps that from becoming one dependency with an empty name. Lines of three fields are
        // accepted too.
        if (fields.size() > 3)
            entry.Dependencies = text::Split(fields[3], ',', text::Empties::Drop);
    }
    // Its Assets stay unset, and its CRC tells the two sets apart: 1 for the updated one, 0 for
    // the shipped one.
    dictionary[platform] = {.Name = platform, .CRC = external ? 1U : 0U};
    logging::Info("KoAssetPool CreateDict Loading Success");
}

int KoAssetPool::ManifestVersion(std::string_view manifest) {
    std::string line(manifest.substr(0, manifest.find('\n')));
    StripReturn(line);
    return ReadVersion(line);
}

void KoAssetPool::Load(const std::string& text) {
    logging::Info("Start loading internal AssetDatabase.manifest");
    std::istringstream reader(text);
    std::string line;
    if (!std::getline(reader, line)) return;
    StripReturn(line);
    if (line.empty()) return;
    try {
        resourceVersion = ReadVersion(line);
        // Passes over the line of notes, which CreateDict would take for a bundle line with a bad
        // CRC.
        std::getline(reader, line);
        CreateDict(reader, _assetDatabaseDict, false);
    } catch (const std::exception& error) {
        logging::Error("AssetDatabase.manifest: {}", error.what());
    }
}

// A missing manifest or a refused version deletes the folder; a manifest that cannot be read is
// logged and its files stay.
void KoAssetPool::LoadExternal() {
    const std::string path = VuzavErizevo::GameEnvironment::AssetConfigPath();
    const std::string folder = std::filesystem::path(path).parent_path().string();
    logging::Info("Start loading external AssetDatabase.manifest:{}", path);
    std::ifstream reader(path, std::ios::binary);
    if (!reader) {
        logging::Info("External AssetDatabase.manifest not exist");
        FileUtils::DeletedDirectory(folder);
        return;
    }
    try {
        std::string line;
        std::getline(reader, line);
        StripReturn(line);
        const int version = ReadVersion(line);
        logging::Info("external ResourceVersion:{}", version);
        // With 100000001 in use, whose base is 1000, a set numbered 100000001 or 100000002 is
        // kept, while 200000001 is higher but has another base and falls through to the deletion
        // below.
        if (version >= resourceVersion &&
            ToBaseVersion(version) == ToBaseVersion(resourceVersion)) {
            resourceVersion = version;
            std::getline(reader, line);
            CreateDict(reader, _assetDatabaseDictExternal, true);
            return;
        }
    } catch (const std::exception& error) {
        logging::Error("{}: {}", path, error.what());
        return;
    }
    // Windows does not normally delete a file that is still open, so the stream is closed first.
    reader.close();
    FileUtils::DeletedDirectory(folder);
    FileUtils::Delete(path);
}

const KoDescAssetbundle* KoAssetPool::GetAssetbundleDesc(const std::string& bundle,
                                                         bool external) const {
    const Dict& dictionary = external ? _assetDatabaseDictExternal : _assetDatabaseDict;
    const auto found = dictionary.find(bundle);
    return found == dictionary.end() ? nullptr : &found->second;
}

uint32_t KoAssetPool::GetAssetBundleCRC(const std::string& bundle, bool external) const {
    const KoDescAssetbundle* entry = GetAssetbundleDesc(bundle, external);
    return entry ? entry->CRC : 0;
}

Hash128 KoAssetPool::GetAssetBundleHash(const std::string& bundle, bool external) const {
    const KoDescAssetbundle* entry = GetAssetbundleDesc(bundle, external);
    return entry ? entry->Hash : Hash128{};
}

const KoDescAsset* KoAssetPool::GetAssetDesc(const std::string& bundle,
                                             const std::string& assetName, bool external) const {
    // The chosen dictionary only decides whether the bundle is known; a bundle that just the
    // updated set lists gives null.
    if (assetName.empty() || !GetAssetbundleDesc(bundle, external)) return nullptr;
    const KoDescAssetbundle* shipped = GetAssetbundleDesc(bundle, false);
    if (!shipped || !shipped->Assets) return nullptr;
    return FindAsset(*shipped->Assets, assetName);
}

// Names are written unescaped, so one with "|", "," or a line break would be read back as several
// fields. MemoryUsageFlag and lastWriteTime are not written.
std::string WriteManifest(int resourceVersion, const std::vector<KoDescAssetbundle>& bundles) {
    std::string out =
        fmt::format("ResourceVersion={}\nname|crc|hash|dependencies\n", resourceVersion);
    for (const KoDescAssetbundle& bundle : bundles) {
        out += fmt::format("{}|{}|{}|{}\n", bundle.Name, bundle.CRC, bundle.Hash.ToString(),
                           fmt::join(bundle.Dependencies, ","));
        std::vector<std::string> items;
        for (const KoDescAsset& asset : bundle.Assets.value_or(std::vector<KoDescAsset>{}))
            items.push_back(fmt::format("{},{}", asset.AssetName, asset.MemorySize));
        // Written even without assets, since CreateDict reads two lines for each bundle.
        out += fmt::format("{}\n", fmt::join(items, "|"));
    }
    return out;
}

}  // namespace RoDurir
