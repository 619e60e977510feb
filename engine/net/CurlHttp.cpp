/*
 * Runs downloads as coroutines over one shared curl multi handle. Begin starts a Transfer, which
 * owns a CurlTransfer and wakes once a frame to pump curl, report progress and, when its handle is
 * done, pass the outcome to the request. Pump advances all handles together and records the
 * finished ones in a map, where each transfer looks for its own.
 */
#include "engine/net/CurlHttp.h"

#include "engine/async/Task.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// What the multi handle reported finished since the last look, by easy handle.
std::map<CURL*, CURLcode>& Finished() {
    static std::map<CURL*, CURLcode> finished;
    return finished;
}

// Curl may deliver the body in many pieces. Returning any count other than the one offered would
// make it abort the transfer.
size_t Append(char* data, size_t size, size_t count, void* userData) {
    auto* body = static_cast<std::vector<uint8_t>*>(userData);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

} // namespace

// One easy handle in the multi handle, taken out and freed with the transfer, however it ends
// (finished, dropped by its caller, or dropped by an engine reset).
class CurlTransfer {
public:
    explicit CurlTransfer(const std::string& url) : easy(curl_easy_init()) {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects have their own protocol list, so a server cannot send the transfer on to a
        // scheme such as file.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 15L);
        // Keeps curl from using signals for its timeouts.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Append);
        // Curl keeps the addresses of body and errorText, so the object must stay where it is;
        // this is why copying is deleted.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_multi_add_handle(Multi(CurlHttp::Instance().multi), easy);
        ++CurlHttp::Instance().active;
    }
    // The handle leaves the multi handle before it is freed, as curl requires. Its entry in
    // Finished goes too, because a later handle may get the same address and would look finished
    // at once.
    ~CurlTransfer() {
        curl_multi_remove_handle(Multi(CurlHttp::Instance().multi), easy);
        Finished().erase(easy);
        curl_easy_cleanup(easy);
        --CurlHttp::Instance().active;
    }
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    bool IsFinished() const { return Finished().count(easy) > 0; }

    float Progress() const {
        curl_off_t total = 0, now = 0;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &now);
        // The total is -1 while the length is unknown, which reads as 0; 250 of 1000 bytes gives
        // 0.25.
        return total > 0 ? static_cast<float>(now) / static_cast<float>(total) : 0.0f;
    }

    // Call it once, and only after IsFinished: the lookup would otherwise insert a success code,
    // and the body is moved out.
    void FinishInto(WebRequest& request) {
        const CURLcode code = Finished()[easy];
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (code != CURLE_OK) {
            request.Finish(WebRequestResult::ConnectionError, status,
                           errorText[0] ? errorText : curl_easy_strerror(code), {});
        } else if (status >= 400) {
            request.Finish(WebRequestResult::ProtocolError, status, "HTTP/1.1 " + std::to_string(status), {});
        } else {
            request.Finish(WebRequestResult::Success, status, "", std::move(body));
        }
    }

private:
    CURL* easy;
    std::vector<uint8_t> body;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// Holds the request weakly: a request its caller has dropped ends its transfer.
Task<> Transfer(std::weak_ptr<WebRequest> weak, std::string url) {
    CurlTransfer transfer(url);
    for (;;) {
        CurlHttp::Instance().Pump();
        auto request = weak.lock();
        if (!request) co_return;
        if (transfer.IsFinished()) {
            transfer.FinishInto(*request);
            co_return;
        }
        request->ReportProgress(transfer.Progress());
        // Without this the suspended coroutine would itself keep the request alive, and a dropped
        // request would go on downloading.
        request.reset();
        co_await WaitForNextFrame{};
    }
}

} // namespace

CurlHttp::CurlHttp() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
}

CurlHttp& CurlHttp::Instance() {
    // Never freed: transfers dropped at the very end of the process still take their handles out.
    static CurlHttp* instance = new CurlHttp();
    return *instance;
}

void CurlHttp::Begin(std::shared_ptr<WebRequest> request) {
    std::string url = request->Url();
    Transfer(request, std::move(url)).Forget();
}

void CurlHttp::Pump() {
    // The first transfer to wake in a frame does the work for all of them; one that starts later
    // in that frame is advanced in the next.
    if (lastPumpFrame == Time::FrameCount()) return;
    lastPumpFrame = Time::FrameCount();
    int running = 0;
    curl_multi_perform(Multi(multi), &running);
    int left = 0;
    // Curl hands out each message once, and it may belong to another transfer than the caller, so
    // the result is stored by handle.
    while (CURLMsg* message = curl_multi_info_read(Multi(multi), &left))
        if (message->msg == CURLMSG_DONE) Finished()[message->easy_handle] = message->data.result;
}

} // namespace engine
