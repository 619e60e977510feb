#pragma once
// The strips the running game draws where the stand-in networks' banners show: every banner that
// is loaded and on screen is a strip at its edge with its height, naming its kind; an expanded
// collapsible banner also shows its expanded part beside the strip, with a button that collapses
// it. Taps on a strip reach the game beneath (a placeholder has nothing to open). Only the game
// binary puts them up.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace platform {

class PlaceholderBanners : public engine::Behaviour {
public:
    // What one strip shows.
    struct Strip {
        std::string unitId;
        bool top = false;
        float height = 0;
        bool collapsible = false;
        bool expanded = false;
        bool direct = true;
        bool operator==(const Strip&) const = default;
    };

    // Makes the persistent object that draws them, once.
    static void Install();
    // The strips the stand-ins' banners call for now.
    static std::vector<Strip> Wanted();

    void LateUpdate() override;

private:
    void Build();

    std::vector<Strip> shown;
};

} // namespace platform
