#pragma once
// The library's utility hub: callbacks on pointer event triggers, the opacity of graphics, duration
// texts, platform and screen tests, canvas lookups, pivots and searches by name or type.
// A missing trigger or graphic fails with engine::NullReferenceException.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace Kelu::Common {

class Master {
public:
    // Adds to the trigger's first entry of that type, or to a new entry appended at the end.
    // The same callback added twice runs twice.
    static void AddEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                        engine::EventTriggerType eventType,
                                        engine::EventTrigger::Callback callback);
    // Removes the callback once from the first entry of that type; the entry stays, even empty.
    static void RemoveEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                           engine::EventTriggerType eventType,
                                           const engine::EventTrigger::Callback& callback);
    // Removes every entry of that type with all its callbacks, whoever added them.
    static void RemoveAllEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                              engine::EventTriggerType eventType);

    // Sets the colour's alpha, keeping red, green and blue.
    static void ChangeAlpha(const engine::Ref<engine::Image>& ima, float a);
    static void ChangeAlpha(const engine::Ref<engine::SpriteRenderer>& spriteRen, float a);
    static void ChangeAlpha(const engine::Ref<engine::Text>& text, float a);

    // Durations in whole seconds: "ss" below a minute, "mm:ss" below an hour, "hh:mm:ss" below a day,
    // then "Nd hh:mm:ss". A negative duration is written by its size, without a sign, in every
    // duration text here.
    static std::string ConvertSecond(int second);
    // Minutes and seconds only ("mm:ss"); whole hours are dropped.
    static std::string ConvertSecond2(int second);
    // "45s", "01m 15s", "01h 02m 05s"; from a day on the days lead in the same style ("1d 01h 01m 01s").
    static std::string ConvertSecondWithPara(int second);
    // "45m", "1h 30m", "2h", "1d 1h", "1d 1m": no leading zeros, parts that are 0 left out.
    static std::string ConvertMinute(int minute);

    // True on Android, and in the editor on a Windows desktop.
    static bool IsAndroid();
    static bool IsPortrait();
    // Whether the primary pointer (the first touch, or the left mouse button) is held down now.
    static bool HasTouchScreen();

    // Of the active canvases on the component's object and its ancestors, the outermost or the nearest.
    static engine::Canvas* GetTopmostCanvas(const engine::Component& component);
    static engine::Canvas* GetNearestCanvas(const engine::Component& component);
    // Changes the pivot without moving the rectangle on screen.
    static void SetPivot(engine::RectTransform& rectTransform, engine::Vector2 pivot);
    static std::string ColorRichText(const std::string& st, const std::string& hexaColor);
    // Depth first from parent itself, inactive objects included.
    static engine::GameObject* GetChildByName(engine::GameObject& parent, const std::string& childName);

    // Every component of type T in the active scene, inactive objects included, root by root in
    // depth-first order.
    template <typename T> static std::vector<T*> FindAllObjectsOfType() {
        std::vector<T*> found;
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        if (!scene) return found;
        for (engine::GameObject* root : scene->GetRootGameObjects())
            root->Visit([&](engine::GameObject& go) {
                for (T* c : go.GetComponents<T>())
                    found.push_back(c);
                return true;
            });
        return found;
    }
};

} // namespace Kelu::Common
