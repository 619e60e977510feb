/*
 * Builds a full-screen page in code and keeps weak references to its parts in one shared state.
 * Show replaces the page and fills the state, Refresh rewrites the countdown from it, and Hide
 * destroys the page and clears it. The close button and Tap both end in `onClose`; neither removes
 * the page, so whoever handles the closing has to call Hide.
 */
#include "platform/ads/PlaceholderAdPage.h"
#include "platform/ads/PlaceholderUi.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace platform {

using placeholder_ui::Element;
using placeholder_ui::Label;

namespace {

// The references can outlive their objects, so readers check them before use. `shownAt` is in real
// seconds, as the countdown must run on while the game is paused.
struct PageState {
    engine::Ref<engine::GameObject> page;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::RectTransform> close;
    bool rewarded = false;
    double shownAt = 0;
};

// Made once and never freed, so the pointer held by the reset hook stays valid. The hook
// overwrites the contents in place instead of replacing the object.
PageState& State() {
    static PageState* state = [] {
        auto* made = new PageState();
        engine::Engine::AddResetHook("platform.PlaceholderAdPage", [made] { *made = PageState{}; });
        return made;
    }();
    return *state;
}

void Close() {
    if (PlaceholderAdPage::onClose) PlaceholderAdPage::onClose();
}

// Anchors the element to its parent's rectangle from `min` to `max`, its pivot at `max`.
void Anchor(engine::GameObject& element, engine::Vector2 min, engine::Vector2 max) {
    auto* rect = engine::RectTransform::Ensure(element);
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetPivot(max);
}

// Rounds up, so the text never shows 0 seconds: with 5 to watch and 1.2 passed, 3.8 are left and
// it reads "reward in 4 s". From 5 seconds on it reads "reward earned". Other kinds of ad get an
// empty text.
std::string CountdownText() {
    const PageState& state = State();
    if (!state.rewarded) return "";
    double left = PlaceholderAdPage::watchSeconds - (engine::Time::RealSeconds() - state.shownAt);
    if (left <= 0) return "reward earned";
    return "reward in " + engine::ToText(static_cast<int>(std::ceil(left))) + " s";
}

} // namespace

void PlaceholderAdPage::Show(const std::string& kind, const std::string& placement) {
    if (!enabled) return;
    // Removes a page still up, so there is at most one, and clears the old state before it is
    // filled again.
    Hide();
    auto* root = engine::GameObject::CreateUI("Ad placeholder");
    // Above the banner strips, which sort at 900.
    root->AddComponent<engine::Canvas>()->SetSortingOrder(1000);
    // Laid out for the phone's screen and scaled to the one there is, as the game's screens are.
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    // The page has to survive a scene change while the ad is up.
    engine::SceneManager::DontDestroyOnLoad(root);
    auto* shade = Element("Shade", root->GetTransform(), {}, {});
    // Anchored to both corners with no size of its own, the shade fills the whole page.
    Anchor(*shade, {0, 0}, {1, 1});
    shade->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.15f, 0.95f});
    Label("Kind", root->GetTransform(), {0, 200}, kind + " ad", 72);
    Label("Placement", root->GetTransform(), {0, 60}, placement.empty() ? "no placement" : placement, 48);
    PageState& state = State();
    // CountdownText reads both fields, so they are set before the label is made.
    state.rewarded = kind == "rewarded";
    state.shownAt = engine::Time::RealSeconds();
    state.countdown = Label("Countdown", root->GetTransform(), {0, -120}, CountdownText(), 40);
    auto* close = Element("Close", root->GetTransform(), {-40, -40}, {120, 120});
    // Anchors and pivot in the top right corner make the -40 offsets an inset from that corner.
    Anchor(*close, {1, 1}, {1, 1});
    close->AddComponent<engine::Image>()->SetColor({0.35f, 0.35f, 0.4f, 1});
    close->AddComponent<engine::Button>()->OnClick().AddListener(Close);
    // As wide as the button, so that what a tap lands on beside the button is not the X.
    Label("X", close->GetTransform(), {}, "X", 64, 120);
    state.close = engine::RectTransform::Ensure(*close);
    state.page = root;
}

// Works without a page too: the state is then merely cleared again.
void PlaceholderAdPage::Hide() {
    if (engine::GameObject* page = State().page.get()) engine::Object::Destroy(page);
    State() = PageState{};
}

bool PlaceholderAdPage::IsShowing() {
    return State().page.alive();
}

void PlaceholderAdPage::Refresh() {
    if (engine::Text* countdown = State().countdown.get()) countdown->SetText(CountdownText());
}

// Goes by the close button's rectangle alone, without the UI's own event handling. A hit returns
// true even when no `onClose` is set.
bool PlaceholderAdPage::Tap(engine::Vector2 screenPoint) {
    engine::RectTransform* close = State().close.get();
    if (!IsShowing() || !close ||
        !engine::RectTransformUtility::RectangleContainsScreenPoint(close, screenPoint, nullptr))
        return false;
    Close();
    return true;
}

} // namespace platform
