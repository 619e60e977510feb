#pragma once
// The HTTP backend of tests and the headless game: answers come from a script by URL, never from
// the network. A scripted transfer takes its number of frames, its progress rising evenly, and an
// address without a script fails as an unreachable host would.
#include "engine/net/HttpBackend.h"
#include "engine/net/WebRequest.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

struct ScriptedResponse {
    WebRequestResult result = WebRequestResult::Success;
    long responseCode = 200;
    std::string error;
    std::vector<uint8_t> body;
    // Frames from the send to the end; at least 1.
    int frames = 1;
};

class ScriptedHttp final : public HttpBackend {
public:
    static constexpr const char* UnreachableError = "Cannot resolve destination host";

    static ScriptedHttp& Instance();

    void Begin(std::shared_ptr<WebRequest> request) override;

    // The answer for every later request of that exact URL.
    void Respond(const std::string& url, ScriptedResponse response);
    void RespondText(const std::string& url, const std::string& text, int frames = 1);
    void Fail(const std::string& url, WebRequestResult result, std::string error, int frames = 1);

    // Every URL that reached the backend, in order.
    const std::vector<std::string>& RequestedUrls() const { return requested; }

    void Clear();

private:
    std::map<std::string, ScriptedResponse> script;
    std::vector<std::string> requested;
};

} // namespace engine
