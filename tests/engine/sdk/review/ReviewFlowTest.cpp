/*
 * Runs the store review flow against ScriptedReview, which ends each step with a chosen error code
 * after a chosen number of frames. A request yields an info, and the info is what a launch needs.
 * Review awaits both steps as a routine and notes how far it got in a FlowOutcome, while other
 * tests call the client directly to check timing and reuse of an info.
 */
#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/review/ScriptedReview.h"
#include "support/EngineFixture.h"
#include <ostream>

#include <optional>

using namespace engine;
using namespace engine::sdk;

namespace {

struct Host : Behaviour {};

// An empty field means the step did not end or was not reached, which differs from ending with
// NoError.
struct FlowOutcome {
    std::optional<ReviewErrorCode> requestError;
    std::optional<ReviewErrorCode> launchError;
};

// Request, and launch only after a request without error: the way the rating popup uses the flow.
Routine Review(FlowOutcome& outcome) {
    auto& client = ReviewClient::Current();
    auto request = client.RequestReviewFlow();
    co_await request;
    outcome.requestError = request->Error();
    // Returning here keeps the info from being dereferenced after a failed request and leaves
    // launchError empty.
    if (request->Error() != ReviewErrorCode::NoError) co_return;
    auto launch = client.LaunchReviewFlow(*request->Info());
    co_await launch;
    outcome.launchError = launch->Error();
}

} // namespace

class ReviewFlowTest : public testsupport::EngineTest {
protected:
    FlowOutcome RunFlow(int frames = 4) {
        FlowOutcome outcome;
        // The routine writes to outcome by reference, so the frames stepped must be enough for the
        // flow to end before this method returns.
        GameObject::Create("Rating")->AddComponent<Host>()->StartRoutine(Review(outcome));
        Frames(frames);
        return outcome;
    }
    ScriptedReview& review = ScriptedReview::Instance();
};

struct StepCase {
    ReviewErrorCode request;
    ReviewErrorCode launch;
    // False where the request fails; the scripted launch code is then unused and launchError is
    // expected to be empty.
    bool launched;
};
// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "request " << static_cast<int>(c.request) << ", launch " << static_cast<int>(c.launch);
}

class ReviewFlowSteps : public ReviewFlowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ReviewFlowSteps, EachStepEndsWithItsScriptedErrorCode) {
    const auto& c = GetParam();
    review.ScriptRequest(c.request);
    review.ScriptLaunch(c.launch);
    FlowOutcome outcome = RunFlow();
    EXPECT_EQ(outcome.requestError, c.request);
    EXPECT_EQ(outcome.launchError, c.launched ? std::optional(c.launch) : std::nullopt);
    EXPECT_EQ(review.RequestCount(), 1);
    EXPECT_EQ(review.Launches().size(), c.launched ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ReviewFlowSteps,
    ::testing::Values(StepCase{ReviewErrorCode::NoError, ReviewErrorCode::NoError, true},
                      StepCase{ReviewErrorCode::NoError, ReviewErrorCode::InternalError, true},
                      StepCase{ReviewErrorCode::StoreNotAvailable, ReviewErrorCode::NoError, false}));

TEST_F(ReviewFlowTest, StepsTakeTheirScriptedFrames) {
    // The second argument is a number of frames: still waiting after two, done on the third. With
    // 0, as for the launch below, the operation is done on return.
    review.ScriptRequest(ReviewErrorCode::NoError, 3);
    auto request = review.RequestReviewFlow();
    Frames(2);
    EXPECT_FALSE(request->IsDone());
    Frames(1);
    ASSERT_TRUE(request->IsDone());
    ASSERT_TRUE(request->Info().has_value());

    review.ScriptLaunch(ReviewErrorCode::NoError, 0);
    EXPECT_TRUE(review.LaunchReviewFlow(*request->Info())->IsDone());
}

TEST_F(ReviewFlowTest, AnInfoServesOneLaunchOnly) {
    review.ScriptRequest(ReviewErrorCode::NoError, 0);
    review.ScriptLaunch(ReviewErrorCode::NoError, 0);
    // A request scripted with 0 frames has its info ready at once, so no frame is needed before
    // reading it.
    ReviewInfo info = *review.RequestReviewFlow()->Info();
    EXPECT_EQ(review.LaunchReviewFlow(info)->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(review.LaunchReviewFlow(info)->Error(), ReviewErrorCode::InvalidRequest);
    // No request handed out an info made from 99, so it is refused just like one already used.
    EXPECT_EQ(review.LaunchReviewFlow(ReviewInfo{99})->Error(), ReviewErrorCode::InvalidRequest);
}
