/*
 * Keeps a texture's pixels on the CPU through three states: decoded, still encoded behind a
 * pending decoder, or destroyed. Reads and writes go through Texels or MutableTexels, which throw
 * once the texture is destroyed and otherwise run the pending decoder first. Destroying only
 * queues the texture; the frame hook later frees its pixels and sets the flag that makes access
 * throw.
 */
#include "engine/render/Texture.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

void ThrowDestroyed() {
    throw NullReferenceException("The texture has been destroyed but you are still trying to use it.");
}

} // namespace

// Destroyed textures wait for the render step of their frame, so that the frame that destroyed one can
// still draw with it, as every destroyed object stays usable until the end of its frame.
class TextureDestroyer {
public:
    // The frame hook is installed by the first texture ever queued, and the static flag keeps
    // later calls from installing it again.
    static void Queue(Texture* texture) {
        Pending().emplace_back(texture);
        static const bool hooked = [] {
            Engine::SetFrameHook(FrameHook::TextureRelease, [] { FinishAll(); });
            return true;
        }();
        (void)hooked;
    }

private:
    static std::vector<Ref<Texture>>& Pending() {
        static std::vector<Ref<Texture>> pending;
        static const bool registered = [] {
            Engine::AddResetHook("destroyed textures", [] { pending.clear(); });
            return true;
        }();
        (void)registered;
        return pending;
    }

    static void FinishAll() {
        // The list is emptied before the loop, so a texture queued meanwhile waits for the next
        // run instead of changing the vector being walked.
        std::vector<Ref<Texture>> due = std::move(Pending());
        Pending().clear();
        for (const Ref<Texture>& ref : due)
            if (Texture* texture = ref.get()) texture->FinishDestroy();
    }
};

Color32 Color32::From(engine::Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

engine::Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Texture::Texture(int width_, int height_) : width(width_), height(height_) {
    if (width_ < 1 || height_ < 1)
        throw ArgumentException("A texture needs a width and height of at least 1.");
}

Color32 Texture::TexelAt(int x, int y) const {
    const std::vector<Color32>& all = Texels();
    if (all.empty()) return {};
    // Clamping keeps the index inside the buffer: in a texture 4 wide, x = 5, y = 1 reads x = 3,
    // index 1 * 4 + 3 = 7.
    x = Mathf::Clamp(x, 0, width - 1);
    y = Mathf::Clamp(y, 0, height - 1);
    return all[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

const std::vector<Color32>& Texture::Texels() const {
    if (destroyed) ThrowDestroyed();
    if (pendingDecode) DecodePending();
    return texels;
}

std::vector<Color32>& Texture::MutableTexels() {
    if (destroyed) ThrowDestroyed();
    if (pendingDecode) DecodePending();
    return texels;
}

void Texture::AllocateTexels() {
    if (destroyed) ThrowDestroyed();
    // A decoder left pending would overwrite the fresh storage at the next read.
    pendingDecode = nullptr;
    texels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
}

void Texture::FreeTexels() {
    pendingDecode = nullptr;
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<Color32>().swap(texels);
}

void Texture::DecodeTexelsOnFirstRead(TexelDecoder decode) {
    if (destroyed) ThrowDestroyed();
    std::vector<Color32>().swap(texels);
    pendingDecode = std::move(decode);
}

void Texture::DecodePending() const {
    // This fills mutable members from a const read without a lock, so it must stay on one thread.
    detail::RequireMainThread("a texture's first read");
    // Taken out first, so that the decoder runs once whatever it does, and its encoded bytes go with it.
    const TexelDecoder decode = std::move(pendingDecode);
    pendingDecode = nullptr;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::string error;
    if (decode(texels, error) && texels.size() == count) return;
    if (error.empty()) error = "its pixels do not fill the texture";
    Debug::LogError("The texture \"" + Name() + "\" does not decode: " + error +
                    "; it reads as transparent black.");
    // Replaces whatever a failed decoder left behind, so the buffer always matches the texture's
    // size.
    texels.assign(count, Color32{});
}

void Texture::RequestDestroy() {
    MarkDestroyRequested();
    TextureDestroyer::Queue(this);
}

void Texture::FinishDestroy() {
    FreeTexels();
    destroyed = true;
}

} // namespace engine
