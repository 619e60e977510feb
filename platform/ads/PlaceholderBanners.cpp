#include "platform/ads/PlaceholderBanners.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/ads/ScriptedDirectAdSdk.h"
#include "engine/sdk/ads/ScriptedMediationSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/PlaceholderUi.h"

#include <algorithm>

namespace platform {

namespace {

using placeholder_ui::Element;
using placeholder_ui::Label;

// Below the full-screen ad page.
constexpr int SortingOrder = 900;
// An expanded collapsible banner covers this many strips' height beside its strip.
constexpr float ExpandedStrips = 5;

// A full-width band at the top or the bottom edge, `offset` in from it.
engine::GameObject* Band(const std::string& name, engine::Transform* parent, bool top, float offset,
                         float height, engine::Color color) {
    // Width 0 with anchors from 0 to 1 across gives the parent's full width; only the height is
    // fixed.
    auto* go = Element(name, parent, {}, {0, height});
    auto* rect = engine::RectTransform::Ensure(*go);
    float edge = top ? 1.0f : 0.0f;
    rect->SetAnchorMin({0, edge});
    rect->SetAnchorMax({1, edge});
    rect->SetPivot({0.5f, edge});
    // The y axis points up, so an offset of 100 becomes -100 at the top edge and +100 at the
    // bottom.
    rect->SetAnchoredPosition({0, top ? -offset : offset});
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(color);
    // Lets taps through to the game; Caption does the same for its text.
    image->SetRaycastTarget(false);
    return go;
}

// Text is 0.4 of the band's height, held between 14 and 48: a height of 100 gives 40, while 150
// would give 60 and is cut to 48.
void Caption(engine::GameObject* band, const std::string& text, float height) {
    Label("Label", band->GetTransform(), {}, text, std::clamp(height * 0.4f, 14.0f, 48.0f))
        ->SetRaycastTarget(false);
}

void Draw(engine::Transform* root, const PlaceholderBanners::Strip& strip) {
    const std::string kind = strip.collapsible ? "collapsible banner ad" : "banner ad";
    auto* band = Band("Banner " + strip.unitId, root, strip.top, 0, strip.height, {0.12f, 0.12f, 0.18f, 1});
    Caption(band, kind + (strip.expanded ? ", expanded" : ""), strip.height);
    if (!strip.expanded) return;
    // A strip 100 high gets an expanded part of 500, placed 100 in from the edge so that it starts
    // where the strip ends.
    float height = strip.height * ExpandedStrips;
    auto* expanded =
        Band("Expanded " + strip.unitId, root, strip.top, strip.height, height, {0.2f, 0.2f, 0.28f, 0.95f});
    Caption(expanded, "expanded banner content", strip.height);
    // The collapse button sits at the expanded part's far corner from the strip.
    float size = std::max(strip.height, 60.0f);
    auto* collapse = Element("Collapse", expanded->GetTransform(), {}, {size, size});
    auto* rect = engine::RectTransform::Ensure(*collapse);
    // For a banner at the top the far side is the expanded part's lower edge, for one at the
    // bottom its upper edge.
    float far = strip.top ? 0.0f : 1.0f;
    rect->SetAnchorMin({1, far});
    rect->SetAnchorMax({1, far});
    rect->SetPivot({1, far});
    collapse->AddComponent<engine::Image>()->SetColor({0.35f, 0.35f, 0.4f, 1});
    // The unit id is copied because the strip it comes from is replaced at the next change. The
    // click leaves the drawn objects alone, so the button is not destroyed from within its own
    // handler.
    collapse->AddComponent<engine::Button>()->OnClick().AddListener(
        [unit = strip.unitId] { engine::sdk::ScriptedDirectAdSdk::Instance().CollapseBanner(unit); });
    Label("V", collapse->GetTransform(), {}, strip.top ? "^" : "v", size * 0.6f, size)
        ->SetRaycastTarget(false);
}

} // namespace

void PlaceholderBanners::Install() {
    // The search includes inactive objects, so a switched-off instance also prevents a second one.
    if (engine::FindObjectOfType<PlaceholderBanners>(true)) return;
    auto* root = engine::GameObject::CreateUI("Banner placeholder");
    root->AddComponent<engine::Canvas>()->SetSortingOrder(SortingOrder);
    engine::SceneManager::DontDestroyOnLoad(root);
    root->AddComponent<PlaceholderBanners>();
}

// Direct banners must be loaded and visible, mediation banners only visible. The order of the
// result counts, as LateUpdate compares the lists element by element.
std::vector<PlaceholderBanners::Strip> PlaceholderBanners::Wanted() {
    std::vector<Strip> out;
    for (const auto& banner : engine::sdk::ScriptedDirectAdSdk::Instance().Banners())
        if (banner.loaded && banner.visible)
            out.push_back({banner.unitId, banner.position == engine::sdk::AdPosition::Top,
                           banner.heightInPixels, banner.collapsible, banner.expanded, true});
    auto& mediation = engine::sdk::ScriptedMediationSdk::Instance();
    for (const auto& [unit, banner] : mediation.Banners())
        if (banner.visible)
            out.push_back({unit, banner.position == engine::sdk::MediationBannerPosition::TopCenter,
                           mediation.GetAdaptiveBannerHeight(-1) * mediation.GetScreenDensity(), false, false,
                           false});
    return out;
}

void PlaceholderBanners::LateUpdate() {
    std::vector<Strip> wanted = Wanted();
    // Without this check the strips and their buttons would be rebuilt every frame. A new Strip
    // field joins the comparison by itself, since its operator== is defaulted.
    if (wanted == shown) return;
    shown = std::move(wanted);
    Build();
}

void PlaceholderBanners::Build() {
    engine::Transform* root = GetTransform();
    // Clears every child of the canvas, so anything else parented here would be lost at the next
    // change.
    for (const auto& child : GetGameObject()->Children())
        engine::Object::Destroy(child.get());
    for (const Strip& strip : shown)
        Draw(root, strip);
}

} // namespace platform
