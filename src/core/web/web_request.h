#pragma once

#include <atomic>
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

    /// From an HTTP address or a "file://" one.
    static std::shared_ptr<WebRequest> Get(std::string url);
    static std::shared_ptr<WebRequest> Post(std::string url, FormFile file);

    WebRequest(std::string url, std::optional<FormFile> upload);

    bool IsDone() const { return done; }
    /// Read these only once it is done. The error is empty on success.
    const std::string& Error() const { return error; }
    const std::string& Body() const { return body; }

private:
    void run() override;
    void Perform();

    const std::string url;
    const std::optional<FormFile> upload;
    std::string error;
    std::string body;
    std::atomic<bool> done = false;
};

}  // namespace RoDurir
