#pragma once
// The review flow of tests and the headless game: each step ends, a set number of frames after the
// call, with the error code the test chose for that step. An info serves one launch only; a launch
// with any other info ends with InvalidRequest.
#include "engine/sdk/review/ReviewFlow.h"

#include <set>
#include <vector>

namespace engine::sdk {

class ScriptedReview final : public ReviewClient {
public:
    static ScriptedReview& Instance();

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    // The outcome of every later request or launch. Frames count from the call; 0 ends it in the call.
    void ScriptRequest(ReviewErrorCode code, int frames = 1);
    void ScriptLaunch(ReviewErrorCode code, int frames = 1);

    int RequestCount() const { return requests; }
    // The infos launched with, in order.
    const std::vector<ReviewInfo>& Launches() const { return launches; }

    void Clear();

private:
    struct Step {
        ReviewErrorCode code = ReviewErrorCode::NoError;
        int frames = 1;
    };
    Step requestStep, launchStep;
    int requests = 0;
    int nextInfoId = 1;
    std::set<int> unusedInfos;
    std::vector<ReviewInfo> launches;
};

} // namespace engine::sdk
