#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the build made ahead of time from the content, so that a boot reads it in place of making
/// it again: one file of each sort, of pieces that go by a digest of what each was made from. What
/// has changed since the build has another digest, and is made as usual; so is everything when
/// there is no file, or when it was written by other code than this.
class BakedFile {
public:
    using Digest = std::array<uint8_t, 16>;

    static Digest DigestOf(std::string_view bytes);
    /// The build's file of the sort `name`.
    static std::filesystem::path BuildFile(std::string_view name);

    /// Reads the index of the build's file, if there is one.
    explicit BakedFile(std::string_view name);
    const std::filesystem::path& OwnBuildFile() const { return buildFile; }

    /// Takes this file's pieces in place of those known so far. False, and none, when it is
    /// missing, damaged or of other code.
    bool Open(const std::filesystem::path& path);
    std::optional<std::vector<uint8_t>> Find(const Digest& digest);
    bool Has(const Digest& digest) const { return index.contains(digest); }

    /// From now on nothing is found, and every piece made is kept for `Write`.
    void Record();
    bool Recording() const { return recording; }
    /// Keeps a piece, made from something that was read without fault, while recording.
    void Keep(const Digest& digest, std::vector<uint8_t> piece);
    /// All that was kept, written in full before it takes the place of `path`. Throws if it cannot.
    void Write(const std::filesystem::path& path) const;

private:
    struct Place {
        uint64_t offset = 0;
        uint64_t size = 0;
    };

    std::filesystem::path buildFile;
    std::ifstream file;
    std::map<Digest, Place> index;
    bool recording = false;
    std::map<Digest, std::vector<uint8_t>> kept;
};
