/*
 * The buttons drive the popup: Rate stores the choice and redraws the stars, Submit either starts
 * ReviewRoutine or closes at once, and both ways end in Close. The flags reviewing and isActive
 * are set once and not cleared here, so one popup starts at most one review flow and closes its
 * scene at most once.
 */
#include "game/controllers/RatingController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/const/SceneConst.h"
#include "game/core/data/DataManager.h"
#include "game/core/wrappers/SceneProvider.h"

namespace {
using Self = RatingController;
using Click = engine::UiEvent<>::Callback;
using engine::sdk::ReviewErrorCode;
} // namespace

void RatingController::Awake() {
    reviewManager = &engine::sdk::ReviewClient::Current();
}

void RatingController::Start() {
    if (later) later->OnClick().AddListener(Click::Bind<&Self::Close>(this));
    if (submit) submit->OnClick().AddListener(Click::Bind<&Self::Submit>(this));
}

void RatingController::Rate(int _rate) {
    rate = _rate;
    // With rate 4 and five images, indexes 0 to 3 get starRate and index 4 gets starUnRate; a
    // further call redraws them all, so the choice can still be changed.
    for (size_t i = 0; i < imageRate.size(); ++i)
        if (imageRate[i]) imageRate[i]->SetSprite(static_cast<int>(i) < rate ? starRate : starUnRate);
    if (later) later->GetGameObject()->SetActive(false);
    if (submit) submit->GetGameObject()->SetActive(true);
}

void RatingController::Submit() {
    if (reviewing) return;
    if (rate > 3) {
        reviewing = true;
        StartRoutine(ReviewRoutine());
    } else {
        Close();
    }
}

engine::Routine RatingController::ReviewRoutine() {
    auto request = reviewManager->RequestReviewFlow();
    co_await request;
    // Without review info there is nothing to launch, so the popup closes and no rating is
    // recorded.
    if (request->Error() != ReviewErrorCode::NoError || !request->Info()) {
        Close();
        co_return;
    }
    playReviewInfo = request->Info();
    auto launch = reviewManager->LaunchReviewFlow(*playReviewInfo);
    co_await launch;
    playReviewInfo.reset();
    if (launch->Error() == ReviewErrorCode::NoError)
        Kelu::BinaryData::DataManager::Instance().LocalData().UserData().SetRating(rate);
    Close();
}

void RatingController::Close() {
    if (isActive) return;
    isActive = true;
    CloseAsync().Forget();
}

engine::Task<> RatingController::CloseAsync() {
    co_await Kelu::Common::SceneManagement::SceneProvider::Close(SceneConst::RatingScene);
}
