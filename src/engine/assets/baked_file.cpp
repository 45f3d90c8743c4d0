/*
 * Keeps pieces of data in one binary file, each found by a digest. To read, Open checks the head
 * and loads the index, and Find then fetches single pieces from the stream that Open left open. To
 * write, Record comes first, then Keep for each piece, then Write, which stores only what Keep
 * gathered.
 */
#include "engine/assets/baked_file.h"

#include <openssl/evp.h>

#include <bit>

#include "base/build_paths.h"
#include "base/log.h"
#include "engine/assets/bake_stamp.h"

namespace {

// A file is the magic, the stamp of the code that made it, the count of pieces, an index entry for
// each, then the pieces. Numbers are little-endian.
constexpr std::string_view kMagic = "brightmoor baked 1\n";
constexpr std::string_view kStamp = kBakeStamp;

// Entries are copied to and from the file as raw memory: 16 + 8 + 8 = 32 bytes, with no padding
// between the fields. Changing a field changes the file format.
struct IndexEntry {
    BakedFile::Digest digest;
    uint64_t offset;
    uint64_t size;
};
static_assert(std::endian::native == std::endian::little, "the file is written as it is in memory");

template <class T>
bool ReadPlain(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

template <class T>
void WritePlain(std::ostream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

BakedFile::Digest BakedFile::DigestOf(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> full{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), full.data(), &length, EVP_sha256(), nullptr);
    Digest digest;
    // SHA-256 yields 32 bytes, of which the first 16 serve as the digest.
    std::copy_n(full.begin(), digest.size(), digest.begin());
    return digest;
}

std::filesystem::path BakedFile::BuildFile(std::string_view name) {
    return fmt::format("{}/baked/{}.bin", build_paths::BinaryDir(), name);
}

BakedFile::BakedFile(std::string_view name) : buildFile(BuildFile(name)) {
    if (std::filesystem::exists(buildFile) && !Open(buildFile)) {
        logging::Info("{} is of another build or damaged, and is not read", buildFile.string());
    }
}

bool BakedFile::Open(const std::filesystem::path& path) {
    // Cleared before any check, so a refused file leaves no pieces of the one before.
    index.clear();
    file = std::ifstream(path, std::ios::binary);
    std::string head(kMagic.size() + kStamp.size(), '\0');
    uint32_t count = 0;
    if (!file.read(head.data(), static_cast<std::streamsize>(head.size())) ||
        head != fmt::format("{}{}", kMagic, kStamp) || !ReadPlain(file, count)) {
        return false;
    }
    std::error_code unknown;
    const uint64_t size = std::filesystem::file_size(path, unknown);
    for (uint32_t read = 0; read < count; ++read) {
        IndexEntry entry{};
        // The size is compared with what remains after the offset, because a sum could wrap round.
        // In a file of 100 bytes, offset 90 with size 2^64 - 1 would add up to 89 and pass;
        // compared with the remaining 10 it is refused.
        if (!ReadPlain(file, entry) || unknown || entry.offset > size ||
            entry.size > size - entry.offset) {
            index.clear();
            return false;
        }
        index[entry.digest] = {entry.offset, entry.size};
    }
    return true;
}

std::optional<std::vector<uint8_t>> BakedFile::Find(const Digest& digest) {
    const auto found = index.find(digest);
    if (found == index.end()) return std::nullopt;
    std::vector<uint8_t> piece(found->second.size);
    // A read that failed earlier leaves its error set on the stream, and every later read would
    // fail too.
    file.clear();
    file.seekg(static_cast<std::streamoff>(found->second.offset));
    if (!file.read(reinterpret_cast<char*>(piece.data()),
                   static_cast<std::streamsize>(piece.size()))) {
        return std::nullopt;  // shortened since it was opened
    }
    return piece;
}

void BakedFile::Record() {
    index.clear();
    recording = true;
}

void BakedFile::Keep(const Digest& digest, std::vector<uint8_t> piece) {
    // The first piece kept for a digest stays; a later one with the same digest is dropped.
    if (recording) kept.try_emplace(digest, std::move(piece));
}

void BakedFile::Write(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << kMagic << kStamp;
        WritePlain(out, static_cast<uint32_t>(kept.size()));
        // Offsets count from the start of the file. With two pieces of 10 and 20 bytes, the count
        // and index take 4 + 2 * 32 = 68 bytes, so the pieces start 68 and 78 bytes after the
        // stamp.
        uint64_t offset =
            kMagic.size() + kStamp.size() + sizeof(uint32_t) + kept.size() * sizeof(IndexEntry);
        for (const auto& [digest, piece] : kept) {
            WritePlain(out, IndexEntry{digest, offset, piece.size()});
            offset += piece.size();
        }
        // Walks the same map in the same order as the index loop, which is what makes the offsets
        // true.
        for (const auto& [digest, piece] : kept) {
            out.write(reinterpret_cast<const char*>(piece.data()),
                      static_cast<std::streamsize>(piece.size()));
        }
        // Closing flushes the last bytes, so a full disk shows in the check below, before the
        // rename can replace the old file.
        out.close();
        if (!out) throw std::runtime_error(fmt::format("Cannot write {}", partial.string()));
    }
    std::filesystem::rename(partial, path);
}
