/*
 * Answers requests from a table keyed by URL and also keeps the backend choice behind HttpBackend.
 * Begin logs the URL, copies the scripted answer and starts a coroutine that counts frames before
 * finishing the request. The reset hook, registered when the instance is first made, clears script
 * and log and uninstalls any other backend.
 */
#include "engine/net/ScriptedHttp.h"

#include "engine/async/Task.h"
#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

namespace {

// Not owned: whoever installs a backend must keep it alive while it is current. Null selects the
// scripted one.
HttpBackend* installed = nullptr;

// Holds the request weakly: a request its caller has dropped is simply never finished.
Task<> Transfer(std::weak_ptr<WebRequest> weak, ScriptedResponse response) {
    // With 4 frames, progress is 0.25, 0.5 and 0.75 and the request finishes on the fourth; 0 or
    // less counts as 1.
    int frames = std::max(1, response.frames);
    for (int frame = 1; frame < frames; ++frame) {
        co_await WaitForNextFrame{};
        auto request = weak.lock();
        if (!request) co_return;
        request->ReportProgress(static_cast<float>(frame) / static_cast<float>(frames));
    }
    co_await WaitForNextFrame{};
    if (auto request = weak.lock())
        request->Finish(response.result, response.responseCode, std::move(response.error),
                        std::move(response.body));
}

} // namespace

HttpBackend& HttpBackend::Current() {
    return installed ? *installed : ScriptedHttp::Instance();
}

void HttpBackend::SetCurrent(HttpBackend* backend) {
    ScriptedHttp::Instance(); // registers the reset that uninstalls it again
    installed = backend;
}

ScriptedHttp& ScriptedHttp::Instance() {
    static ScriptedHttp* instance = [] {
        auto* made = new ScriptedHttp();
        Engine::AddResetHook("engine.net.http", [made] {
            made->Clear();
            installed = nullptr;
        });
        return made;
    }();
    return *instance;
}

void ScriptedHttp::Begin(std::shared_ptr<WebRequest> request) {
    requested.push_back(request->Url());
    // The answer is copied, not taken out, so it serves repeated requests, and a later Respond or
    // Clear does not affect transfers under way.
    auto it = script.find(request->Url());
    ScriptedResponse response;
    if (it != script.end())
        response = it->second;
    else
        response = {WebRequestResult::ConnectionError, 0, UnreachableError, {}, 1};
    Transfer(request, std::move(response)).Forget();
}

void ScriptedHttp::Respond(const std::string& url, ScriptedResponse response) {
    script[url] = std::move(response);
}

void ScriptedHttp::RespondText(const std::string& url, const std::string& text, int frames) {
    Respond(url,
            {WebRequestResult::Success, 200, "", std::vector<uint8_t>(text.begin(), text.end()), frames});
}

void ScriptedHttp::Fail(const std::string& url, WebRequestResult result, std::string error, int frames) {
    Respond(url, {result, 0, std::move(error), {}, frames});
}

void ScriptedHttp::Clear() {
    script.clear();
    requested.clear();
}

} // namespace engine
