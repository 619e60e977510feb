#pragma once
// The store's in-app review flow as the game sees it: request a flow, then launch it with the
// information the request gave. Each step is an awaitable operation ending with an error code.
// A real binding would implement ReviewClient; here ScriptedReview does.
#include "engine/async/Awaitable.h"

#include <functional>
#include <memory>
#include <optional>

namespace engine::sdk {

enum class ReviewErrorCode { NoError, StoreNotAvailable, InvalidRequest, InternalError };
const char* ToText(ReviewErrorCode code);

// What a successful request hands to the launch.
struct ReviewInfo {
    int id = 0;
};

class ReviewOperation {
public:
    bool IsDone() const { return completion.IsDone(); }
    void WhenDone(std::function<void()> f) { completion.WhenDone(std::move(f)); }
    // NoError until done.
    ReviewErrorCode Error() const { return error; }
    // A request's result once it has ended without error; a launch has none.
    const std::optional<ReviewInfo>& Info() const { return info; }

    // For the client: the outcome, once.
    void Finish(ReviewErrorCode code, std::optional<ReviewInfo> result = std::nullopt);

private:
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;
    Completion completion;
};

class ReviewClient {
public:
    virtual ~ReviewClient() = default;

    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

    static ReviewClient& Current();
};

} // namespace engine::sdk
