/*
 * Turns review error codes into text and records the outcome of a review operation.
 */
#include "engine/sdk/review/ReviewFlow.h"

namespace engine::sdk {

const char* ToText(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::StoreNotAvailable:
        return "StoreNotAvailable";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::InternalError:
        return "InternalError";
    }
    return "InternalError";
}

void ReviewOperation::Finish(ReviewErrorCode code, std::optional<ReviewInfo> result) {
    // The first outcome stands; later calls change nothing.
    if (IsDone()) return;
    error = code;
    // Set before Complete so that callbacks see the final result; an info passed with an error is
    // dropped.
    info = code == ReviewErrorCode::NoError ? result : std::nullopt;
    completion.Complete();
}

} // namespace engine::sdk
