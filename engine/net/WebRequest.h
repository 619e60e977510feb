#pragma once
// One HTTP GET: sent once, then polled frame by frame for its progress until it is done, with its
// result, error text and body. Awaitable (IsDone and WhenDone) from routines and tasks.
#include "engine/async/Awaitable.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* ToText(WebRequestResult result);

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    // A GET whose body is decoded as an image once it has arrived. A successful transfer whose body
    // does not decode ends with DataProcessingError and the decoder's reason as its error text.
    static std::shared_ptr<WebRequest> GetTexture(std::string url);

    const std::string& Url() const { return url; }

    // Hands the request to the current HTTP backend; later calls do nothing. Only http and https
    // addresses go out: any other scheme ends the request at once with a connection error.
    void SendWebRequest();

    bool IsDone() const { return completion.IsDone(); }
    void WhenDone(std::function<void()> f) { completion.WhenDone(std::move(f)); }
    // 0 to 1; 1 once done.
    float DownloadProgress() const { return progress; }
    WebRequestResult Result() const { return result; }
    // Empty on success.
    const std::string& Error() const { return error; }
    long ResponseCode() const { return responseCode; }
    // The body as received, and the same bytes read as UTF-8 text.
    const std::vector<uint8_t>& Data() const { return body; }
    std::string Text() const { return std::string(body.begin(), body.end()); }
    // The decoded image of a texture request that succeeded; empty otherwise.
    const std::shared_ptr<Texture2D>& Texture() const { return texture; }

    // For backends: progress while under way, then the outcome once. Both ignored once done.
    void ReportProgress(float value);
    void Finish(WebRequestResult outcome, long code, std::string errorText, std::vector<uint8_t> data);

private:
    WebRequest(std::string url_, bool decodeTexture_) : url(std::move(url_)), decodeTexture(decodeTexture_) {}

    std::string url;
    bool decodeTexture = false;
    std::shared_ptr<Texture2D> texture;
    bool sent = false;
    float progress = 0;
    WebRequestResult result = WebRequestResult::InProgress;
    std::string error;
    long responseCode = 0;
    std::vector<uint8_t> body;
    Completion completion;
};

} // namespace engine
