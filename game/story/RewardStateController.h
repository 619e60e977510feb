#pragma once
// The reward multiplier bar after a chapter or a duel: an arrow sweeps over the slots' multipliers;
// Stop takes the slot the arrow heads for, times 100 coins, for a rewarded ad, and x1 takes a flat
// 100 coins after an interstitial. The coins fly to the wallet, then the bar closes and the flow goes
// on. One claim at most per start of the bar.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class RichTextLabel;
} // namespace engine

class RewardStateController : public engine::Behaviour {
public:
    static constexpr const char* CaptionFormat = "Claim +{0}";
    static constexpr int CoinsPerMultiplier = 100;

    void SetIsFinishChapter(const bool& isFinish);
    void Restart();
    void OnStopPressed();
    void ClaimX1Coin();

    std::string TypeName() const override { return "RewardStateController"; }

    // Set by the scene.
    engine::Ref<engine::Button> stopButton;
    engine::Ref<engine::Button> x1Coin;
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::RichTextLabel> scoreText;
    // Left to right; the arrow visits their anchored x.
    std::vector<engine::Ref<engine::RectTransform>> slots;

    float moveSpeed = 800;
    bool isMoving = true;
    int direction = 1;
    int currentIndex = 0;
    int currentScore = 0;
    bool isFinishChapter = false;
    // One per slot.
    std::vector<int> multipliers{3, 4, 5, 7, 5, 4, 3};
    engine::RoutineHandle moveRoutine;
    int coinVal = 0;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine MoveArrow();
    engine::Routine ClaimCoinHandler(int coins);
    void StartClaim(int coins);
    void SetButtonsInteractable(bool interactable);
    void ShowCaption(int coins);
    // Slots and multipliers that the arrow can run over; a bad bar is logged once.
    bool HasUsableSlots();
    bool RewardOnItsWay() const;

    bool claimStarted = false;
    bool rewardPending = false;
    double rewardWaitEnd = 0;
    bool contentErrorLogged = false;
};
