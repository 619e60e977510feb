#include "studio/common/Master.h"

#include "engine/core/TimeSpanText.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cstdlib>

namespace Kelu::Common {

namespace {

engine::EventTrigger::Entry* FirstEntry(engine::EventTrigger& trigger, engine::EventTriggerType eventType) {
    for (auto& entry : trigger.Triggers())
        if (entry.eventID == eventType) return &entry;
    return nullptr;
}

} // namespace

void Master::AddEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                     engine::EventTriggerType eventType,
                                     engine::EventTrigger::Callback callback) {
    engine::EventTrigger& t = *trigger;
    engine::EventTrigger::Entry* entry = FirstEntry(t, eventType);
    if (!entry) entry = &t.Triggers().emplace_back(engine::EventTrigger::Entry{eventType, {}});
    entry->callback.AddListener(std::move(callback));
}

void Master::RemoveEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                        engine::EventTriggerType eventType,
                                        const engine::EventTrigger::Callback& callback) {
    if (engine::EventTrigger::Entry* entry = FirstEntry(*trigger, eventType))
        entry->callback.RemoveListener(callback);
}

void Master::RemoveAllEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                           engine::EventTriggerType eventType) {
    std::erase_if(trigger->Triggers(), [eventType](const auto& entry) { return entry.eventID == eventType; });
}

void Master::ChangeAlpha(const engine::Ref<engine::Image>& ima, float a) {
    ima->SetColor(ima->Color().WithAlpha(a));
}

void Master::ChangeAlpha(const engine::Ref<engine::SpriteRenderer>& spriteRen, float a) {
    spriteRen->SetColor(spriteRen->Color().WithAlpha(a));
}

void Master::ChangeAlpha(const engine::Ref<engine::Text>& text, float a) {
    text->SetColor(text->Color().WithAlpha(a));
}

namespace {

constexpr int SecondsPerDay = 86400;

long long Size(int value) {
    return std::llabs(static_cast<long long>(value));
}

std::string TwoDigits(long long value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

std::string Master::ConvertSecond(int second) {
    const long long s = Size(second);
    if (s < 60) return engine::TimeSpanText::Format(s, "ss");
    if (s < 3600) return engine::TimeSpanText::Format(s, "mm\\:ss");
    if (s < SecondsPerDay) return engine::TimeSpanText::Format(s, "hh\\:mm\\:ss");
    return std::to_string(s / SecondsPerDay) + "d " + engine::TimeSpanText::Format(s, "hh\\:mm\\:ss");
}

std::string Master::ConvertSecond2(int second) {
    return engine::TimeSpanText::Format(Size(second), "mm\\:ss");
}

std::string Master::ConvertSecondWithPara(int second) {
    const long long s = Size(second);
    const std::string minutesAndSeconds = TwoDigits(s / 60 % 60) + "m " + TwoDigits(s % 60) + "s";
    if (s < 60) return std::to_string(s) + "s";
    if (s < 3600) return minutesAndSeconds;
    const std::string hours = TwoDigits(s / 3600 % 24) + "h " + minutesAndSeconds;
    if (s < SecondsPerDay) return hours;
    return std::to_string(s / SecondsPerDay) + "d " + hours;
}

std::string Master::ConvertMinute(int minute) {
    const long long m = Size(minute);
    if (m < 60) return std::to_string(m) + "m";
    std::string text;
    if (m < 1440) {
        text = std::to_string(m / 60) + "h";
    } else {
        text = std::to_string(m / 1440) + "d";
        if (m / 60 % 24 != 0) text += " " + std::to_string(m / 60 % 24) + "h";
    }
    if (m % 60 != 0) text += " " + std::to_string(m % 60) + "m";
    return text;
}

bool Master::IsAndroid() {
    return engine::Application::IsAndroid() || engine::Application::IsEditorOnWindows();
}

bool Master::IsPortrait() {
    return engine::Screen::Width() < engine::Screen::Height();
}

bool Master::HasTouchScreen() {
    return engine::Input::PrimaryPointerHeld();
}

namespace {

// The active canvases from the component's own object outwards.
std::vector<engine::Canvas*> CanvasesOutwards(const engine::Component& component) {
    std::vector<engine::Canvas*> canvases;
    for (engine::GameObject* go = component.GetGameObject(); go; go = go->Parent())
        for (engine::Canvas* canvas : go->GetComponents<engine::Canvas>())
            if (canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    return canvases;
}

} // namespace

engine::Canvas* Master::GetTopmostCanvas(const engine::Component& component) {
    auto canvases = CanvasesOutwards(component);
    return canvases.empty() ? nullptr : canvases.back();
}

engine::Canvas* Master::GetNearestCanvas(const engine::Component& component) {
    auto canvases = CanvasesOutwards(component);
    return canvases.empty() ? nullptr : canvases.front();
}

void Master::SetPivot(engine::RectTransform& rectTransform, engine::Vector2 pivot) {
    const engine::Vector2 size = rectTransform.Rect().size();
    const engine::Vector2 oldPivot = rectTransform.Pivot();
    const engine::Vector3 scale = rectTransform.LocalScale();
    engine::Vector3 delta{(oldPivot.x - pivot.x) * size.x * scale.x,
                          (oldPivot.y - pivot.y) * size.y * scale.y, 0};
    delta = rectTransform.Rotation() * delta;
    rectTransform.SetPivot(pivot);
    rectTransform.SetLocalPosition(rectTransform.LocalPosition() - delta);
}

std::string Master::ColorRichText(const std::string& st, const std::string& hexaColor) {
    return "<color=#" + hexaColor + ">" + st + "</color>";
}

engine::GameObject* Master::GetChildByName(engine::GameObject& parent, const std::string& childName) {
    engine::GameObject* found = nullptr;
    parent.Visit([&](engine::GameObject& go) {
        if (!found && go.Name() == childName) found = &go;
        return !found;
    });
    return found;
}

} // namespace Kelu::Common
