#pragma once
// Sizes its rectangle, centred in its parent, to the aspect ratio of size against a sample rectangle:
// covering the sample, fitting inside it, or matching its width or its height.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace Kelu::Common {

class KeepRatio : public engine::Behaviour {
public:
    enum class Mode { FullSample = 0, FullObject = 1, FullWidth = 2, FullHeight = 3 };

    std::string TypeName() const override { return "KeepRatio"; }

    engine::Ref<engine::RectTransform> sampleRect;
    Mode mode = Mode::FullSample;
    // The reference width and height whose ratio is kept.
    engine::Vector2 size{1, 1};
    // Resize once when the component first runs.
    bool playAwake = true;

    const engine::Ref<engine::RectTransform>& SampleRect() const { return sampleRect; }
    Mode Mode1() const { return mode; }
    engine::Vector2 Size() const { return size; }
    bool PlayAwake() const { return playAwake; }
    engine::RectTransform* RectTrans();

    void Init() {}
    void Resize();

protected:
    void Awake() override;

private:
    void DoFullSample();
    void DoFullObject();
    void DoFullWidth();
    void DoFullHeight();
    engine::Vector2 SampleSize() const;

    engine::Ref<engine::RectTransform> rectTrans;
};

} // namespace Kelu::Common
