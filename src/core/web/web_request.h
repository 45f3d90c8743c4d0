#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/threads/proxy_thread.h"

namespace RoDurir {

/// One request on a worker thread, with no time-out and no retry. Poll `IsDone` each frame.
class WebRequest final : public ProxyThread {
public:
    /// One file of a multipart form.
    struct FormFile {
        std::string field, fileName, type, content;
    };

    /// From an HTTP address or a "file://" one. A body of more than `maxBytes` ends the request
    /// with an error.
    static std::shared_ptr<WebRequest> Get(std::string url, size_t maxBytes = SIZE_MAX);
    static std::shared_ptr<WebRequest> Post(std::string url, FormFile file);

    WebRequest(std::string url, std::optional<FormFile> upload, size_t maxBytes = SIZE_MAX);

    const std::string& Url() const { return url; }
    bool IsDone() const { return done; }
    /// Read these only once it is done. The error is empty on success.
    const std::string& Error() const { return error; }
    const std::string& Body() const { return body; }

private:
    void run() override;
    void Perform();
    static size_t AppendToBody(char* bytes, size_t size, size_t count, void* request);

    const std::string url;
    const std::optional<FormFile> upload;
    const size_t maxBytes;
    std::string error;
    std::string body;
    std::atomic<bool> done = false;
};

}  // namespace RoDurir
