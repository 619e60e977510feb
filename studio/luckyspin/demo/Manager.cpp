/*
 * Connects the two buttons to the wheel and writes the winning value once it rests. Both handlers
 * check for a running spin first, because the wheel drops a request made while it turns.
 */
#include "studio/luckyspin/demo/Manager.h"

#include "engine/core/NumberText.h"

namespace LuckySpin::Demo {

Manager* Manager::Ins = nullptr;

void Manager::Awake() {
    if (!Ins) Ins = this;
}

void Manager::OnDestroy() {
    // Only the registered instance clears the pointer, so a later duplicate leaves it alone.
    if (Ins == this) Ins = nullptr;
}

void Manager::Start() {
    if (luckySpin) luckySpin->Init();
    if (resultText) resultText->SetText("=========");
    if (randomButton)
        randomButton->OnClick().AddListener(engine::Delegate<void()>::Bind<&Manager::OnRandomSpin>(this));
    if (spinButton)
        spinButton->OnClick().AddListener(engine::Delegate<void()>::Bind<&Manager::OnSpinToIndex>(this));
}

void Manager::OnRandomSpin() {
    if (!luckySpin || luckySpin->IsSpinning()) return;
    // The callback is built before the index is known, so both share this cell; it is filled long
    // before the wheel stops.
    auto index = std::make_shared<int>(-1);
    *index =
        luckySpin->RandomSpin(engine::Delegate<void()>::Bound(this, [this, index] { ShowResult(*index); }));
}

void Manager::OnSpinToIndex() {
    if (!luckySpin || !indexInput || luckySpin->IsSpinning()) return;
    const auto index = engine::NumberText::Parse<int>(indexInput->GetText());
    if (!index) return;
    const int destination = *index;
    luckySpin->Spin(destination,
                    engine::Delegate<void()>::Bound(this, [this, destination] { ShowResult(destination); }));
}

void Manager::ShowResult(int index) {
    const auto& values = luckySpin->Values();
    if (!resultText || values.empty()) return;
    const int n = static_cast<int>(values.size());
    // Wraps as Spin does, so a typed -1 shows the last value.
    resultText->SetText(values[static_cast<size_t>(((index % n) + n) % n)]);
}

} // namespace LuckySpin::Demo
