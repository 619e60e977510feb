/*
 * Records what the engine asks of Java classes in one shared list, in call order. A JavaClass
 * handle adds an entry when it is made, used and released, and JavaInterop reads that list and
 * sets which static methods throw.
 */
#include "engine/sdk/interop/JavaInterop.h"

#include "engine/core/Engine.h"

#include <map>
#include <utility>

namespace engine::sdk {

namespace {

struct Recorder {
    std::vector<JavaCall> calls;
    std::map<std::pair<std::string, std::string>, std::string> throws;
};

Recorder& State() {
    static Recorder* recorder = [] {
        auto* made = new Recorder();
        // Assigns in place, so the pointer and references to the recorder stay valid while its
        // calls and scripted throws are dropped.
        Engine::AddResetHook("engine.sdk.interop", [made] { *made = Recorder{}; });
        return made;
    }();
    return *recorder;
}

// Must differ from 0, which JavaObject::IsNull takes as null.
constexpr uint64_t ActivityId = 1;

} // namespace

JavaClass::JavaClass(std::string className_) : className(std::move(className_)) {
    State().calls.push_back({JavaCall::Kind::FindClass, className, "", {}});
}

// The source is marked released, so its destructor records nothing and one handle moved around
// still yields a single Release entry.
JavaClass::JavaClass(JavaClass&& other) noexcept
    : className(std::move(other.className)), released(std::exchange(other.released, true)) {}

JavaClass::~JavaClass() {
    Dispose();
}

void JavaClass::Dispose() {
    if (released) return;
    released = true;
    State().calls.push_back({JavaCall::Kind::Release, className, "", {}});
}

JavaObject JavaClass::GetStaticObject(const std::string& field) const {
    State().calls.push_back({JavaCall::Kind::GetStatic, className, field, {}});
    if (className == JavaInterop::PlayerClassName && field == "currentActivity")
        return {ActivityId, JavaInterop::ActivityClassName};
    return {};
}

void JavaClass::CallStaticWith(const std::string& method, std::vector<JavaArg> args) const {
    auto& state = State();
    // Recorded before the throw check, so a call that throws still appears in Calls.
    state.calls.push_back({JavaCall::Kind::CallStatic, className, method, std::move(args)});
    auto it = state.throws.find({className, method});
    if (it != state.throws.end()) throw JavaException(it->second);
}

const std::vector<JavaCall>& JavaInterop::Calls() {
    return State().calls;
}

std::vector<JavaCall> JavaInterop::CallsOf(const std::string& method) {
    std::vector<JavaCall> out;
    // Matches on the method name alone, so calls on different classes come back together.
    for (const auto& call : State().calls)
        if (call.kind == JavaCall::Kind::CallStatic && call.member == method) out.push_back(call);
    return out;
}

void JavaInterop::ThrowOn(const std::string& className, const std::string& method, std::string message) {
    // Scripting the same class and method again replaces the earlier message.
    State().throws[{className, method}] = std::move(message);
}

void JavaInterop::Clear() {
    State() = Recorder{};
}

} // namespace engine::sdk
