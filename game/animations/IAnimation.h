#pragma once
// What every show/hide animation offers: show itself and hide itself.
namespace game {

class IAnimation {
public:
    virtual ~IAnimation() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace game
