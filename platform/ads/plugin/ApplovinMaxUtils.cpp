/*
 * Connects the game with a Java ad plugin in both directions. Outgoing requests go through Call,
 * which puts the current activity before the other arguments. Incoming messages reach
 * ReceiveMessage, which picks a handler by name; the handlers read the text payload, update
 * mrecLoaded or the retry counts and raise events. Initiate makes the one object that hosts
 * delayed reloads.
 */
#include "platform/ads/plugin/ApplovinMaxUtils.h"

#include "engine/async/Routine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Screen.h"
#include "platform/ads/AdmobIdChain.h"

namespace platform {

using engine::Debug;
using engine::sdk::JavaClass;
using engine::sdk::JavaInterop;
using engine::sdk::JavaObject;

namespace {

// The events and mrecLoaded are static and would otherwise carry listeners and state across an
// engine reset. The result exists only so that a static's initializer can call this.
bool HookIntoReset() {
    engine::Engine::AddResetHook("platform.ApplovinMaxUtils", [] {
        ApplovinMaxUtils::OnMrecLoaded.Clear();
        ApplovinMaxUtils::OnMrecLoadFailed.Clear();
        ApplovinMaxUtils::OnMrecPaid.Clear();
        ApplovinMaxUtils::OnNativePaid.Clear();
        ApplovinMaxUtils::OnNativeLoaded.Clear();
        ApplovinMaxUtils::OnNativeLoadFailed.Clear();
        ApplovinMaxUtils::mrecLoaded = false;
    });
    return true;
}

int ToInt(float value) {
    return static_cast<int>(value);
}

// Takes the id by value: a reference could dangle by the time the wait is over.
engine::Routine CreateLater(std::string adUnitId, float delayed) {
    co_await engine::WaitForSecondsRealtime{delayed};
    ApplovinMaxUtils::CreateNative(adUnitId);
}

// The revenue and two text fields of a paid message; none when the message is malformed.
struct Paid {
    double revenue;
    std::string first, second;
};
// Needs at least three fields with a number first: "0.02|a|b" gives 0.02, a and b, and further
// fields are ignored. "0.02|a" and "x|a|b" are logged and dropped.
std::optional<Paid> ReadPaid(const std::string& what, const std::string& payload) {
    auto fields = engine::StringUtil::Split(payload, "|", false);
    std::optional<double> revenue =
        fields.size() >= 3 ? engine::NumberText::Parse<double>(fields[0]) : std::nullopt;
    if (!revenue) {
        Debug::LogError(what + " dropped, it is not 'revenue|text|text': " + payload);
        return std::nullopt;
    }
    return Paid{*revenue, fields[1], fields[2]};
}

} // namespace

JavaObject ApplovinMaxUtils::CurrentActivity() {
    // A static initializer runs once, so the hook is registered a single time, by the first call
    // that needs the activity.
    static const bool hooked = HookIntoReset();
    (void)hooked;
    JavaClass player(JavaInterop::PlayerClassName);
    return player.GetStaticObject("currentActivity");
}

template <typename... A> void ApplovinMaxUtils::Call(const std::string& method, const A&... args) {
    // Fetched for each call and not cached, so an activity that was recreated in the meantime is
    // picked up.
    JavaObject activity = CurrentActivity();
    // The handle is released when it goes out of scope, also when the call throws.
    JavaClass plugin(PluginClassName);
    plugin.CallStatic(method, activity, args...);
}

ApplovinMaxUtils* ApplovinMaxUtils::Initiate() {
    // Makes a new object only when none is alive. It is kept across scene loads, so reloads
    // waiting on it are not lost with a scene.
    if (!instance.alive()) {
        auto* object = engine::GameObject::Create(ObjectName);
        instance = object->AddComponent<ApplovinMaxUtils>();
        engine::SceneManager::DontDestroyOnLoad(object);
    }
    return instance.get();
}

void ApplovinMaxUtils::CreateMrec(const std::string& adUnitId) {
    float dpi = engine::Screen::Dpi();
    // Android counts 160 dpi as scale 1, so 480 dpi gives 3. A dpi of 0 or less falls back to 1.
    CreateMrec(adUnitId, dpi > 0 ? dpi / 160.0f : 1.0f);
}

void ApplovinMaxUtils::CreateMrec(const std::string& adUnitId, float scaleFactor) {
    // Cleared before the call, so this reset cannot overwrite the news that the new ad has loaded.
    mrecLoaded = false;
    Call("createMrec", adUnitId, scaleFactor);
}

void ApplovinMaxUtils::ShowMrec() {
    Call("showMrec");
}

void ApplovinMaxUtils::HideMrec() {
    Call("hideMrec");
}

void ApplovinMaxUtils::UpdateMrec(float width, float height, float left, float top) {
    // Top goes before left, the reverse of this method's own parameters. Fractions are cut off:
    // 10.9 becomes 10.
    Call("updateMrec", ToInt(width), ToInt(height), ToInt(top), ToInt(left));
}

void ApplovinMaxUtils::UpdateMrecScale(float scale) {
    Call("updateMrecScale", scale);
}

void ApplovinMaxUtils::CreateNative(const std::string& adUnitId) {
    Call("createNativeAd", adUnitId);
}

void ApplovinMaxUtils::CreateNativeDelayed(const std::string& adUnitId, float delayed) {
    if (ApplovinMaxUtils* bridge = Initiate()) bridge->StartRoutine(CreateLater(adUnitId, delayed));
}

void ApplovinMaxUtils::UpdateNative(const std::string& adUnitId, float x, float y, float w, float h) {
    // Here too the order changes: y is passed before x.
    Call("updateNativeAdPosition", adUnitId, ToInt(y), ToInt(x), ToInt(w), ToInt(h));
}

void ApplovinMaxUtils::SetNativeVisible(const std::string& adUnitId, bool visible) {
    Call("setNativeAdVisible", adUnitId, visible);
}

void ApplovinMaxUtils::OnNativeAdLoadFailed(const std::string& adUnitId) {
    int& count = retryAttemps[adUnitId];
    // Taken before the count is raised, so the first failure after a successful load waits
    // BackOffSeconds(0) and the next one BackOffSeconds(1).
    float delay = BackOffSeconds(count);
    CreateNativeDelayed(adUnitId, delay);
    Debug::LogWarning("native ad load failed: " + adUnitId + ", reload in: " + engine::ToText(delay));
    ++count;
}

bool ApplovinMaxUtils::ReceiveMessage(const std::string& method, const std::string& payload) {
    // Messages are matched by these strings, so renaming a method must leave its string alone, or
    // its messages no longer arrive.
    static const engine::sdk::MessageTable<ApplovinMaxUtils> table{
        {"NotifyMrecLoaded", &ApplovinMaxUtils::NotifyMrecLoaded},
        {"NotifyMrecLoadFailed", &ApplovinMaxUtils::NotifyMrecLoadFailed},
        {"NotifyMrecPaid", &ApplovinMaxUtils::NotifyMrecPaid},
        {"NotifyNativeLoaded", &ApplovinMaxUtils::NotifyNativeLoaded},
        {"NotifyNativeLoadFailed", &ApplovinMaxUtils::NotifyNativeLoadFailed},
        {"NotifyNativePaid", &ApplovinMaxUtils::NotifyNativePaid},
        {"Log", &ApplovinMaxUtils::Log},
        {"LogWarning", &ApplovinMaxUtils::LogWarning},
        {"LogError", &ApplovinMaxUtils::LogError},
    };
    return table.Dispatch(*this, method, payload);
}

void ApplovinMaxUtils::NotifyMrecLoaded(const std::string&) {
    // Set before the event is raised, so listeners that read the flag see the new state.
    mrecLoaded = true;
    OnMrecLoaded.Invoke();
}

void ApplovinMaxUtils::NotifyMrecLoadFailed(const std::string&) {
    mrecLoaded = false;
    OnMrecLoadFailed.Invoke();
}

void ApplovinMaxUtils::NotifyMrecPaid(const std::string& payload) {
    if (auto paid = ReadPaid("NotifyMrecPaid", payload))
        OnMrecPaid.Invoke(paid->revenue, paid->first, paid->second);
}

void ApplovinMaxUtils::NotifyNativeLoaded(const std::string& payload) {
    auto fields = engine::StringUtil::Split(payload, "|", false);
    if (fields.size() < 2) {
        Debug::LogError("NotifyNativeLoaded dropped, it is not 'ad unit|text': " + payload);
        return;
    }
    // A load ends the run of failures for this ad unit alone; the others keep their counts.
    retryAttemps[fields[0]] = 0;
    OnNativeLoaded.Invoke(fields[0], fields[1]);
}

void ApplovinMaxUtils::NotifyNativeLoadFailed(const std::string& payload) {
    // The reload is already scheduled when listeners hear of the failure; one that created the ad
    // again itself would cause a second request.
    OnNativeAdLoadFailed(payload);
    OnNativeLoadFailed.Invoke(payload);
}

void ApplovinMaxUtils::NotifyNativePaid(const std::string& payload) {
    if (auto paid = ReadPaid("NotifyNativePaid", payload))
        OnNativePaid.Invoke(paid->revenue, paid->first, paid->second);
}

void ApplovinMaxUtils::Log(const std::string& payload) {
    Debug::Log(payload);
}

void ApplovinMaxUtils::LogWarning(const std::string& payload) {
    Debug::LogWarning(payload);
}

void ApplovinMaxUtils::LogError(const std::string& payload) {
    Debug::LogError(payload);
}

} // namespace platform
