#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

/// The two text manifests "AssetDatabase.manifest" of the bundles, shipped and updated, and the
/// resource version of the set in use. The version rule decides whether an updated set is kept.
namespace RoDurir {

/// A bundle's 128-bit digest, written as 32 hexadecimal digits.
struct Hash128 {
    uint64_t high = 0;
    uint64_t low = 0;

    /// Nothing unless the text is exactly 32 hexadecimal digits.
    static std::optional<Hash128> Parse(std::string_view text);
    /// From 32 hexadecimal digits, such as an MD5; all zero for any other text.
    static Hash128 FromHex(std::string_view text) { return Parse(text).value_or(Hash128{}); }
    std::string ToString() const;
    bool operator==(const Hash128&) const = default;
};

struct KoDescAsset {
    std::string AssetName;
    int32_t MemorySize = 0;  // bytes
    int32_t MemoryUsageFlag = 0;
    int64_t lastWriteTime = 0;
};

struct KoDescAssetbundle {
    std::string Name;
    uint32_t CRC = 0;
    Hash128 Hash;
    /// Empty for the platform's own entry, which has no list.
    std::optional<std::vector<KoDescAsset>> Assets;
    /// Bundles whose sources this one refers to. A further field of the bundle line.
    std::vector<std::string> Dependencies;
};

class KoAssetPool {
public:
    using Dict = std::unordered_map<std::string, KoDescAssetbundle>;

    static KoAssetPool& Instance();

    /// The shipped manifest.
    void Load(const std::string& text);
    /// The updated manifest, kept by the version rule, or else the updated set is deleted.
    void LoadExternal();
    /// Throws at a record that cannot be read; what was read before stays.
    static void CreateDict(std::istream& reader, Dict& dictionary, bool external);
    static int ToBaseVersion(int version);
    /// The resource version that a manifest's text begins with. Throws std::invalid_argument
    /// where its first line names none.
    static int ManifestVersion(std::string_view manifest);

    const KoDescAssetbundle* GetAssetbundleDesc(const std::string& bundle, bool external) const;
    uint32_t GetAssetBundleCRC(const std::string& bundle, bool external) const;
    Hash128 GetAssetBundleHash(const std::string& bundle, bool external) const;
    /// Always from the shipped entry, whatever `external` picks the bundle in.
    const KoDescAsset* GetAssetDesc(const std::string& bundle, const std::string& assetName,
                                    bool external) const;

    int ResourceVersion() const { return resourceVersion; }
    const Dict& Internal() const { return _assetDatabaseDict; }
    const Dict& External() const { return _assetDatabaseDictExternal; }

private:
    int resourceVersion = 0;
    Dict _assetDatabaseDict;
    Dict _assetDatabaseDictExternal;
};

/// One manifest as the build writes it: the version line, a line of notes, then two lines a
/// bundle.
std::string WriteManifest(int resourceVersion, const std::vector<KoDescAssetbundle>& bundles);

}  // namespace RoDurir
