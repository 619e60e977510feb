/*
 * Takes a GET request from creation to its one final outcome. The factories only store the address
 * and whether the body is to be decoded. SendWebRequest passes the request to the current backend,
 * which answers through ReportProgress and Finish. Finish fills in result, error, body and texture
 * first and completes the request last, so whoever was waiting finds every field in place.
 */
#include "engine/net/WebRequest.h"

#include "engine/imaging/ImageConversion.h"
#include "engine/net/HttpBackend.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
bool StartsWithScheme(const std::string& url, const char* scheme) {
    std::string lower = url.substr(0, std::char_traits<char>::length(scheme));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower == scheme;
}
} // namespace

const char* ToText(WebRequestResult result) {
    switch (result) {
    case WebRequestResult::InProgress:
        return "InProgress";
    case WebRequestResult::Success:
        return "Success";
    case WebRequestResult::ConnectionError:
        return "ConnectionError";
    case WebRequestResult::ProtocolError:
        return "ProtocolError";
    case WebRequestResult::DataProcessingError:
        return "DataProcessingError";
    }
    return "InProgress";
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), false));
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), true));
}

void WebRequest::SendWebRequest() {
    if (sent) return;
    sent = true;
    if (!StartsWithScheme(url, "http://") && !StartsWithScheme(url, "https://")) {
        Finish(WebRequestResult::ConnectionError, 0, "Unsupported protocol", {});
        return;
    }
    HttpBackend::Current().Begin(shared_from_this());
}

void WebRequest::ReportProgress(float value) {
    if (IsDone()) return;
    progress = std::clamp(value, 0.0f, 1.0f);
}

void WebRequest::Finish(WebRequestResult outcome, long code, std::string errorText,
                        std::vector<uint8_t> data) {
    if (IsDone()) return;
    // A finished request must not read as InProgress, so that value is turned into
    // ConnectionError.
    result = outcome == WebRequestResult::InProgress ? WebRequestResult::ConnectionError : outcome;
    responseCode = code;
    error = std::move(errorText);
    body = std::move(data);
    // Only a successful transfer is decoded; the body of a failed one stays available as plain
    // bytes.
    if (decodeTexture && result == WebRequestResult::Success) {
        std::string reason;
        texture = ImageConversion::LoadImage(body, reason);
        if (!texture) {
            result = WebRequestResult::DataProcessingError;
            error = std::move(reason);
        }
    }
    progress = 1;
    completion.Complete();
}

} // namespace engine
