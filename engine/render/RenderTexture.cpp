/*
 * Manages the storage of render textures, the one active target and the pool of temporaries. A
 * temporary passes from GetTemporary to its user, through ReleaseTemporary into the pool, and out
 * again on a request with the same description. Its pooled flag is set on the way in and cleared
 * on the way out.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The active target is held weakly, so being active keeps no texture alive; the pool owns what was
// released into it.
struct RenderTargets {
    std::weak_ptr<RenderTexture> active;
    std::vector<std::shared_ptr<RenderTexture>> freeTemporaries;
};

RenderTargets& Targets() {
    static RenderTargets targets;
    // The initialiser of this static runs once, on the first call, so the reset hook is added a
    // single time.
    static const bool registered = [] {
        Engine::AddResetHook("render textures", [] { targets = RenderTargets{}; });
        return true;
    }();
    (void)registered;
    return targets;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depth_, RenderTextureFormat format_)
    : Texture(width, height), depth(depth_), format(format_) {
    if (depth_ != 0 && depth_ != 16 && depth_ != 24 && depth_ != 32)
        throw ArgumentException("A render texture's depth buffer has 0, 16, 24 or 32 bits.");
}

bool RenderTexture::Create() {
    if (IsDestroyed()) return false;
    if (!HasTexels()) AllocateTexels();
    return true;
}

void RenderTexture::Release() {
    FreeTexels();
}

std::shared_ptr<RenderTexture> RenderTexture::Active() {
    std::shared_ptr<RenderTexture> active = Targets().active.lock();
    // A destroyed texture can still have holders, so a successful lock alone does not make it
    // usable.
    if (active && active->IsDestroyed()) return nullptr;
    return active;
}

void RenderTexture::SetActive(const std::shared_ptr<RenderTexture>& target) {
    Targets().active = target;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    auto& pool = Targets().freeTemporaries;
    // Destroyed textures leave the pool first: Create fails on them, so a match could come back
    // without storage.
    std::erase_if(pool, [](const std::shared_ptr<RenderTexture>& t) { return t->IsDestroyed(); });
    auto match = std::find_if(pool.begin(), pool.end(), [&](const std::shared_ptr<RenderTexture>& t) {
        return t->Width() == width && t->Height() == height && t->depth == depth && t->format == format;
    });
    std::shared_ptr<RenderTexture> texture;
    if (match != pool.end()) {
        texture = *match;
        pool.erase(match);
    } else {
        texture = std::make_shared<RenderTexture>(width, height, depth, format);
        texture->temporary = true;
    }
    // Must be cleared on reuse, or the next ReleaseTemporary would take the texture for one
    // already released and ignore it.
    texture->pooled = false;
    // Allocates only when storage is absent, which is why a reused temporary keeps its old pixels.
    texture->Create();
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& temporary) {
    if (!temporary || temporary->pooled) return;
    if (!temporary->temporary) {
        Debug::LogWarning("ReleaseTemporary: the render texture was not made by GetTemporary.");
        return;
    }
    temporary->pooled = true;
    Targets().freeTemporaries.push_back(temporary);
}

} // namespace engine
