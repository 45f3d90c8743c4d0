#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace RoDurir {

class DownFlagment;
class ExceptionListener;
class FlagmentManager;

/// The body of one HTTP answer, read as it arrives.
class NetStream {
public:
    virtual ~NetStream() = default;
    /// Up to `count` bytes; 0 once the body has ended. Throws when the transfer fails.
    virtual size_t Read(char* bytes, size_t count) = 0;

    int status = 0;
    int64_t contentLength = -1;
    std::string contentRange;  // the "Content-Range" header, empty when absent
};

/// The ranged fetch of one fragment into the shared data file. One for each fetch.
class HttpDownloader {
public:
    /// Milliseconds; settings, which the tests shorten.
    static inline int ConnectTimeout = 10'000;
    static inline int ReadWriteTimeout = 10'000;

    static constexpr size_t kBufferSize = 256 * 1024;
    static constexpr int kMaxRedirects = 10;

    /// Fetches the rest of `flagment` into `savePath`. True when it stopped without error: the
    /// fragment is complete, or the manager was closed.
    bool startDownloadFile(const std::string& url, const std::string& savePath,
                           DownFlagment& flagment, FlagmentManager& manager,
                           ExceptionListener* listener);

    /// A GET from `startRange` to `endRange` inclusive, or to the end when `endRange` is below it;
    /// no range when `startRange` is negative. Null, after telling the listener, for a web page or
    /// a status that is not the file's, and null untold when no answer came at all; throws only
    /// when the download of the fetch was closed before its answer.
    std::unique_ptr<NetStream> getNetStream(const std::string& url, int64_t startRange,
                                            int64_t endRange, ExceptionListener* listener);
    /// The file's size as the server gives it; 0 when the request failed.
    int32_t getTotalSizeInNetStream(const std::string& url, ExceptionListener* listener);
    /// The number after the last "/" of a "Content-Range" value, or -1.
    static int64_t getTotalSizeInRange(const std::string& contentRange);

    /// Reads until `length` bytes came or the body ended.
    static size_t readFully(NetStream& stream, char* buffer, size_t offset, size_t length);
    /// A descriptor open for writing, shared with the other workers; -1 after logging.
    static int openFileStreamShareWrite(const std::string& path);

private:
    const FlagmentManager* watched = nullptr;  // the download of the fetch in progress
};

}  // namespace RoDurir
