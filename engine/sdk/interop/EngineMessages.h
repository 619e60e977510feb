#pragma once
// Messages from the native part to a scene object: an object name, a method name and one string.
// They may be sent from any thread and arrive on the main thread, in the next queue drain, at the
// active object of that name (GameObject::Find). Each component there that is a MessageReceiver
// looks the method up in its own table of names.
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace engine::sdk {

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // False when the receiver has no method of that name.
    virtual bool ReceiveMessage(const std::string& method, const std::string& payload) = 0;
};

// The name -> method table a receiver dispatches through.
template <typename T> class MessageTable {
public:
    using Method = void (T::*)(const std::string&);

    MessageTable(std::initializer_list<std::pair<const std::string, Method>> entries) : methods(entries) {}

    bool Dispatch(T& receiver, const std::string& method, const std::string& payload) const {
        auto it = methods.find(method);
        if (it == methods.end()) return false;
        (receiver.*(it->second))(payload);
        return true;
    }

private:
    std::map<std::string, Method> methods;
};

class EngineMessages {
public:
    // An object that is missing or switched off, or a method that no receiver has, is logged as a
    // warning and the message is dropped; a receiver that throws is logged as an error.
    static void Send(std::string objectName, std::string method, std::string payload);
};

} // namespace engine::sdk
