/*
 * Rebuilds a new package from an old one and a bsdiff-style patch, then carries the old zip
 * comment over. Apply checks the patch's header and opens three decompressors on separate streams:
 * control says how many bytes to take, diff is added to old bytes, and extra is copied as it is.
 * Because data moves in blocks of at most 1 MiB, memory use does not grow with the package. Errors
 * travel as exceptions up to Patch, which logs them, whereas the comment functions mostly log
 * their own. The progress counter is static, so it describes a single patch at a time.
 */
#include "net/patch/binary_patch_utility.h"

#include <bzlib.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "base/log.h"
#include "core/storage/file_utils.h"

namespace VuzavErizevo::DeltaPatch {
namespace {

constexpr size_t kBlockBytes = 1024 * 1024;  // of new and of old data, per piece
constexpr size_t kCompressedChunk = 64 * 1024;
// The record's fixed part, without the comment. Its last two bytes, at offsets 20 and 21, hold the
// comment's length, low byte first.
constexpr size_t kEndRecordBytes = 22;
constexpr size_t kMaxComment = 65535;
constexpr std::array<uint8_t, 4> kEndRecordSignature = {0x50, 0x4B, 0x05, 0x06};

[[noreturn]] void Corrupt() {
    throw std::runtime_error("Corrupt patch.");
}

[[noreturn]] void EndOfStream() {
    throw std::runtime_error("Unable to read beyond the end of the stream.");
}

/// An integer of the patch: seven bytes and seven bits of magnitude, low first, then the sign.
int64_t ReadOffset(const uint8_t* bytes) {
    uint64_t magnitude = bytes[7] & 0x7F;
    for (int i = 6; i >= 0; --i) magnitude = (magnitude << 8) | bytes[i];
    const auto value = static_cast<int64_t>(magnitude);
    return (bytes[7] & 0x80) ? -value : value;
}

/// One bzip2-compressed block of the patch, read from its own stream from where that stands.
class Bz2Reader {
public:
    // The zeroed state makes bzip2 use its default allocator. If the initialisation fails, the
    // destructor does not run, so the decompressor is ended only when it was set up.
    explicit Bz2Reader(std::unique_ptr<Stream> source) : source(std::move(source)) {
        if (BZ2_bzDecompressInit(&state, 0, 0) != BZ_OK) throw std::runtime_error("bzip2 init");
    }
    ~Bz2Reader() { BZ2_bzDecompressEnd(&state); }
    // A copy would end the same decompressor twice.
    Bz2Reader(const Bz2Reader&) = delete;
    Bz2Reader& operator=(const Bz2Reader&) = delete;

    // Successive calls continue one decompressed stream: input that is left over stays in the
    // buffer for the next call. The count must fit an unsigned int; the callers here ask for at
    // most 1 MiB.
    void ReadExactly(uint8_t* bytes, size_t count) {
        state.next_out = reinterpret_cast<char*>(bytes);
        state.avail_out = static_cast<unsigned>(count);
        while (state.avail_out > 0) {
            // Tested only while bytes are still wanted, so a request that ends exactly with the
            // stream succeeds and just the next one throws.
            if (ended) EndOfStream();
            if (state.avail_in == 0) {
                state.avail_in = static_cast<unsigned>(source->Read(input.data(), input.size()));
                state.next_in = reinterpret_cast<char*>(input.data());
                if (state.avail_in == 0) EndOfStream();
            }
            const int result = BZ2_bzDecompress(&state);
            if (result == BZ_STREAM_END) {
                ended = true;
            } else if (result != BZ_OK) {
                Corrupt();
            }
        }
    }

private:
    std::unique_ptr<Stream> source;
    bz_stream state{};
    std::array<uint8_t, kCompressedChunk> input{};
    bool ended = false;
};

/// Where the end record starts in the file's last bytes, or nothing.
std::optional<size_t> FindEndRecord(const Bytes& tail) {
    const size_t size = tail.size();
    if (size < kEndRecordSignature.size()) return std::nullopt;
    // Searches backwards from the last place where a signature fits. The decrement happens in the
    // test, so the first index tried is size - 4 and index 0 is tried too.
    for (size_t i = size - kEndRecordSignature.size() + 1; i-- > 0;) {
        if (std::memcmp(&tail[i], kEndRecordSignature.data(), kEndRecordSignature.size()) != 0)
            continue;
        if (i + kEndRecordBytes > size) continue;
        const size_t length = tail[i + 20] | (size_t{tail[i + 21]} << 8);
        // The comment must end exactly where the file does, which rejects most signatures that
        // merely occur inside a comment or other data. In a tail of 127 bytes, a record at 100
        // with a 5-byte comment fits: 100 + 22 + 5 = 127.
        if (i + kEndRecordBytes + length == size) return i;
    }
    return std::nullopt;
}

/// The file's last bytes, as many as can hold an end record with the longest comment.
Bytes ReadTail(Stream& stream) {
    const int64_t length = stream.Length();
    // At most 22 + 65535 = 65557 bytes; a shorter file is read whole.
    const int64_t count = std::min<int64_t>(length, kEndRecordBytes + kMaxComment);
    Bytes tail(static_cast<size_t>(count));
    stream.Seek(length - count);
    stream.ReadExactly(tail.data(), tail.size());
    return tail;
}

}  // namespace

std::atomic<int32_t> BinaryPatchUtility::_compositeSize = 0;

Stream::Stream(const std::string& path, Mode mode) : mode(mode) {
    const int flags = mode == Mode::Read        ? O_RDONLY
                      : mode == Mode::ReadWrite ? O_RDWR
                                                : O_RDWR | O_CREAT | O_TRUNC;
    descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (descriptor < 0) throw std::runtime_error(path + ": " + std::strerror(errno));
    // Asking for the current position moves nothing and fails on a pipe, which is how a stream
    // that cannot seek is recognised.
    seekable = ::lseek(descriptor, 0, SEEK_CUR) >= 0;
}

Stream::~Stream() {
    if (descriptor >= 0) ::close(descriptor);
}

int64_t Stream::Length() const {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) throw std::runtime_error(std::strerror(errno));
    return info.st_size;
}

int64_t Stream::Position() const {
    return ::lseek(descriptor, 0, SEEK_CUR);
}

void Stream::Seek(int64_t position) {
    if (position < 0 || ::lseek(descriptor, position, SEEK_SET) < 0)
        throw std::runtime_error("An attempt was made to move the position before the beginning.");
}

// Goes on after short reads and interrupted calls, so a result below count really means the end of
// the file. ReadExactly and Bz2Reader rely on that.
size_t Stream::Read(uint8_t* bytes, size_t count) {
    size_t read = 0;
    while (read < count) {
        const ssize_t piece = ::read(descriptor, bytes + read, count - read);
        if (piece < 0 && errno == EINTR) continue;
        if (piece < 0) throw std::runtime_error(std::strerror(errno));
        if (piece == 0) break;
        read += static_cast<size_t>(piece);
    }
    return read;
}

void Stream::ReadExactly(uint8_t* bytes, size_t count) {
    if (Read(bytes, count) != count) EndOfStream();
}

void Stream::Write(const uint8_t* bytes, size_t count) {
    if (!CanWrite()) throw std::runtime_error("Stream does not support writing.");
    // The system may take only part of the bytes at once, so the rest is offered again until
    // everything is written.
    for (size_t written = 0; written < count;) {
        const ssize_t piece = ::write(descriptor, bytes + written, count - written);
        if (piece < 0 && errno == EINTR) continue;
        if (piece < 0) throw std::runtime_error(std::strerror(errno));
        written += static_cast<size_t>(piece);
    }
}

void Stream::SetLength(int64_t length) {
    if (::ftruncate(descriptor, length) != 0) throw std::runtime_error(std::strerror(errno));
}

void BinaryPatchUtility::Apply(Stream* input,
                               const std::function<std::unique_ptr<Stream>()>& openPatchStream,
                               Stream* output, int64_t mostNewBytes) {
    // Cleared before any check, so a patch that is refused does not leave the previous one's
    // progress on show.
    _compositeSize = 0;
    if (!input) throw std::invalid_argument("input");
    if (!openPatchStream) throw std::invalid_argument("openPatchStream");
    if (!output) throw std::invalid_argument("output");

    // The header is four 8-byte integers: the signature, the compressed lengths of the control and
    // diff blocks, and the new file's size. The extra block has no length of its own, as it runs
    // from the end of the diff block.
    int64_t controlLength = 0, diffLength = 0, newSize = 0;
    {
        const std::unique_ptr<Stream> patch = openPatchStream();
        if (!patch || !patch->CanRead()) throw std::runtime_error("Patch stream must be readable.");
        if (!patch->CanSeek()) throw std::runtime_error("Patch stream must be seekable.");
        std::array<uint8_t, c_headerSize> header{};
        patch->ReadExactly(header.data(), header.size());
        controlLength = ReadOffset(&header[8]);
        diffLength = ReadOffset(&header[16]);
        newSize = ReadOffset(&header[24]);
        // The blocks' lengths also place the blocks after them, so their sum must be a position.
        if (ReadOffset(&header[0]) != c_fileSignature || controlLength < 0 || diffLength < 0 ||
            newSize < 0 ||
            diffLength > std::numeric_limits<int64_t>::max() - c_headerSize - controlLength)
            Corrupt();
        // A few hundred bytes of compressed blocks can make gigabytes.
        if (newSize > mostNewBytes) {
            throw std::runtime_error(fmt::format(
                "The patch's new file of {} bytes passes the {} bytes that the update names.",
                newSize, mostNewBytes));
        }
    }

    std::vector<uint8_t> newData(kBlockBytes), oldData(kBlockBytes);
    // Each block gets a stream of its own because the three are read in turns, and a shared file
    // position would be moved by the other readers. With a control length of 100 and a diff length
    // of 500, they start at 32, 132 and 632.
    const auto openAt = [&](int64_t offset) {
        std::unique_ptr<Stream> stream = openPatchStream();
        if (!stream || !stream->CanRead())
            throw std::runtime_error("Patch stream must be readable.");
        stream->Seek(offset);
        return std::make_unique<Bz2Reader>(std::move(stream));
    };
    const auto control = openAt(c_headerSize);
    const auto diff = openAt(c_headerSize + controlLength);
    const auto extra = openAt(c_headerSize + controlLength + diffLength);

    // The old package is read as if it had no comment: it ends before the comment, and its
    // comment length field reads as zero.
    const std::optional<Bytes> comment = GetComment(*input);
    // For an old file of 1000 bytes with a 10-byte comment, the view ends at 990, and the length
    // field that has to read as zero lies at 988 and 989.
    const int64_t realLength = input->Length();
    const int64_t viewLength =
        comment ? realLength - static_cast<int64_t>(comment->size()) : realLength;

    int64_t oldPosition = 0, newPosition = 0;
    // Each round reads one triple: how many bytes to build from diff plus old data, how many to
    // copy from extra, and how far to move the old position afterwards. The step may be negative,
    // so old data can be used more than once.
    while (newPosition < newSize) {
        std::array<uint8_t, 24> triple{};
        control->ReadExactly(triple.data(), triple.size());
        const int64_t addLength = ReadOffset(&triple[0]);
        const int64_t copyLength = ReadOffset(&triple[8]);
        const int64_t step = ReadOffset(&triple[16]);
        // A negative length would move the new file backwards, which no patch does; the
        // comparisons are made so that no length of the patch can overflow them.
        if (addLength < 0 || copyLength < 0 || addLength > newSize - newPosition) Corrupt();

        // One seek serves the whole add run, since the reads below follow each other. It also
        // throws when an earlier step left the old position negative.
        input->Seek(oldPosition);
        for (int64_t left = addLength; left > 0;) {
            const auto piece = static_cast<size_t>(std::min<int64_t>(left, kBlockBytes));
            diff->ReadExactly(newData.data(), piece);
            // As many old bytes as the file holds there, but never past the comment-free end:
            // what lies beyond it is no part of the package that the patch was made from.
            const int64_t fromOld =
                std::min<int64_t>(static_cast<int64_t>(piece), realLength - oldPosition);
            if (fromOld < 0 || oldPosition + fromOld > viewLength) EndOfStream();
            input->ReadExactly(oldData.data(), static_cast<size_t>(fromOld));
            if (comment) {
                for (const int64_t field : {viewLength - 2, viewLength - 1})
                    if (field >= oldPosition && field < oldPosition + fromOld)
                        oldData[static_cast<size_t>(field - oldPosition)] = 0;
            }
            // Bytes add modulo 256: a diff of 10 on an old 250 gives 4. Where the old file ran
            // out, the diff byte stays as it is.
            for (int64_t i = 0; i < fromOld; ++i)
                newData[static_cast<size_t>(i)] += oldData[static_cast<size_t>(i)];
            output->Write(newData.data(), piece);
            _compositeSize += static_cast<int32_t>(piece);
            newPosition += static_cast<int64_t>(piece);
            oldPosition += static_cast<int64_t>(piece);
            left -= static_cast<int64_t>(piece);
        }

        // Has to follow the add run, because only now does newPosition show how much room is left
        // for the copy.
        if (copyLength > newSize - newPosition) Corrupt();
        for (int64_t left = copyLength; left > 0;) {
            const auto piece = static_cast<size_t>(std::min<int64_t>(left, kBlockBytes));
            extra->ReadExactly(newData.data(), piece);
            output->Write(newData.data(), piece);
            _compositeSize += static_cast<int32_t>(piece);
            newPosition += static_cast<int64_t>(piece);
            left -= static_cast<int64_t>(piece);
        }
        // Positions are 32-bit: a step wraps as they do, rather than overflow.
        oldPosition =
            static_cast<int32_t>(static_cast<uint64_t>(oldPosition) + static_cast<uint64_t>(step));
    }
    // The length field must be in the output before this can find it, so it comes after the last
    // block. A failure here is logged and Apply still returns normally.
    SetComment(*output, comment);
}

std::optional<Bytes> BinaryPatchUtility::GetComment(Stream& stream) {
    if (!stream.CanRead()) {
        logging::Error("CetComment Error, Stream Cann't Read");
        return std::nullopt;
    }
    const Bytes tail = ReadTail(stream);
    const std::optional<size_t> record = FindEndRecord(tail);
    if (!record) {
        logging::Error("CetComment Error, EOCD Not Found");
        return std::nullopt;
    }
    return Bytes(tail.begin() + static_cast<ptrdiff_t>(*record + kEndRecordBytes), tail.end());
}

void BinaryPatchUtility::SetComment(Stream& stream, const std::optional<Bytes>& comment) {
    try {
        if (!stream.CanWrite()) {
            logging::Error("SetComment Error, Stream Cann't Write");
            return;
        }
        const size_t length = comment ? comment->size() : 0;
        if (length > kMaxComment) {
            logging::Error("SetComment Error, Comment Size Overflow");
            return;
        }
        const Bytes tail = ReadTail(stream);
        const std::optional<size_t> record = FindEndRecord(tail);
        if (!record) {
            logging::Error("SetComment Error, EOCD Not Found");
            return;
        }
        // Turns the record's index in the tail into a file offset, then adds 20 to reach the
        // length field. In a file of 1000 bytes without a comment, the record is at 978 and the
        // field at 998.
        const int64_t field = stream.Length() - static_cast<int64_t>(tail.size() - *record) + 20;
        Bytes written{static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8)};
        if (comment) written.insert(written.end(), comment->begin(), comment->end());
        stream.Seek(field);
        stream.Write(written.data(), written.size());
        // Cuts off what remains of a longer former comment; otherwise the new length would no
        // longer end at the file's end and FindEndRecord would reject the record.
        stream.SetLength(field + static_cast<int64_t>(written.size()));
    } catch (const std::exception& error) {
        logging::Error("SetComment Error, {}", error.what());
    }
}

void BinaryPatchUtility::ResetComment(const std::string& sourceFile, const std::string& targetFile,
                                      const std::string& finalFile) {
    // Both streams close at the end of this block, before the move. The move goes ahead even when
    // the comment could not be carried over, and a source without an end record leaves the target
    // with an empty comment.
    try {
        Stream source(sourceFile, Stream::Mode::Read);
        Stream target(targetFile, Stream::Mode::ReadWrite);
        SetComment(target, GetComment(source));
    } catch (const std::exception& error) {
        logging::Error("ResetComment {}", error.what());
    }
    logging::Info("ResetComment Move");
    RoDurir::FileUtils::Move(targetFile, finalFile);
}

void FilePatch::Patch(const std::vector<std::string>& args, int64_t mostNewBytes) {
    if (args.size() < 3) {
        logging::Info("Patch args is NULL");
        return;
    }
    try {
        Stream oldFile(args[0], Stream::Mode::Read);
        // Opening cuts this file to nothing before the patch is looked at, so its path must differ
        // from the old file's, and a refused patch leaves it empty.
        Stream newFile(args[1], Stream::Mode::Create);
        const std::string patchPath = args[2];
        BinaryPatchUtility::Apply(
            &oldFile,
            [&patchPath] { return std::make_unique<Stream>(patchPath, Stream::Mode::Read); },
            &newFile, mostNewBytes);
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
    }
}

}  // namespace VuzavErizevo::DeltaPatch
