#include "core/web/web_request.h"

#include <curl/curl.h>

#include <array>

namespace RoDurir {
namespace {

/// Lets shutdown end a request that hangs.
int GiveUpOnceStopped(void* thread, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const ProxyThread*>(thread)->isActive() ? 0 : 1;
}

std::shared_ptr<WebRequest> Started(std::shared_ptr<WebRequest> request) {
    request->start();
    return request;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, size_t maxBytes) {
    return Started(std::make_shared<WebRequest>(std::move(url), std::nullopt, maxBytes));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, FormFile file) {
    return Started(std::make_shared<WebRequest>(std::move(url), std::move(file)));
}

WebRequest::WebRequest(std::string url, std::optional<FormFile> upload, size_t maxBytes)
    : url(std::move(url)), upload(std::move(upload)), maxBytes(maxBytes) {}

size_t WebRequest::AppendToBody(char* bytes, size_t size, size_t count, void* request) {
    WebRequest& self = *static_cast<WebRequest*>(request);
    if (size * count > self.maxBytes - self.body.size()) {
        self.error =
            self.url + ": the answer holds more than " + std::to_string(self.maxBytes) + " bytes";
        return 0;
    }
    self.body.append(bytes, size * count);
    return size * count;
}

void WebRequest::run() {
    Perform();
    done = true;
}

void WebRequest::Perform() {
    std::array<char, CURL_ERROR_SIZE> detail{};
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(),
                                                                     curl_easy_cleanup);
    CURL* curl = handle.get();
    const std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form(curl_mime_init(curl),
                                                                     curl_mime_free);
    if (upload) {
        curl_mimepart* part = curl_mime_addpart(form.get());
        curl_mime_name(part, upload->field.c_str());
        curl_mime_filename(part, upload->fileName.c_str());
        curl_mime_type(part, upload->type.c_str());
        curl_mime_data(part, upload->content.data(), upload->content.size());
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, form.get());
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, upload ? "http,https" : "http,https,file");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail.data());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendToBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, GiveUpOnceStopped);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, static_cast<ProxyThread*>(this));
    if (const CURLcode code = curl_easy_perform(curl); code != CURLE_OK && error.empty()) {
        error = detail.front() != '\0' ? detail.data() : curl_easy_strerror(code);
    }
}

}  // namespace RoDurir
