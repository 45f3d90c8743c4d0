/*
 * Fetches one fragment over HTTP with libcurl and writes it to its place in the shared data file.
 * A fetch opens the file, gets a stream for the missing range, and then alternates between filling
 * a buffer and writing it, raising the fragment's count after each write. The stream turns curl's
 * callbacks into blocking reads, while the layer above it follows redirects and turns unusable
 * answers into notices for the listener. The manager's closed flag is watched throughout, and must
 * be set as `watched` before a stream is opened for waiting reads to notice it. The same request
 * path also learns a file's size.
 */
#include "net/download/http_downloader.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "core/log/diagnostic.h"
#include "net/download/download_listeners.h"
#include "net/download/flagment_manager.h"
#include "net/download/http_download_service.h"

namespace RoDurir {
namespace {

long ThreadId() {
    return static_cast<long>(syscall(SYS_gettid));
}

/// A transfer driven by its reader: each read runs the transfer until bytes have come, so that
/// no more is held than one turn of the connection brings.
class CurlStream final : public NetStream {
public:
    CurlStream(const std::string& url, int64_t startRange, int64_t endRange,
               const FlagmentManager* watched)
        : watched(watched) {
        // The constructor returns only when the response headers are in and throws otherwise, so a
        // finished object has a valid status and lengths.
        if (!easy || !multi) throw std::runtime_error("cannot start a transfer");
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // Redirect targets come from the server and pass through here too; other protocols, such
        // as local files, are refused.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps curl from using signals for its time-outs, which would not work reliably with
        // several threads transferring at once.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long{HttpDownloader::ConnectTimeout});
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, long{HttpDownloader::kBufferSize});
        // 100 and 199 give "100-199"; 0 and -1 give "0-", the open range of the size request. A
        // negative start asks for no range. curl copies the string, so the local may go.
        if (startRange >= 0) {
            const std::string range = endRange < startRange
                                          ? fmt::format("{}-", startRange)
                                          : fmt::format("{}-{}", startRange, endRange);
            curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_multi_add_handle(multi, easy);
        // Body bytes that come along with the headers are kept in `pending` for the first Read.
        while (!headersDone && Turn()) {
        }
        if (!headersDone) Fail();
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        status = static_cast<int>(code);
        // Stays -1 when the server names no length; getNetStream rejects only a length of exactly
        // 0.
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        contentLength = length;
        contentRange = Header("Content-Range");
    }

    size_t Read(char* bytes, size_t count) override {
        // Runs the transfer only when the buffered bytes are used up, so bytes received before a
        // failure are handed out before the error is thrown.
        while (pending.size() == taken && Turn()) {
        }
        if (pending.size() == taken) {
            // Zero means a proper end of the body; a broken, timed-out or closed transfer throws
            // instead.
            if (result != CURLE_OK) Fail();
            return 0;
        }
        const size_t piece = std::min(count, pending.size() - taken);
        std::memcpy(bytes, pending.data() + taken, piece);
        // An offset saves moving the rest of the buffer on each read. With 10,000 bytes pending,
        // reads of 4,096 return 4,096, 4,096 and 1,808, and then the buffer is emptied.
        taken += piece;
        if (taken == pending.size()) {
            pending.clear();
            taken = 0;
        }
        return piece;
    }

    std::string Header(std::string_view name) const {
        for (const auto& [key, value] : headers)
            if (text::EqualsIgnoringCase(key, name)) return value;
        return {};
    }

    std::string RedirectUrl() const {
        char* location = nullptr;
        // curl resolves a relative target against the request's URL; the bare header is the
        // fallback when it offers none.
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
        return location ? location : Header("Location");
    }

    std::vector<std::pair<std::string, std::string>> headers;

private:
    /// Runs the transfer until bytes or the headers come, waiting up to the read time-out. False
    /// once it has ended and brought nothing new.
    bool Turn() {
        if (ended) return false;
        // Measured anew in each call, so the time-out limits silence on the connection and not the
        // length of the whole transfer.
        const auto waitStart = std::chrono::steady_clock::now();
        const size_t before = pending.size();
        const bool hadHeaders = headersDone;
        for (;;) {
            int running = 0;
            // The header and body callbacks run inside this call, on this thread, so the stream's
            // fields need no lock.
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                result = message->data.result;
                ended = true;
            }
            // Tested before `ended`, because the last bytes can arrive in the same step as the
            // end; the next call then returns false.
            if (pending.size() != before || headersDone != hadHeaders) return true;
            if (ended) return false;
            // Ends with an error code, so that Read throws instead of reporting a proper end; the
            // fetch then sees the closed manager and treats it as a stop.
            if (watched && watched->isClosed()) {
                result = CURLE_ABORTED_BY_CALLBACK;
                ended = true;
                return false;
            }
            const auto left = std::chrono::milliseconds(HttpDownloader::ReadWriteTimeout) -
                              std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - waitStart);
            if (left.count() <= 0) {
                result = CURLE_OPERATION_TIMEDOUT;
                ended = true;
                return false;
            }
            // Waits at most 100 ms at a time, which bounds how long a closed download goes
            // unnoticed on a silent connection.
            curl_multi_poll(multi, nullptr, 0,
                            static_cast<int>(std::min<int64_t>(left.count(), 100)), nullptr);
        }
    }

    [[noreturn]] void Fail() const {
        // A transfer that ended without an error but also without headers is reported as an empty
        // reply.
        throw std::runtime_error(
            curl_easy_strerror(result == CURLE_OK ? CURLE_GOT_NOTHING : result));
    }

    static size_t OnHeader(char* bytes, size_t size, size_t count, void* self) {
        auto& stream = *static_cast<CurlStream*>(self);
        const std::string_view line(bytes, size * count);
        const std::string trimmed = text::Trim(line);
        // A status line begins a new response, so headers of an interim one before it are dropped.
        if (trimmed.rfind("HTTP/", 0) == 0) {
            stream.headers.clear();
        } else if (trimmed.empty()) {
            stream.headersDone = true;
        } else if (const size_t colon = trimmed.find(':'); colon != std::string::npos) {
            stream.headers.emplace_back(text::Trim(trimmed.substr(0, colon)),
                                        text::Trim(trimmed.substr(colon + 1)));
        }
        // curl aborts the transfer when a callback returns a different number than it was given.
        return size * count;
    }

    static size_t OnBody(char* bytes, size_t size, size_t count, void* self) {
        static_cast<CurlStream*>(self)->pending.append(bytes, size * count);
        return size * count;
    }

    /// The handles, freed also when the constructor throws.
    struct Handles {
        CURL* easy = curl_easy_init();
        CURLM* multi = curl_multi_init();
        ~Handles() {
            // curl wants the easy handle taken out of the multi handle before either is freed.
            if (multi && easy) curl_multi_remove_handle(multi, easy);
            if (easy) curl_easy_cleanup(easy);
            if (multi) curl_multi_cleanup(multi);
        }
    } handles;
    // Declared after `handles`, since members are initialised in the order of declaration and
    // these copy from it.
    CURL* const easy = handles.easy;
    CURLM* const multi = handles.multi;
    const FlagmentManager* watched;  // a transfer of a closed download ends at once
    std::string pending;
    // How much of `pending` has been handed out; never above its size, and both return to zero
    // together.
    size_t taken = 0;
    bool headersDone = false;
    bool ended = false;
    CURLcode result = CURLE_OK;
};

std::string StatusMessage(int status) {
    // For example 404 gives the request text and 503 the server text; codes outside both ranges,
    // such as an unfollowed redirect, give the general one.
    if (status >= 400 && status <= 417) return "网络请求异常，请重试！";
    if (status >= 500 && status <= 505) return "发现服务器错误，请重试！";
    return "网络未知异常，请重试！";
}

bool IsNoRoom(int error) {
    // A used-up disk quota counts as a full disk, since freeing space helps in both cases.
    return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

}  // namespace

bool HttpDownloader::startDownloadFile(const std::string& url, const std::string& savePath,
                                       DownFlagment& flagment, FlagmentManager& manager,
                                       ExceptionListener* listener) {
    // True means that nothing failed, not that the fragment is complete: a closed download also
    // returns true. False leaves the counted bytes valid, so a later fetch goes on from them.
    const long id = ThreadId();
    const int index = flagment.mFlagmentIndex;
    logging::Info("[ThreadID:{}] [Flagment]Index:{} openFileStream", id, index);
    const int file = openFileStreamShareWrite(savePath);
    if (file < 0) {
        logging::Error("[Flagment]Index:{} 打开本地文件异常", index);
        return false;
    }
    struct Closer {
        int file;
        ~Closer() { ::close(file); }
    } closer{file};
    // Must come before getNetStream, which passes it to the stream; without it a waiting read
    // would not notice the close.
    watched = &manager;
    try {
        // A fragment that starts at byte 1000 with 300 bytes done goes on at byte 1300. The sum is
        // made in 64 bits, so it cannot overflow.
        int64_t position = int64_t{flagment.mStartRange} + flagment.getDownloadCount();
        const std::unique_ptr<NetStream> body =
            getNetStream(url, position, flagment.mEndRange, listener);
        if (!body) {
            logging::Info("[ThreadID:{}] [Flagment]Index:{} 打开网络连接异常", id, index);
            return false;
        }
        std::vector<char> buffer(kBufferSize);
        // A server that ignored the range sends the file from its start: what lies before the
        // write position is not this fragment's.
        if (body->status == 200) {
            for (int64_t skip = position; skip > 0;) {
                const size_t piece = readFully(*body, buffer.data(), 0,
                                               static_cast<size_t>(std::min<int64_t>(
                                                   skip, static_cast<int64_t>(kBufferSize))));
                // Without this an answer that is too short would keep the loop going forever, as
                // `skip` would no longer shrink.
                if (piece == 0)
                    throw std::runtime_error(
                        fmt::format("the whole file's answer ended before byte {}", position));
                skip -= static_cast<int64_t>(piece);
            }
        }
        while (!manager.isClosed()) {
            // Limits each read to what the fragment lacks, so an answer that runs on to the end of
            // the file never writes into the next fragment.
            const int32_t remaining = flagment.mFlagmentSizeTotal - flagment.getDownloadCount();
            if (remaining < 0) {
                Diagnostic::ReportError("flagment_size", "");
                break;
            }
            if (remaining == 0) break;
            const size_t count = readFully(*body, buffer.data(), 0,
                                           std::min(static_cast<size_t>(remaining), kBufferSize));
            // Bytes read while the download was being closed are dropped uncounted; a resumed
            // attempt fetches them again.
            if (manager.isClosed()) break;
            // The connection ended before the fragment did.
            if (count == 0) {
                logging::Error(
                    "[ThreadID:{}[startDownloadFile] readSize is {}, but DownloadedCount is not "
                    "full!",
                    id, count);
                return false;
            }
            for (size_t written = 0; written < count;) {
                // pwrite carries its own offset and may store fewer bytes than asked, hence the
                // loop. An interrupted call is simply repeated.
                const ssize_t done =
                    ::pwrite(file, buffer.data() + written, count - written,
                             static_cast<off_t>(position) + static_cast<off_t>(written));
                if (done < 0 && errno == EINTR) continue;
                // The notice goes out before the throw. HttpDownloadService closes its current
                // download on it, so the handler below then finds a closed manager and reports a
                // stop, not a second failure.
                if (done < 0 && IsNoRoom(errno) && listener) {
                    listener->notifyMemoryFull(
                        manager.getDownloadedCount(), manager.getTotalSize(),
                        HttpDownloadService::NoRoomText(manager.getTotalSize() -
                                                        manager.getDownloadedCount()),
                        HttpDownloadService::UsableSpace(savePath));
                }
                if (done < 0) throw std::runtime_error(std::strerror(errno));
                written += static_cast<size_t>(done);
            }
            // Counted only when the whole buffer is written. If a write fails midway, none of this
            // buffer counts and the next fetch repeats it.
            flagment.addDownloadCount(static_cast<int32_t>(count));
            position += static_cast<int64_t>(count);
        }
        logging::Info("[ThreadID:{}] [Flagment]Index:{} 分片下载结束", id, index);
        return true;
    } catch (const std::exception& error) {
        // Closing the download ends a read in flight: a stop, not a failure.
        if (manager.isClosed()) {
            logging::Info("[ThreadID:{}] [Flagment]Index:{} 分片下载结束", id, index);
            return true;
        }
        logging::Error("[ThreadID:{}] [Flagment]Index:{} [ERROR]HttpDownloader url={} Exception:{}",
                       id, index, url, error.what());
        return false;
    }
}

std::unique_ptr<NetStream> HttpDownloader::getNetStream(const std::string& url, int64_t startRange,
                                                        int64_t endRange,
                                                        ExceptionListener* listener) {
    std::string location = url;
    // curl does not follow redirects unless told to, so each hop opens a new stream here with the
    // same range. Past kMaxRedirects the redirect status itself becomes the error.
    for (int redirects = 0;; ++redirects) {
        std::unique_ptr<CurlStream> stream;
        try {
            stream = std::make_unique<CurlStream>(location, startRange, endRange, watched);
        } catch (const std::runtime_error& error) {
            if (watched && watched->isClosed()) throw;  // a stop, which the fetch tells apart
            // No answer at all (refused, timed out, cut before the headers): the caller counts
            // the attempt as failed, and nobody is told.
            logging::Warning("GetResponse Exception:{}", error.what());
            return nullptr;
        }
        const int status = stream->status;
        std::string message;
        // A text type under a success status is taken for a login page put in front of the
        // network. This comes before the body is accepted, so such a page never reaches the data
        // file.
        if (status >= 200 && status <= 206 &&
            text::Contains(stream->Header("Content-Type"), "text")) {
            std::string warning = "网络异常，可能弹出了认证页面。\r\n";
            for (size_t i = 0; i < stream->headers.size(); ++i)
                warning += fmt::format("<Header {}>: {}\t=\t{}\r\n", i, stream->headers[i].first,
                                       stream->headers[i].second);
            logging::Warning("{}", warning);
            if (listener)
                listener->notifyWebAuth(
                    "网络异常，可能是弹出了页面需要您登录认证，建议您打开浏览器检查状态。");
            return nullptr;
        } else if (status >= 200 && status <= 206) {
            if (stream->contentLength != 0) return stream;
            message = "网络响应异常，请重试！";  // an answer without a body
        } else if (status >= 300 && status <= 307 && redirects < kMaxRedirects &&
                   !stream->RedirectUrl().empty()) {
            location = stream->RedirectUrl();
            continue;
        } else {
            if (status >= 400)
                logging::Warning("GetResponse Exception: The remote server returned an error: ({})",
                                 status);
            message = StatusMessage(status);
        }
        // The counts are zero because this layer does not know them; the service only logs them.
        if (listener) listener->notifyDownloadError(0, 0, message);
        return nullptr;
    }
}

int32_t HttpDownloader::getTotalSizeInNetStream(const std::string& url,
                                                ExceptionListener* listener) {
    // Asks for the open range from byte 0 and reads no body; the transfer is dropped with the
    // stream on return.
    const std::unique_ptr<NetStream> stream = getNetStream(url, 0, -1, listener);
    if (!stream) return 0;
    const int64_t rangeSize = getTotalSizeInRange(stream->contentRange);
    // The total in Content-Range wins; a server that ignored the range sends none, and then the
    // content length is the file's size.
    const int64_t size = rangeSize > 0 ? rangeSize : stream->contentLength;
    logging::Info("ContentLength:{} RangeSize:{}", stream->contentLength, rangeSize);
    // An unknown size of -1 becomes 0, which the callers treat as a failure. A size beyond 32 bits
    // becomes 2,147,483,647, which lies above kSizeLimit, so the service refuses to create a file
    // for it.
    return static_cast<int32_t>(std::clamp<int64_t>(size, 0, INT32_MAX));
}

int64_t HttpDownloader::getTotalSizeInRange(const std::string& contentRange) {
    if (contentRange.empty()) return -1;
    // From "bytes 0-99/500" this takes 500. A total given as "*" is no number and yields -1, like
    // a header without a slash.
    const size_t slash = contentRange.rfind('/');
    if (slash == std::string::npos || slash == 0) return -1;
    const std::string total = text::Trim(contentRange.substr(slash + 1));
    if (const auto parsed = parse::TryLong(total)) return *parsed;
    logging::Error("[ERROR]getTotalSizeInRange:{} at:not a number", contentRange);
    return -1;
}

size_t HttpDownloader::readFully(NetStream& stream, char* buffer, size_t offset, size_t length) {
    // A single read may bring only a few bytes; gathering them keeps the writes large. A result
    // below `length` means that the stream has ended.
    size_t read = 0;
    while (read < length) {
        const size_t piece = stream.Read(buffer + offset + read, length - read);
        if (piece == 0) break;
        read += piece;
    }
    return read;
}

int HttpDownloader::openFileStreamShareWrite(const std::string& path) {
    // Opened without truncation, because other workers write their fragments to the same file
    // through descriptors of their own.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        logging::Error("getFileStream at OpenWrite:{}   path:{}", std::strerror(errno), path);
    return file;
}

}  // namespace RoDurir
