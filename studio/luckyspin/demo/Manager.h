#pragma once
// The lucky wheel's demo: builds the wheel from the scene's values; one button spins to a random
// segment and shows what was won, the other spins to the index typed into the input field.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "studio/luckyspin/LuckySpinSystem.h"

namespace LuckySpin::Demo {

class Manager : public engine::Behaviour {
public:
    std::string TypeName() const override { return "Manager"; }

    // The first demo manager made; cleared when it goes.
    static Manager* Ins;

    // Set by the scene.
    engine::Ref<LuckySpinSystem> luckySpin;
    engine::Ref<engine::Text> resultText;
    engine::Ref<engine::Button> randomButton;
    engine::Ref<engine::Button> spinButton;
    engine::Ref<engine::InputField> indexInput;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRandomSpin();
    void OnSpinToIndex();
    void ShowResult(int index);
};

} // namespace LuckySpin::Demo
