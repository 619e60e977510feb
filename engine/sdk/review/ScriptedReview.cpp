/*
 * Plays the review flow from a script: each call fixes its outcome at once, and a coroutine
 * delivers it after the scripted frames. A successful request registers a new id in unusedInfos,
 * and a launch must take that id out again to get its scripted code. Changing a script therefore
 * affects later calls only.
 */
#include "engine/sdk/review/ScriptedReview.h"

#include "engine/async/Task.h"
#include "engine/core/Engine.h"

namespace engine::sdk {

namespace {

// Sharing ownership of op keeps it alive even if the caller drops it during the wait.
Task<> FinishAfter(int frames, std::shared_ptr<ReviewOperation> op, ReviewErrorCode code,
                   std::optional<ReviewInfo> info) {
    for (int i = 0; i < frames; ++i)
        co_await WaitForNextFrame{};
    op->Finish(code, info);
}

} // namespace

ReviewClient& ReviewClient::Current() {
    return ScriptedReview::Instance();
}

ScriptedReview& ScriptedReview::Instance() {
    static ScriptedReview* instance = [] {
        auto* made = new ScriptedReview();
        Engine::AddResetHook("engine.sdk.review", [made] { made->Clear(); });
        return made;
    }();
    return *instance;
}

std::shared_ptr<ReviewOperation> ScriptedReview::RequestReviewFlow() {
    ++requests;
    auto op = std::make_shared<ReviewOperation>();
    std::optional<ReviewInfo> info;
    if (requestStep.code == ReviewErrorCode::NoError) {
        info = ReviewInfo{nextInfoId++};
        unusedInfos.insert(info->id);
    }
    FinishAfter(requestStep.frames, op, requestStep.code, info).Forget();
    return op;
}

std::shared_ptr<ReviewOperation> ScriptedReview::LaunchReviewFlow(const ReviewInfo& info) {
    launches.push_back(info);
    auto op = std::make_shared<ReviewOperation>();
    // erase returns the number removed, so launching id 1 twice gives the scripted code, then
    // InvalidRequest. The id is spent even when the scripted code is an error.
    ReviewErrorCode code = unusedInfos.erase(info.id) ? launchStep.code : ReviewErrorCode::InvalidRequest;
    FinishAfter(launchStep.frames, op, code, std::nullopt).Forget();
    return op;
}

void ScriptedReview::ScriptRequest(ReviewErrorCode code, int frames) {
    requestStep = {code, frames < 0 ? 0 : frames};
}

void ScriptedReview::ScriptLaunch(ReviewErrorCode code, int frames) {
    launchStep = {code, frames < 0 ? 0 : frames};
}

void ScriptedReview::Clear() {
    requestStep = launchStep = Step{};
    requests = 0;
    // Ids start again at 1, so they repeat after each reset.
    nextInfoId = 1;
    unusedInfos.clear();
    launches.clear();
}

} // namespace engine::sdk
