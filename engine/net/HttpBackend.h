#pragma once
// Where web requests go. Tests and the headless game use the scripted backend; a real network
// binding implements this interface and is installed with SetCurrent.
#include <memory>

namespace engine {

class WebRequest;

class HttpBackend {
public:
    virtual ~HttpBackend() = default;

    // Starts the transfer; the backend reports progress and the outcome on the main thread.
    virtual void Begin(std::shared_ptr<WebRequest> request) = 0;

    // The scripted backend unless another was installed; Engine::Reset goes back to the scripted one.
    static HttpBackend& Current();
    static void SetCurrent(HttpBackend* backend);
};

} // namespace engine
