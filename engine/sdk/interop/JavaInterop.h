#pragma once
// The engine's bridge to Java classes of the app's native part: a class by name, its static fields
// and static methods. There is no Java here: every call is recorded for tests and the driver, and a
// test can make a method throw as Java would.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine::sdk {

struct JavaException : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A Java object as the engine refers to it; id 0 is Java's null.
struct JavaObject {
    uint64_t id = 0;
    std::string className;
    bool IsNull() const { return id == 0; }
    bool operator==(const JavaObject&) const = default;
};

using JavaArg = std::variant<JavaObject, std::string, float, int, bool>;

struct JavaCall {
    enum class Kind { FindClass, GetStatic, CallStatic, Release };
    Kind kind;
    std::string className;
    // The field or method; empty for FindClass and Release.
    std::string member;
    std::vector<JavaArg> args;
};

// A class handle. It is released once: by Dispose, or when the handle goes out of scope.
class JavaClass {
public:
    explicit JavaClass(std::string className);
    ~JavaClass();
    JavaClass(JavaClass&& other) noexcept;
    JavaClass& operator=(JavaClass&&) = delete;
    JavaClass(const JavaClass&) = delete;
    JavaClass& operator=(const JavaClass&) = delete;

    const std::string& ClassName() const { return className; }

    // The player class's "currentActivity" is the app's activity; any other field reads as null.
    JavaObject GetStaticObject(const std::string& field) const;

    template <typename... A> void CallStatic(const std::string& method, const A&... args) const {
        CallStaticWith(method, std::vector<JavaArg>{Arg(args)...});
    }
    // Throws JavaException when the test made the method throw.
    void CallStaticWith(const std::string& method, std::vector<JavaArg> args) const;

    void Dispose();

private:
    static JavaArg Arg(const JavaObject& v) { return v; }
    static JavaArg Arg(const std::string& v) { return v; }
    static JavaArg Arg(const char* v) { return std::string(v); }
    static JavaArg Arg(float v) { return v; }
    static JavaArg Arg(int v) { return v; }
    static JavaArg Arg(bool v) { return v; }

    std::string className;
    bool released = false;
};

class JavaInterop {
public:
    // The engine's player class, whose static "currentActivity" is the app's activity.
    static constexpr const char* PlayerClassName = "org.dressup.engine.GamePlayer";
    static constexpr const char* ActivityClassName = "android.app.Activity";

    // Every call so far, in order.
    static const std::vector<JavaCall>& Calls();
    // The static calls of one method, in order.
    static std::vector<JavaCall> CallsOf(const std::string& method);

    // Every later call of that static method throws JavaException with the message.
    static void ThrowOn(const std::string& className, const std::string& method, std::string message);

    static void Clear();
};

} // namespace engine::sdk
