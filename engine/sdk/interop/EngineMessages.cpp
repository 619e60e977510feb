/*
 * Carries a named message to the components of a scene object. Send only queues the work, and
 * Deliver looks the object up when the queue runs, so the object has to exist at delivery and not
 * at sending. Every receiver on the object gets the message, even after another has handled it.
 */
#include "engine/sdk/interop/EngineMessages.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <vector>

namespace engine::sdk {

namespace {

void Deliver(const std::string& objectName, const std::string& method, const std::string& payload) {
    GameObject* target = GameObject::Find(objectName);
    if (!target) {
        Debug::LogWarning(Debug::Format("Message {0} for '{1}' dropped: no active object of that name.",
                                        method, objectName));
        return;
    }
    // A receiver may add or destroy components while it handles the message.
    std::vector<Ref<Component>> components;
    for (const auto& c : target->Components())
        components.emplace_back(c.get());
    bool received = false;
    for (auto& ref : components) {
        auto* receiver = dynamic_cast<MessageReceiver*>(ref.get());
        if (!receiver) continue;
        // A receiver that throws did have the method.
        bool handled = true;
        // The lambda sets handled only if ReceiveMessage returns, so after a throw it stays true
        // and the no-receiver warning is not logged.
        Engine::Guard("message " + method + " to " + Engine::Describe(ref.get()),
                      [&] { handled = receiver->ReceiveMessage(method, payload); });
        received = received || handled;
    }
    if (!received)
        Debug::LogWarning(Debug::Format("Message {0} for '{1}' has no receiver.", method, objectName));
}

} // namespace

void EngineMessages::Send(std::string objectName, std::string method, std::string payload) {
    // The closure owns the three strings, so nothing of the caller's needs to outlive this call.
    MainThread::Post([objectName = std::move(objectName), method = std::move(method),
                      payload = std::move(payload)] { Deliver(objectName, method, payload); });
}

} // namespace engine::sdk
