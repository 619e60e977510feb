#pragma once
// The HTTP backend of the running game: real transfers through libcurl, stepped once a frame on the
// main thread without blocking it (no thread of its own). Only http and https are fetched, redirects
// included; a status of 400 or more ends the request with a protocol error.
#include "engine/net/HttpBackend.h"

namespace engine {

class CurlHttp final : public HttpBackend {
public:
    static CurlHttp& Instance();

    void Begin(std::shared_ptr<WebRequest> request) override;

    // Advances every transfer under way; at most once a frame however many requests call it.
    void Pump();
    // Transfers under way.
    int ActiveCount() const { return active; }

private:
    CurlHttp();
    friend class CurlTransfer;

    void* multi = nullptr;
    int lastPumpFrame = -1;
    int active = 0;
};

} // namespace engine
