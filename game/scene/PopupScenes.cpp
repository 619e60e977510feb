/*
 * Builds three popup scenes and gives the scene manager one builder function per scene name. A
 * builder first calls PopupPanel, which makes the root canvas with its shade and returns the
 * panel. It then adds the scene's controller to the root, reached as the panel's parent, and fills
 * the controller's fields with the controls it places on the panel. Positions are offsets from the
 * panel's centre with y going up, so half the panel size marks its edges.
 */
#include "game/scene/PopupScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "game/controllers/DailyRewardController.h"
#include "game/controllers/ItemRewardBase.h"
#include "game/controllers/RatingController.h"
#include "game/controllers/SettingController.h"
#include "game/core/const/SceneConst.h"
#include "game/scene/SceneBuild.h"

#include <string>

namespace game {

using build::ButtonAt;
using build::Element;
using build::Label;
using build::Picture;
using engine::Vector2;

namespace {

// The privacy-policy page of the settings popup.
constexpr const char* PrivacyPolicyUrl = "https://dressup.example.com/privacy-policy";
// Has to stay above the sorting orders of the canvases a popup must cover.
constexpr int PopupOrder = 200;

// The popup's root: a canvas over the game scene's screens, dimmed all over, with a panel in the
// middle that the popup's controls sit on.
engine::Transform* PopupPanel(const std::string& name, Vector2 panelSize, const std::string& title) {
    // The panel must stay a direct child of this root, because the builders find the object for
    // their controller through panel->Parent().
    auto* root = engine::GameObject::CreateUI(name);
    root->AddComponent<engine::Canvas>()->SetSortingOrder(PopupOrder);
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    // The shade takes every tap that misses the panel, so nothing behind the popup reacts.
    engine::Image* shade = Picture("Shade", root->GetTransform(), {}, {}, "", {0, 0, 0, 0.7f});
    // Picture made the shade with a zero position and size. Once the anchors span the parent,
    // those zeros mean no offset and no size difference, so it covers the canvas at any
    // resolution.
    auto* shadeRect = shade->GetGameObject()->GetComponent<engine::RectTransform>();
    shadeRect->SetAnchorMin({0, 0});
    shadeRect->SetAnchorMax({1, 1});
    engine::Image* panel = Picture("Panel", root->GetTransform(), {}, panelSize, "ui-popup");
    // The title is 240 narrower than the panel to leave room for the close button. On the 860 wide
    // settings panel it is 620 wide and ends at x = 310, just where the close button's left edge
    // begins.
    Label("Title", Element("Title", panel->GetTransform(), {0, panelSize.y / 2 - 90}, {panelSize.x - 240, 110}),
          title, 64);
    return panel->GetTransform();
}

// The text is a child that fills the button and takes no taps, so a tap on the words still reaches
// the button.
engine::Button* TextButton(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                           const std::string& art, const std::string& text, int fontSize = 44) {
    engine::Button* button = ButtonAt(name, parent, position, size, art);
    Label("Label", button->GetTransform(), text, fontSize);
    return button;
}

// Centres a 100 square 70 in from the top and right edges, which leaves a margin of 20. The size
// must be the one given to PopupPanel, or the button drifts off the corner.
engine::Button* Close(engine::Transform* panel, Vector2 panelSize) {
    return TextButton("Close", panel, {panelSize.x / 2 - 70, panelSize.y / 2 - 70}, {100, 100}, "ui-close", "X", 56);
}

void BuildSetting(engine::Scene&) {
    const Vector2 size{860, 1100};
    engine::Transform* panel = PopupPanel(SceneConst::SettingScene, size, "Settings");
    auto* settings = panel->Parent()->GetGameObject()->AddComponent<SettingController>();
    settings->closeBtn = Close(panel, size);
    const char* rows[] = {"Music", "Sound", "Vibration"};
    // Pointers to the controller's fields, in the same order as the names in rows, so the loop can
    // fill each field by index. Reordering one array without the other would wire a button to the
    // wrong setting.
    engine::Ref<engine::Button>* switches[] = {&settings->musicBtn, &settings->soundBtn, &settings->vibrateBtn};
    for (int i = 0; i < 3; ++i) {
        // The rows fall at y = 250, 90 and -70. The language button at -230 continues the same
        // step of 160.
        const float y = 250.0f - 160.0f * static_cast<float>(i);
        Label("Label", Element(std::string(rows[i]) + " Label", panel, {-160, y}, {360, 110}), rows[i], 52);
        *switches[i] = ButtonAt(rows[i], panel, {220, y}, {220, 110}, "ui-switch-on");
    }
    // In these three pairs the art for "on" comes first and the art for "off" second.
    settings->musicImage = {build::Art("ui-music-on"), build::Art("ui-music-off")};
    settings->soundImage = {build::Art("ui-sound-on"), build::Art("ui-sound-off")};
    settings->vibrateImage = {build::Art("ui-vibrate-on"), build::Art("ui-vibrate-off")};
    settings->languageBtn = TextButton("Language", panel, {0, -230}, {520, 110}, "ui-button", "Language");
    settings->policyBtn = TextButton("Privacy", panel, {-200, -400}, {340, 100}, "ui-button", "Privacy", 36);
    settings->termBtn = TextButton("Terms", panel, {200, -400}, {340, 100}, "ui-button", "Terms", 36);
    settings->privacyPolicyUrl = PrivacyPolicyUrl;
}

// Seven days, claimed in order.
const int DailyCoins[] = {100, 150, 200, 250, 300, 400, 500};

// Makes the cell of one day. The index counts from zero and reads DailyCoins directly, so it must
// be below 7; index 0 is labelled "Day 1" and pays 100.
ItemRewardBase* RewardCell(engine::Transform* panel, int index, Vector2 position) {
    engine::Image* cell = Picture("Day " + std::to_string(index + 1), panel, position, {210, 320}, "ui-panel");
    cell->SetRaycastTarget(false);
    auto* reward = cell->GetGameObject()->AddComponent<ItemRewardBase>();
    engine::Transform* t = cell->GetTransform();
    Label("Day", Element("Day", t, {0, 120}, {200, 60}), "Day " + std::to_string(index + 1), 36);
    reward->coinVal = DailyCoins[index];
    reward->coinImage = Picture("Coin", t, {0, 30}, {110, 110}, "ui-coin");
    reward->coinImage->SetRaycastTarget(false);
    reward->coinText = Label("Coins", Element("Coins", t, {0, -50}, {200, 60}), "", 40);
    // Both claim buttons sit on the same spot, so at most one of them should be switched on at a
    // time.
    reward->ClaimFreeBtn = TextButton("Claim", t, {0, -120}, {180, 70}, "ui-button", "Claim", 34);
    reward->AdsBtn = TextButton("Claim Ad", t, {0, -120}, {180, 70}, "ui-button-pink", "Ad", 34);
    engine::Image* done = Picture("Done", t, {0, 30}, {150, 150}, "ui-badge");
    done->SetRaycastTarget(false);
    reward->DoneTrans = done->GetTransform();
    // The cell starts with both buttons and the done mark off; whichever state applies has to be
    // switched on later.
    reward->ClaimFreeBtn->GetGameObject()->SetActive(false);
    reward->AdsBtn->GetGameObject()->SetActive(false);
    done->GetGameObject()->SetActive(false);
    return reward;
}

void BuildDailyReward(engine::Scene&) {
    const Vector2 size{980, 1200};
    engine::Transform* panel = PopupPanel(SceneConst::DailyRewardScene, size, "Daily Reward");
    auto* calendar = panel->Parent()->GetGameObject()->AddComponent<DailyRewardController>();
    calendar->close = Close(panel, size);
    // Four cells above and three below, in day order. Cells are 210 wide at a step of 230, so 20
    // stays between neighbours, and the outer edges at 450 fit inside the panel's half width of
    // 490.
    const Vector2 places[] = {{-345, 200}, {-115, 200}, {115, 200}, {345, 200},
                              {-230, -170}, {0, -170},  {230, -170}};
    // The count comes from places, so a place added here also needs an entry in DailyCoins.
    for (int i = 0; i < static_cast<int>(std::size(places)); ++i)
        calendar->itemRewardBases.emplace_back(RewardCell(panel, i, places[i]));
}

void BuildRating(engine::Scene&) {
    const Vector2 size{900, 800};
    engine::Transform* panel = PopupPanel(SceneConst::RatingScene, size, "Rate Us");
    auto* rating = panel->Parent()->GetGameObject()->AddComponent<RatingController>();
    rating->starRate = build::Art("ui-star");
    rating->starUnRate = build::Art("ui-star-empty");
    engine::Ref<RatingController> bound(rating);
    // Star centres run from x = -320 to 320 in steps of 160. The images are stored in the same
    // order, so image i belongs to rating i + 1.
    for (int i = 0; i < 5; ++i) {
        engine::Button* star =
            ButtonAt("Star " + std::to_string(i + 1), panel, {-320.0f + 160.0f * static_cast<float>(i), 60},
                     {140, 140}, "ui-star-empty");
        rating->imageRate.emplace_back(star->GetGameObject()->GetComponent<engine::Image>());
        // The index is captured by value, since the loop variable is gone by the time of a tap.
        // The first star reports 1 and the last 5.
        star->OnClick().AddListener(engine::UiEvent<>::Callback::Bound(rating, [bound, i] { bound->Rate(i + 1); }));
    }
    rating->later = TextButton("Later", panel, {0, -240}, {360, 120}, "ui-button", "Later");
    rating->submit = TextButton("Submit", panel, {0, -240}, {360, 120}, "ui-button-green", "Submit");
    // Submit lies exactly over Later, so it starts switched off and the popup opens showing Later.
    rating->submit->GetGameObject()->SetActive(false);
}

} // namespace

void RegisterPopupScenes() {
    engine::SceneManager::RegisterScene(SceneConst::SettingScene, BuildSetting);
    engine::SceneManager::RegisterScene(SceneConst::DailyRewardScene, BuildDailyReward);
    engine::SceneManager::RegisterScene(SceneConst::RatingScene, BuildRating);
}

} // namespace game
