/*
 * Reads zip archives from files and builds new ones in memory, on top of libzip. Reading lists the
 * entries, then streams one at a time to an output and holds it to its declared size. Writing
 * packs an entry at once into a small archive of its own, and Finish gathers these into one. Much
 * of the care goes into who frees a libzip source: a call that succeeds takes it over, and one
 * that fails leaves it with the caller.
 */
#include "core/storage/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace {

constexpr size_t kCopyBufferSize = 1 << 16;  // as much as a read of a compressed block gives
/// libzip deletes an archive without entries; a lone end record is what other tools write.
constexpr std::string_view kEndRecordMagic = "PK\x05\x06";
constexpr size_t kEndRecordSize = 22;

using ArchiveHandle = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using SourceHandle = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

void Require(bool succeeded, zip_t* archive) {
    if (!succeeded) {
        throw std::runtime_error(archive ? zip_strerror(archive) : "Cannot build the zip archive");
    }
}

/// An archive over bytes that the caller keeps alive.
class MemoryArchive {
public:
    // Without bytes this starts a new archive to be filled; with bytes it opens them read-only, as
    // Finish does with the packed entries.
    explicit MemoryArchive(std::string_view bytes = {})
        : source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr),
                 zip_source_free) {
        Require(source != nullptr, nullptr);
        archive.reset(
            zip_open_from_source(source.get(), bytes.empty() ? ZIP_TRUNCATE : ZIP_RDONLY, nullptr));
        Require(archive != nullptr, nullptr);
        // Without a second reference the handle and the archive would both free the same one, and
        // Close could not read the source afterwards. It comes after the check because a failed
        // open takes nothing.
        zip_source_keep(source.get());  // the archive took our reference
    }

    zip_t* Get() const { return archive.get(); }

    zip_uint64_t Add(const std::string& name, zip_source_t* data) const {
        // Frees the data if a step below throws; once zip_file_add succeeds the archive owns it
        // and the handle must let go. An entry of the same name is replaced.
        SourceHandle owned(data, zip_source_free);
        Require(data != nullptr, Get());
        const zip_int64_t index =
            zip_file_add(Get(), name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        Require(index >= 0, Get());
        static_cast<void>(owned.release());
        return index;
    }

    std::string Close() {
        Require(zip_close(Get()) == 0, Get());
        // A successful zip_close has freed the archive, so the handle gives it up without
        // discarding it; after a failure the handle still does that. The finished bytes then lie
        // in the source.
        static_cast<void>(archive.release());
        zip_stat_t stat;
        Require(zip_source_stat(source.get(), &stat) == 0 && zip_source_open(source.get()) == 0,
                nullptr);
        std::string bytes(stat.size, '\0');
        const zip_int64_t read = zip_source_read(source.get(), bytes.data(), bytes.size());
        zip_source_close(source.get());
        Require(read == static_cast<zip_int64_t>(bytes.size()), nullptr);
        return bytes;
    }

private:
    SourceHandle source;
    ArchiveHandle archive{nullptr, zip_discard};
};

}  // namespace

ZipReader::ZipReader(const std::string& path, const std::string& password, uint64_t start)
    : path(path) {
    zip_error_t error;
    zip_error_init(&error);
    // Any other start is the byte of the file where the archive begins, and -1 reads on to the
    // file's end: a start of 2 skips the first two bytes.
    if (start == 0) {
        int code = 0;
        archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
        if (!archive) zip_error_init_with_code(&error, code);
    } else if (zip_source_t* source = zip_source_file_create(path.c_str(), start, -1, &error)) {
        archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive) zip_source_free(source);
    }
    if (!archive) {
        // Copied before zip_error_fini, which releases the text it points to.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error(path + ": " + reason);
    }
    zip_error_fini(&error);
    if (!password.empty()) {
        zip_set_default_password(archive, password.c_str());
    }
}

ZipReader::~ZipReader() {
    zip_discard(archive);
}

std::vector<ZipReader::Entry> ZipReader::Files() const {
    std::vector<Entry> files;
    const auto count = static_cast<uint64_t>(zip_get_num_entries(archive, 0));
    for (uint64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        Require(zip_stat_index(archive, index, 0, &stat) == 0, archive);
        // A name that ends in a slash is a folder and is left out. The stored index stays that of
        // the archive, which CopyTo needs.
        if (!std::string_view(stat.name).ends_with('/')) {
            files.push_back({index, stat.name, static_cast<int64_t>(stat.size)});
        }
    }
    return files;
}

void ZipReader::CopyTo(const Entry& entry, std::ostream& out) const {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive, entry.index, 0), zip_fclose);
    Require(file != nullptr, archive);
    std::vector<char> buffer(kCopyBufferSize);
    // One byte asked past the declared size tells a stream that goes on.
    for (auto left = static_cast<uint64_t>(entry.size);;) {
        // For a size of 5 this asks for 6 bytes, gets 5, then asks for 1 and gets 0, which ends
        // the copy. Had 6 come, the check below would throw before that block is written.
        const zip_int64_t read =
            zip_fread(file.get(), buffer.data(), std::min<uint64_t>(buffer.size(), left + 1));
        if (read < 0) {
            throw std::runtime_error(path + ": " + entry.name + ": " +
                                     zip_file_strerror(file.get()));
        }
        if (read == 0) return;
        if (static_cast<uint64_t>(read) > left) {
            throw std::runtime_error(path + ": the entry " + entry.name + " inflates past the " +
                                     std::to_string(entry.size) +
                                     " bytes that its header declares");
        }
        // A failed write is not noticed here; in an extraction WriteFile finds it when it checks
        // the closed stream.
        out.write(buffer.data(), read);
        left -= read;
    }
}

void ZipWriter::Add(std::string name, std::string_view bytes, std::optional<std::time_t> modified) {
    // libzip compresses only when an archive is closed, hence one small archive for each entry.
    MemoryArchive single;
    zip_t* archive = single.Get();
    // The last 0 leaves the bytes with the caller. They are read when the small archive is closed,
    // still within this call.
    const auto index = single.Add(name, zip_source_buffer(archive, bytes.data(), bytes.size(), 0));
    Require(zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, level) == 0, archive);
    if (modified) {
        Require(zip_file_set_mtime(archive, index, *modified, 0) == 0, archive);
    }
    entries.push_back({std::move(name), single.Close()});
}

std::string ZipWriter::Finish() const {
    if (entries.empty()) {
        // Four bytes of signature and 18 zeros make an end record with no entries and no comment.
        return std::string(kEndRecordMagic).append(kEndRecordSize - kEndRecordMagic.size(), '\0');
    }
    // Declared before the whole archive and so destroyed after it, because that one reads from
    // these while it closes. Growing the vector moves the handles, not the archives, so the
    // pointer taken below stays good.
    std::vector<MemoryArchive> singles;
    MemoryArchive whole;
    for (const Entry& entry : entries) {
        zip_t* single = singles.emplace_back(entry.packed).Get();
        // Takes entry 0, the only one of its small archive, from start to end. Of two entries with
        // one name the later remains.
        whole.Add(entry.name, zip_source_zip(whole.Get(), single, 0, 0, 0, -1));
    }
    return whole.Close();
}
