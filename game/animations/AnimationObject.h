#pragma once
// Base of the show/hide animations placed on panels, texts and icons: hides its object when created and,
// when asked to, shows it again right away or after a delay. The variants say what showing means.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/animations/IAnimation.h"

namespace game {

class AnimationObject : public engine::Behaviour, public IAnimation {
public:
    void Show() override {}
    void Hide() override {}

    // Set in the editor.
    engine::Ease _animationEase = engine::Ease::InOutSine;
    bool _hideOnAwake = true;
    bool _showOnAwake = true;
    float _delayShowOnAwake = 0;
    float _duration = 0.385f;

protected:
    void Awake() override;
    // Where every Show and Hide begins: the object on again when it hides itself, and the previous show
    // or hide of this component stopped where it is, so that a Hide during a Show is not overtaken by
    // the end of the Show.
    void BeginShowOrHide();
    // The running show or hide tween of this component.
    engine::Tween tween;

private:
    engine::Tween delayedShow;
};

} // namespace game
