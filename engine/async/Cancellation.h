#pragma once
// Cooperative cancellation for frame-loop tasks: a source cancels, and every token taken from it
// sees the request. A default token is never cancelled.
#include "engine/core/Exceptions.h"

#include <atomic>
#include <memory>

namespace engine {

class CancellationToken {
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return flag && flag->load(); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<const std::atomic<bool>> f) : flag(std::move(f)) {}
    std::shared_ptr<const std::atomic<bool>> flag;
};

class CancellationTokenSource {
public:
    CancellationToken Token() const { return CancellationToken(flag); }
    void Cancel() { flag->store(true); }
    bool IsCancellationRequested() const { return flag->load(); }

private:
    std::shared_ptr<std::atomic<bool>> flag = std::make_shared<std::atomic<bool>>(false);
};

} // namespace engine
