/*
 * Gives failures distinct types on top of the standard exceptions, so a handler can pick out one
 * kind or catch a group through its standard base.
 */
#pragma once
// The failure kinds that game code throws and that the engine reports by name.
#include <stdexcept>
#include <string>

namespace engine {

struct NullReferenceException : std::runtime_error {
    explicit NullReferenceException(const std::string& what = "Object reference not set to an instance of an object.")
        : std::runtime_error(what) {}
};
struct ArgumentException : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
// Not an ArgumentException: a handler for that type misses this one, though std::logic_error
// catches both.
struct ArgumentOutOfRangeException : std::out_of_range {
    using std::out_of_range::out_of_range;
};
struct InvalidCastException : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct InvalidOperationException : std::logic_error {
    using std::logic_error::logic_error;
};
struct NotSupportedException : std::logic_error {
    using std::logic_error::logic_error;
};
// Being a runtime_error, a cancellation is also caught by handlers for that base.
struct OperationCanceledException : std::runtime_error {
    explicit OperationCanceledException(const std::string& what = "The operation was canceled.")
        : std::runtime_error(what) {}
};

} // namespace engine
