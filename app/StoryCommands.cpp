// The driver's `next` and `wear`, so that a script playing a chapter or a duel reads like play.
// `next` plays on until the game asks the player for a tap (the tap catcher of a scripted step, over
// the pointer's target; a Next button, the gift panel's Next included) and taps it. `wear ITEM` does
// what a player does in the wardrobe: brings the item's tab into view, taps it and taps the item.
#include "app/DriverCommands.h"
#include "app/FrameLoop.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/core/items/ItemCategory.h"
#include "game/core/items/ItemDataBase.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/items/ItemBase.h"
#include "game/wardrobe/CategoryBtn.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr float DefaultPatience = 120;
constexpr float ReactionSeconds = 0.5f;
constexpr int LoadFrames = 120;
constexpr int TabSwipes = 6;

void Frame() {
    app::FrameLoop::Step(FrameSeconds);
}

void Frames(float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / FrameSeconds); ++frame)
        Frame();
}

// What a player would tap: the catcher first, as it covers everything, then any Next button.
engine::Button* Asked() {
    engine::Button* next = nullptr;
    for (auto* button : engine::FindObjectsOfType<engine::Button>()) {
        if (!button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        const std::string& name = button->GetGameObject()->Name();
        if (name == "Tutorial Tap") return button;
        if (name == "Next" && !next) next = button;
    }
    return next;
}

bool OnScreen(engine::GameObject& object) {
    auto rect = app::ScreenRect(object);
    if (!rect) return false;
    const engine::Vector2 c = rect->center();
    return c.x >= 0 && c.y >= 0 && c.x < static_cast<float>(engine::Screen::Width()) &&
           c.y < static_cast<float>(engine::Screen::Height());
}

bool Covered(engine::GameObject& object, std::string& error) {
    auto rect = app::ScreenRect(object);
    engine::GameObject* lands =
        rect && OnScreen(object) ? engine::EventSystem::ObjectAt(rect->center()) : nullptr;
    error = "'" + app::PathText(object) + "' cannot be tapped: " +
            (lands ? "'" + app::PathText(*lands) + "' covers it" : "it is not on the screen");
    return false;
}

// Taps the object when a finger can reach it: on the screen and not covered.
bool TapReachable(engine::GameObject& object, std::ostream& out, std::string& error) {
    if (!OnScreen(object) || !app::TapReachesObject(object)) return Covered(object, error);
    return app::TapObject(object, out, error);
}

bool Next(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    float patience = DefaultPatience;
    if (!args.empty()) {
        std::istringstream in(args[0]);
        if (!(in >> patience) || patience < 0) {
            error = "next takes the seconds it may wait: next [SECONDS]";
            return false;
        }
    }
    engine::Button* button = Asked();
    for (int frame = 0; !button && frame < static_cast<int>(patience / FrameSeconds); ++frame) {
        Frame();
        button = Asked();
    }
    if (!button) {
        error = "nothing asked for a tap";
        return false;
    }
    // As a player would, once the button has popped in.
    Frames(ReactionSeconds);
    button = Asked();
    if (!button) {
        error = "what asked for a tap went away";
        return false;
    }
    // A popup over the button (the rating after some chapters) asks first.
    return TapReachable(*button->GetGameObject(), out, error);
}

// The catalogue that holds the item; the catalogues are cached once the lobby has loaded them.
std::optional<ItemCategory> CategoryOf(const std::string& itemId) {
    using Kelu::Common::AssetManagement::AssetProvider;
    for (int32_t n = 0; n < ItemCategoryCount; ++n) {
        const auto category = static_cast<ItemCategory>(n);
        auto load = AssetProvider::LoadItemByCategoryAsync(ItemCategoryName(category));
        for (int frame = 0; !load.IsDone() && frame < LoadFrames; ++frame)
            Frame();
        if (!load.IsCompletedSuccessfully()) continue;
        if (auto catalogue = load.Result())
            for (const auto& item : catalogue->items)
                if (item && item->Id == itemId) return category;
    }
    return std::nullopt;
}

template <typename T> T* Shown(const std::function<bool(T&)>& which) {
    for (auto* component : engine::FindObjectsOfType<T>())
        if (component->GetGameObject()->ActiveInHierarchy() && which(*component)) return component;
    return nullptr;
}

// Swipes the tab strip until the tab lies inside its view, as a finger would.
bool SwipeIntoView(CategoryBtn& tab, std::ostream& out, std::string& error) {
    engine::GameObject* strip = tab.GetGameObject()->Parent();
    engine::GameObject* view = strip ? strip->Parent() : nullptr;
    if (!view) return true;
    const app::DriverCommand* drag = app::FindDriverCommand("drag");
    for (int swipe = 0; swipe <= TabSwipes; ++swipe) {
        const auto inner = app::ScreenRect(*view), own = app::ScreenRect(*tab.GetGameObject());
        if (!inner || !own) break;
        if (own->xMin() >= inner->xMin() && own->xMax() <= inner->xMax()) return true;
        if (swipe == TabSwipes || !drag) break;
        const float shift = std::clamp((inner->center().x - own->center().x) * 0.8f, -500.0f, 500.0f);
        std::vector<std::string> args{app::PathText(*view), std::to_string(inner->center().x + shift),
                                      std::to_string(inner->center().y)};
        if (!(*drag)(args, out, error)) return false;
        Frames(FrameSeconds);
    }
    error = "the tab '" + tab.GetGameObject()->Name() + "' stays out of view";
    return false;
}

bool Wear(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (args.size() != 1) {
        error = "wear takes an item id: wear ITEM";
        return false;
    }
    const std::string& id = args[0];
    auto isItem = [&](ItemBase& item) { return item.itemEventData.Id == id; };
    ItemBase* item = Shown<ItemBase>(isItem);
    if (!item) {
        const auto category = CategoryOf(id);
        if (!category) {
            error = "no catalogue holds an item '" + id + "'";
            return false;
        }
        CategoryBtn* tab = Shown<CategoryBtn>([&](CategoryBtn& t) { return t.Category == *category; });
        if (!tab) {
            error = "the wardrobe shows no tab for '" + ItemCategoryName(*category) + "'";
            return false;
        }
        if (!SwipeIntoView(*tab, out, error) || !TapReachable(*tab->GetGameObject(), out, error))
            return false;
        for (int frame = 0; !item && frame < LoadFrames; ++frame) {
            Frame();
            item = Shown<ItemBase>(isItem);
        }
        if (!item) {
            error = "the wardrobe shows no button for '" + id + "'";
            return false;
        }
    }
    return TapReachable(*item->GetGameObject(), out, error);
}

const app::DriverModule storyCommands([] {
    app::RegisterDriverCommand("next", Next);
    app::RegisterDriverCommand("wear", Wear);
});

} // namespace
