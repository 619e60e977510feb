// The driver's `next`: plays on until the game asks the player for a tap (the tap catcher of a
// scripted step, a Next button, the gift panel's Next) and taps it, so that a script playing a
// chapter reads like play.
#include "app/DriverCommands.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr float DefaultPatience = 120;
constexpr float ReactionSeconds = 0.5f;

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

std::string PathOf(const engine::GameObject& go) {
    return (go.GetScene() ? go.GetScene()->Name() + "/" : std::string()) + go.Path();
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
        engine::Engine::Step(FrameSeconds);
        button = Asked();
    }
    if (!button) {
        error = "nothing asked for a tap";
        return false;
    }
    // As a player would, once the button has popped in.
    for (int frame = 0; frame < static_cast<int>(ReactionSeconds / FrameSeconds); ++frame)
        engine::Engine::Step(FrameSeconds);
    button = Asked();
    if (!button) {
        error = "what asked for a tap went away";
        return false;
    }
    const std::string path = PathOf(*button->GetGameObject());
    const app::DriverCommand* tap = app::FindDriverCommand("tap");
    std::vector<std::string> tapArgs{path};
    return tap && (*tap)(tapArgs, out, error);
}

const app::DriverModule storyCommands([] { app::RegisterDriverCommand("next", Next); });

} // namespace
