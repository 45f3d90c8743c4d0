/*
 * Reads the server's list of resource packages from one text and answers which package suits an
 * application version and the installed resources. Load hands a file's contents to Parse, which
 * keeps the raw text and fills three lists through expressions compiled at construction. The
 * lookups walk those lists in file order and return a copy of the first entry that fits. Save and
 * GetConfigCrc work from the raw text, so a change made to the lists reaches neither.
 */
#include "update/resource_update_config.h"

#include <re2/re2.h>

#include <array>

#include "base/log.h"
#include "base/parse.h"
#include "core/storage/crypto.h"
#include "core/storage/file_utils.h"

namespace GameUpdate {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Each of the three patterns must keep exactly six capture groups, since Parse reads them by
// position.
constexpr int kGroups = 6;

std::unique_ptr<re2::RE2> Compile(const char* pattern) {
    auto regex = std::make_unique<re2::RE2>(pattern);
    if (!regex->ok()) throw std::logic_error(regex->error());
    return regex;
}

/// Every match, each as its six groups, scanning on from the end of the last.
std::vector<std::array<std::string, kGroups>> MatchAll(const re2::RE2& regex,
                                                       const std::string& text) {
    std::vector<std::array<std::string, kGroups>> matches;
    std::array<re2::StringPiece, kGroups + 1> groups;
    size_t from = 0;
    while (from <= text.size() &&
           regex.Match(text, from, text.size(), RE2::UNANCHORED, groups.data(), kGroups + 1)) {
        std::array<std::string, kGroups>& match = matches.emplace_back();
        // Slot 0 is the whole match, so group i sits at i + 1. The pieces point into the text and
        // are copied to outlive it.
        for (int i = 0; i < kGroups; ++i) match[i] = std::string(groups[i + 1]);
        const size_t end = static_cast<size_t>(groups[0].data() - text.data()) + groups[0].size();
        // An empty match would leave end equal to from and repeat forever, so the scan moves on by
        // at least one byte.
        from = end > from ? end : from + 1;
    }
    return matches;
}

/// A signed 32-bit number, or std::invalid_argument.
int Number(const std::string& digits) {
    return parse::Int(digits);
}

}  // namespace

ResourceUpdateConfigNew::ResourceUpdateConfigNew(std::function<int()> installedVersion)
    : installedVersion(std::move(installedVersion)),
      _fullRegex(Compile(FULL_PATTTERN)),
      _incRegex(Compile(INC_PATTERN)),
      _subRegex(Compile(SUB_PATTERN)) {}

// Defined here because the header only declares RE2, and unique_ptr needs the complete type to
// delete it.
ResourceUpdateConfigNew::~ResourceUpdateConfigNew() = default;

void ResourceUpdateConfigNew::Load(const std::string& path) {
    if (!RoDurir::FileUtils::Exists(path)) return;
    std::string text = RoDurir::FileUtils::ReadAll(path);
    // The mark has to go before Parse stores the text: GetConfigCrc would otherwise count it as
    // one more question mark.
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    Parse(std::move(text));
}

void ResourceUpdateConfigNew::Parse(std::string text) {
    Clear();
    _text = std::move(text);
    const auto full = MatchAll(*_fullRegex, _text);
    // Without a full package the increments and sub packages are not read either, but the text
    // stays and still has a checksum.
    if (full.empty()) {
        logging::Info("Regex full pasre failed");
        return;
    }
    // A number beyond 32 bits, such as 3000000000, stops the reading there; entries already added
    // remain in the lists.
    try {
        for (const auto& g : full) {
            fullConfigList.push_back({.BaseGameVersion = Number(g[0]),
                                      .MinVersion = Number(g[1]),
                                      .MaxVersion = Number(g[2]),
                                      .FullResourceUrl = g[3],
                                      .FullResourceCrc = g[4],
                                      .FullResourceSize = Number(g[5])});
        }
        for (const auto& g : MatchAll(*_incRegex, _text)) {
            // The group order differs from the full pattern: "[100-105]" with BaseGameVer 1002
            // gives g[0] = 100, g[1] = 105 and g[2] = 1002.
            IncConfigList.push_back({.BaseGameVersion = Number(g[2]),
                                     .VersionFrom = Number(g[0]),
                                     .VersionTo = Number(g[1]),
                                     .Url = g[3],
                                     .Crc = g[4],
                                     .Size = Number(g[5])});
        }
        for (const auto& g : MatchAll(*_subRegex, _text)) {
            SubConfigList.push_back({.BaseGameVersion = Number(g[1]),
                                     .SubVersion = Number(g[0]),
                                     .nSubResIndex = Number(g[2]),
                                     .Url = g[3],
                                     .Crc = g[4],
                                     .Size = Number(g[5])});
        }
    } catch (const std::invalid_argument& error) {
        logging::Error("{}", error.what());
    }
}

void ResourceUpdateConfigNew::Save(const std::string& path) const {
    RoDurir::FileUtils::Delete(path);
    RoDurir::FileUtils::WriteAll(path, _text);
}

void ResourceUpdateConfigNew::Clear() {
    fullConfigList.clear();
    IncConfigList.clear();
    SubConfigList.clear();
    _text.clear();
}

uint32_t ResourceUpdateConfigNew::GetConfigCrc() const {
    if (_text.empty()) return 0;
    // One byte a character of the text: its own below 128, else a question mark, two for a
    // character beyond the sixteen-bit range.
    std::string bytes;
    bytes.reserve(_text.size());
    for (const char c : _text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            bytes += c;
        } else if (byte >= 0xF0) {
            // Continuation bytes, 0x80 to 0xBF, match no branch and add nothing: C3 A9 becomes one
            // question mark, F0 9F 98 80 two.
            bytes += "??";
        } else if (byte >= 0xC0) {
            bytes += '?';
        }
    }
    return crypto::Crc32(bytes);
}

std::optional<ResourceUpdateConfigNew::FullConfig> ResourceUpdateConfigNew::FindFullConfig(
    int gameVersion) const {
    for (const FullConfig& config : fullConfigList) {
        if (compareGameVerion(config.BaseGameVersion, gameVersion)) return config;
    }
    return std::nullopt;
}

std::optional<ResourceUpdateConfigNew::IncConfig> ResourceUpdateConfigNew::FindIncConfig(
    int gameVersion) const {
    const int installed = installedVersion();
    for (const IncConfig& config : IncConfigList) {
        // The start must equal the installed version: with 103 installed, an increment 100-105 is
        // passed over and 103-105 is taken.
        if (compareGameVerion(config.BaseGameVersion, gameVersion) &&
            config.VersionFrom == installed) {
            return config;
        }
    }
    return std::nullopt;
}

std::optional<ResourceUpdateConfigNew::SubConfig> ResourceUpdateConfigNew::FindSubConfig(
    int gameVersion, int index) const {
    const int installed = installedVersion();
    for (const SubConfig& config : SubConfigList) {
        // With 12 installed and sub versions 10, 15 and 12 listed under one index, 15 is returned:
        // the first that is not older, not the nearest.
        if (compareGameVerion(config.BaseGameVersion, gameVersion) &&
            config.SubVersion >= installed && config.nSubResIndex == index) {
            return config;
        }
    }
    return std::nullopt;
}

int ResourceUpdateConfigNew::GetDownloadSize(int gameVersion) const {
    // Presence decides, not size: an increment listed with size 0 still hides the full package.
    if (const auto inc = FindIncConfig(gameVersion)) return inc->Size;
    if (const auto full = FindFullConfig(gameVersion)) return full->FullResourceSize;
    return 0;
}

}  // namespace GameUpdate
