#pragma once
// The rating popup: the player picks one to five stars; more than three hand over to the store's
// review flow, and only a flow that ends without error records the rating.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/sdk/review/ReviewFlow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Image;
} // namespace engine

class RatingController : public engine::Behaviour {
public:
    // The star buttons call it with 1 to 5.
    void Rate(int _rate);
    // Ignored while a review flow runs.
    void Submit();

    std::string TypeName() const override { return "RatingController"; }

    // Set by the scene.
    std::shared_ptr<engine::Sprite> starRate;
    std::shared_ptr<engine::Sprite> starUnRate;
    engine::Ref<engine::Button> later;
    engine::Ref<engine::Button> submit;
    std::vector<engine::Ref<engine::Image>> imageRate;

    int32_t rate = 0;
    engine::sdk::ReviewClient* reviewManager = nullptr;
    std::optional<engine::sdk::ReviewInfo> playReviewInfo;
    bool isActive = false;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine ReviewRoutine();
    void Close();
    engine::Task<> CloseAsync();

    bool reviewing = false;
};
