#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace re2 {
class RE2;
}

namespace GameUpdate {

/// "ResUpdate.cfg": the resource packages that the server offers for each application version.
/// Its entries are found by three patterns over the whole text, so anything else in it is passed
/// over. Versions of the application are game version keys (a * 1000 + b of a.b.c).
class ResourceUpdateConfigNew {
public:
    struct FullConfig {
        int BaseGameVersion = 0;
        int MinVersion = 1000001;
        int MaxVersion = 1000001;
        std::string FullResourceUrl;
        std::string FullResourceCrc;
        int FullResourceSize = 0;  // bytes
    };
    struct IncConfig {
        int BaseGameVersion = 0;
        int VersionFrom = 0;
        int VersionTo = 0;
        std::string Url;
        std::string Crc;
        int Size = 0;
    };
    struct SubConfig {
        int BaseGameVersion = 0;
        int SubVersion = 0;
        int nSubResIndex = 0;
        std::string Url;
        std::string Crc;
        int Size = 0;
    };

    static constexpr char FULL_PATTTERN[] =
        R"(\[(\d+)\s*\]\s*[\n|\r|\r\n]ResPkgMinVer\s*=\s*(\d+)\s*[\n|\r|\r\n]ResPkgMaxVer\s*=\s*(\d+)\s*[\n|\r|\r\n]FullResPkgUrl\s*=\s*(http.+)[\n|\r|\r\n]FullResPkgCRC\s*=\s*(\w{8})\s*[\n|\r|\r\n]FullResPkgSize\s*=\s*(\d+))";
    static constexpr char INC_PATTERN[] =
        R"(\[\s*(\d+)\s*\s*-(\d+)\s*\]\s*[\n|\r|\r\n]BaseGameVer\s*=\s*(\d+)\s*[\n|\r|\r\n]IncResPkgUrl\s*=\s*(http.+)[\n|\r|\r\n]IncResPkgCRC\s*=\s*(\w{8})\s*[\n|\r|\r\n]IncResPkgSize\s*=\s*(\d+))";
    static constexpr char SUB_PATTERN[] =
        R"(\[(\d+)\s*\]\s*[\n|\r|\r\n]BaseGameVer\s*=\s*(\d+)\s*[\n|\r|\r\n]Index\s*=\s*(\d+)\s*[\n|\r|\r\n]SubResPkgUrl\s*=\s*(http.+)[\n|\r|\r\n]SubResPkgCRC\s*=\s*(\w{8})\s*[\n|\r|\r\n]SubResPkgSize\s*=\s*(\d+))";

    /// The installed resource version, which the lookups compare with.
    explicit ResourceUpdateConfigNew(std::function<int()> installedVersion);
    virtual ~ResourceUpdateConfigNew();

    /// Nothing changes for a missing file; a read error is thrown.
    void Load(const std::string& path);
    void Parse(std::string text);
    void Save(const std::string& path) const;
    void Clear();
    /// Of the text as it was given, each character as one byte; 0 without a text.
    uint32_t GetConfigCrc() const;

    std::optional<FullConfig> FindFullConfig(int gameVersion) const;
    std::optional<IncConfig> FindIncConfig(int gameVersion) const;
    std::optional<SubConfig> FindSubConfig(int gameVersion, int index) const;
    /// Of the incremental package, else of the full one, else 0.
    int GetDownloadSize(int gameVersion) const;

    virtual bool compareGameVerion(int a, int b) const { return a == b; }

    std::vector<FullConfig> fullConfigList;
    std::vector<IncConfig> IncConfigList;
    std::vector<SubConfig> SubConfigList;

private:
    std::function<int()> installedVersion;
    std::unique_ptr<re2::RE2> _fullRegex, _incRegex, _subRegex;
    std::string _text;
};

}  // namespace GameUpdate
