#pragma once
// A texture that cameras and blits draw into, kept on the CPU. Its storage exists between Create and
// Release; drawing into it or making it a temporary creates it. Short-lived targets come from a pool
// of temporaries.
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

// 8 bits per channel, with alpha: the only colour format the CPU passes know.
enum class RenderTextureFormat { RGBA32 };

class RenderTexture : public Texture {
public:
    // `depth` is the depth buffer's bits: 0, 16, 24 or 32, else ArgumentException. The CPU passes
    // keep no depth buffer; the value is part of the description that temporaries are matched by.
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::RGBA32);

    int Depth() const { return depth; }
    RenderTextureFormat Format() const { return format; }

    // Gives the texture its storage, cleared to transparent black; pixels already there are kept.
    // False once the texture is destroyed.
    bool Create();
    // Frees the storage; the texture stays usable and the next drawing creates it again, cleared.
    void Release();
    bool IsCreated() const { return HasTexels(); }

    // The target that Texture2D::ReadPixels reads from. Held weakly: it reads as null once the texture
    // is gone or destroyed.
    static std::shared_ptr<RenderTexture> Active();
    static void SetActive(const std::shared_ptr<RenderTexture>& target);

    // A created texture of that description: a released temporary of it when there is one (with
    // whatever was drawn into it last), a new one otherwise. The pool holds only released temporaries,
    // so a temporary that is never released goes when its last holder drops it.
    static std::shared_ptr<RenderTexture>
    GetTemporary(int width, int height, int depth = 0,
                 RenderTextureFormat format = RenderTextureFormat::RGBA32);
    // Hands a temporary back for reuse. Releasing it again does nothing, so that one texture is never
    // handed out twice; a texture that is not a temporary is refused with a warning.
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& temporary);

private:
    int depth;
    RenderTextureFormat format;
    bool temporary = false;
    bool pooled = false;
};

} // namespace engine
