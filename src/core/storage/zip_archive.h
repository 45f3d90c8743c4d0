#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct zip;

/// An open zip file. Every failure throws std::runtime_error.
class ZipReader {
public:
    struct Entry {
        uint64_t index = 0;
        std::string name;
        int64_t size = 0;  // uncompressed
    };

    /// The archive that begins `start` bytes into the file.
    ZipReader(const std::string& path, const std::string& password, uint64_t start = 0);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    /// In archive order, without the folder entries.
    std::vector<Entry> Files() const;
    /// Writes the entry's bytes, and throws, naming the archive and the entry, once they would
    /// pass the size that its header declares: what a bomb writes is what it owns up to.
    void CopyTo(const Entry& entry, std::ostream& out) const;

private:
    std::string path;
    zip* archive = nullptr;
};

/// Builds a zip archive in memory. Every failure throws std::runtime_error.
class ZipWriter {
public:
    static constexpr int kDefaultLevel = 6;
    static constexpr int kBestLevel = 9;

    explicit ZipWriter(int level = kDefaultLevel) : level(level) {}

    /// Compresses at once, so that a caller can spread a large archive over frames.
    void Add(std::string name, std::string_view bytes, std::optional<std::time_t> modified = {});
    std::string Finish() const;

private:
    struct Entry {
        std::string name;
        std::string packed;  // an archive of this entry alone
    };

    int level;
    std::vector<Entry> entries;
};
