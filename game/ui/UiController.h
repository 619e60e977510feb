#pragma once
// The game scene's main screen: the lobby's buttons, the back-to-lobby buttons of both modes, the
// wardrobe sheet's slide, the dress-up done button and score bar, the Next button and the tutorial
// tap catcher of scripted scenes, the reward screen around the reward bar, an overlay mask, the popup
// scenes it opens behind a guard, and a tap particle at every touch.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Slider;
} // namespace engine
namespace game {
class AnimationScale;
}
class RewardStateController;

class UiController : public engine::Behaviour {
public:
    static constexpr float PanelOpenY = 0;
    static constexpr float PanelClosedY = -1200;
    static constexpr int TapParticleId = 4;

    // Opens a popup scene by id: 0 "Setting", 2 "DailyReward"; any other id opens nothing. Ignored
    // while a popup is opening or the buy-more-coin popup is open.
    void OnAddSceneById(int id);

    std::string TypeName() const override { return "UiController"; }

    // Set by the scene.
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Button> settingBtn;
    engine::Ref<engine::Button> buyMoreCoinBtn;
    engine::Ref<engine::Button> nextStepBtn;
    engine::Ref<engine::Button> doneDressUpBtn;
    engine::Ref<engine::Button> nextClickTutBtn;
    engine::Ref<engine::Slider> scoreSlider;
    // The done button's faces: done, not done.
    std::array<std::shared_ptr<engine::Sprite>, 2> nextStepDressUps{};
    engine::Ref<RewardStateController> rewardFinishChapterStateController;
    std::array<engine::Ref<game::AnimationScale>, 3> rewardEndChapterObjs{};
    engine::Ref<engine::Button> onChangeOutfit;
    engine::Ref<engine::Button> offChangeOutfit;
    engine::Ref<engine::Button> workModeBtn;
    engine::Ref<engine::Button> storyModeBtn;
    engine::Ref<engine::Button> showLobbyBtn;
    engine::Ref<engine::Button> offWork;
    engine::Ref<engine::Button> dailyReward;
    engine::Ref<engine::RectTransform> dressUpPanel;
    engine::Ref<engine::GameObject> lobby;
    engine::Ref<engine::GameObject> StoryBg;

    bool isActiveAddScene = false;

protected:
    void Awake() override;
    void Update() override;

private:
    void RegisterHandlers();
    void BindButtons();

    void OnMask();
    void OffMask();
    void OnTutBtn();
    void OffTutBtn();
    void OnNextBtn();
    void OnReward(const bool& isFinishChapter);
    void OffReward();
    void OffBuyMoreCoin();
    void CheckDoneDressUp(const bool& isDone);
    void CalculatorScoreStory(const int& score);
    void OnSettingBtn();
    void OffSettingBtn();
    void ShowDressUpBtn();
    void OnNextDressUpBtn();
    void OffNextDressUpBtn();

    void OnStoryMode();
    void OnWorkMode();
    void ShowLobby();
    void ShowChangeOutfitInLobby();
    void HideChangeOutfitInLobbly();
    void ShowChangeOutfitInStory();
    void HideChangeOutfitInStory();
    void OnNextStep();
    void OnNextClickTut();
    void OnDoneDressUp();
    void ShowPopUpBuyMoreCoin();
    void BindBuyMoreCoin();
    engine::Task<> AddSceneAsync(int id);
    engine::Routine RewardReveal();
    void MovePanel(float y, bool opening);
    void SetDoneFace(int face);

    engine::RoutineHandle rewardReveal;
    bool doneArmed = false;
};
