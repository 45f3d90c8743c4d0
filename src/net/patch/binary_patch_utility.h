#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Binary patches between application packages. Packages of different channels differ only in
/// their zip archive's comment, so a patch is made between packages without one: it is applied to
/// the installed package read as if it had no comment, and the new package then gets that comment.
namespace VuzavErizevo::DeltaPatch {

/// A file opened for reading, writing or both, that can seek, tell its length and be cut.
class Stream {
public:
    enum class Mode {
        Read,       // an existing file
        ReadWrite,  // an existing file
        Create,     // for reading and writing, created or cut to nothing
    };

    /// Throws when the file cannot be opened so.
    Stream(const std::string& path, Mode mode);
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    bool CanRead() const { return descriptor >= 0; }
    bool CanWrite() const { return mode != Mode::Read; }
    bool CanSeek() const { return seekable; }

    int64_t Length() const;
    int64_t Position() const;
    void Seek(int64_t position);
    /// Up to `count` bytes; fewer only at the end.
    size_t Read(uint8_t* bytes, size_t count);
    /// Exactly `count` bytes, or throws an end-of-stream error.
    void ReadExactly(uint8_t* bytes, size_t count);
    void Write(const uint8_t* bytes, size_t count);
    void SetLength(int64_t length);

private:
    int descriptor = -1;
    Mode mode;
    bool seekable = false;
};

using Bytes = std::vector<uint8_t>;

class BinaryPatchUtility {
public:
    /// "BSDIFF40" read as a little-endian integer.
    static constexpr int64_t c_fileSignature = 3473478480300364610;
    static constexpr int c_headerSize = 32;

    /// Writes `output` from `input` and the patch that each call of `openPatchStream` opens anew.
    /// Throws on a missing argument, an unusable patch stream, a corrupt patch and one whose new
    /// file would pass `mostNewBytes`, the size that the update names, before anything is written.
    static void Apply(Stream* input,
                      const std::function<std::unique_ptr<Stream>()>& openPatchStream,
                      Stream* output, int64_t mostNewBytes);

    /// The zip archive's comment, empty when it has none; nothing, with an error logged, when the
    /// stream cannot be read or holds no end record. Leaves the stream at its end.
    static std::optional<Bytes> GetComment(Stream& stream);
    /// Replaces the comment; with none, leaves an empty one. Failures are logged only.
    static void SetComment(Stream& stream, const std::optional<Bytes>& comment);
    /// Puts `sourceFile`'s comment on `targetFile`, then moves that to `finalFile`; only the move's
    /// failure is thrown.
    static void ResetComment(const std::string& sourceFile, const std::string& targetFile,
                             const std::string& finalFile);

    /// Bytes of the new file written by the patch in progress, for the update window.
    static std::atomic<int32_t> _compositeSize;
};

class FilePatch {
public:
    /// Old file, new file, patch file, and the most bytes that the new file may take. Logs a
    /// failure and leaves what was written of the new file.
    static void Patch(const std::vector<std::string>& args, int64_t mostNewBytes);
};

}  // namespace VuzavErizevo::DeltaPatch
