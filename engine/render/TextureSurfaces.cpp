/*
 * Converts between straight-alpha texels stored from the bottom row and cairo's premultiplied ARGB
 * words stored from the top, and caches the converted copies for drawing. Get looks a texture up
 * by address, rebuilds its plain copy when that is stale, and derives tinted copies from the plain
 * one. Write and the two Read functions do the conversion alone and leave the cache untouched. The
 * cache holds its textures weakly, so Prune has to remove the entries of those that are gone.
 */
#include "engine/render/TextureSurfaces.h"

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"

#include <cairo.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The weak owner shows whether the address used as the key still belongs to the same texture,
// without keeping that texture alive. The tinted copies are made from the plain one and must be
// dropped whenever it is replaced.
struct Entry {
    std::weak_ptr<const Texture> owner;
    int revision = -1;
    Surface plain;
    std::vector<std::pair<uint32_t, Surface>> tinted;
};

// More tints of one texture than this in use at once and the copies start again.
constexpr size_t MaxTints = 16;

std::unordered_map<const Texture*, Entry>& Cache() {
    static std::unordered_map<const Texture*, Entry> cache;
    static const bool registered = [] {
        Engine::AddResetHook("texture surfaces", [] { cache.clear(); });
        return true;
    }();
    (void)registered;
    return cache;
}

// Multiplies two channels as fractions of 255, rounding to nearest: 200 * 128 gives (25600 + 127)
// / 255 = 100. 255 leaves the other factor unchanged.
uint8_t Mul(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

uint32_t Premultiplied(Color32 c) {
    static_assert(std::endian::native == std::endian::little, "cairo's pixels are read as little-endian words");
    if (c.a == 255) return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    return (uint32_t{c.a} << 24) | (uint32_t{Mul(c.r, c.a)} << 16) | (uint32_t{Mul(c.g, c.a)} << 8) | Mul(c.b, c.a);
}

// Undoes the premultiplication, though rounding can lose a step: 200 at alpha 128 is stored as 100
// and comes back as (25500 + 64) / 128 = 199. Zero alpha returns early because it would divide by
// zero.
Color32 Straight(uint32_t p) {
    const uint8_t a = static_cast<uint8_t>(p >> 24);
    if (a == 0) return {0, 0, 0, 0};
    auto un = [a](uint32_t v) { return static_cast<uint8_t>((v * 255 + a / 2) / a); };
    return {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), a};
}

// Most of a frame is opaque: those pixels only swap their red and blue bytes.
void StraightRow(const uint32_t* in, Color32* out, int width) {
    // The AND of the whole row keeps 0xFF in its top byte only if every pixel has full alpha.
    uint32_t all = 0xFFFFFFFFu;
    for (int x = 0; x < width; ++x)
        all &= in[x];
    if ((all >> 24) == 0xFF) {
        for (int x = 0; x < width; ++x) {
            const uint32_t p = in[x];
            // 0xFF112233 becomes 0xFF332211, whose little-endian bytes 11 22 33 FF are Color32's
            // r, g, b, a order.
            const uint32_t rgba = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            std::memcpy(&out[x], &rgba, sizeof rgba);
        }
        return;
    }
    for (int x = 0; x < width; ++x) {
        const uint32_t p = in[x];
        if ((p >> 24) == 0xFF) {
            const uint32_t rgba = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
            std::memcpy(&out[x], &rgba, sizeof rgba);
        } else {
            out[x] = Straight(p);
        }
    }
}

// rowOf maps a surface row to its output row, which is the only difference between the two Read
// functions. The flush makes cairo finish pending drawing before the memory is read directly.
template <typename RowOf> void ReadRows(cairo_surface_t* surface, std::vector<Color32>& out, RowOf rowOf) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        StraightRow(row, out.data() + static_cast<ptrdiff_t>(rowOf(y, h)) * w, w);
    }
}

Surface Copy(const std::vector<Color32>& texels, int w, int h) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    TextureSurfaces::Write(texels, w, h, s.get());
    return s;
}

// Tinting works on premultiplied channels directly, since colour times alpha times tint is the
// same in any order. Alpha is copied unchanged. One stride serves both surfaces because they share
// width and format.
Surface Tinted(cairo_surface_t* plain, Color tint) {
    const int w = cairo_image_surface_get_width(plain), h = cairo_image_surface_get_height(plain);
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    const int stride = cairo_image_surface_get_stride(plain);
    const unsigned char* src = cairo_image_surface_get_data(plain);
    unsigned char* dst = cairo_image_surface_get_data(s.get());
    const Color32 t = Color32::From(tint);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * stride);
        auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = in[x];
            out[x] = (p & 0xFF000000u) | (uint32_t{Mul(static_cast<uint8_t>(p >> 16), t.r)} << 16) |
                     (uint32_t{Mul(static_cast<uint8_t>(p >> 8), t.g)} << 8) | Mul(static_cast<uint8_t>(p), t.b);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

} // namespace

cairo_surface_t* TextureSurfaces::Get(const std::shared_ptr<const Texture>& texture, Color tint) {
    if (!texture || !texture->HasTexels()) return nullptr;
    // Reached only with texels present, so textures without pixels never get an entry here.
    Entry& entry = Cache()[texture.get()];
    auto* texture2D = dynamic_cast<const Texture2D*>(texture.get());
    const int revision = texture2D ? texture2D->Revision() : -1;
    // A texture freed and another made at the same address is a different texture.
    const bool stale = entry.owner.lock() != texture || !texture2D || entry.revision != revision || !entry.plain;
    if (stale) {
        entry.owner = texture;
        entry.revision = revision;
        entry.plain = Copy(texture->Texels(), texture->Width(), texture->Height());
        entry.tinted.clear();
    }
    const Color32 t = Color32::From(tint);
    if (t.r == 255 && t.g == 255 && t.b == 255) return entry.plain.get();
    // The key leaves out the tint's alpha, so a fading colour reuses one copy.
    const uint32_t key = (uint32_t{t.r} << 16) | (uint32_t{t.g} << 8) | t.b;
    for (auto& [k, surface] : entry.tinted)
        if (k == key) return surface.get();
    // A 17th colour drops the 16 kept copies, so a tinted surface from an earlier Get should not
    // be held across calls.
    if (entry.tinted.size() >= MaxTints) entry.tinted.clear();
    entry.tinted.emplace_back(key, Tinted(entry.plain.get(), tint));
    return entry.tinted.back().second.get();
}

void TextureSurfaces::Prune() {
    std::erase_if(Cache(), [](const auto& item) { return item.second.owner.expired(); });
}

void TextureSurfaces::Write(const std::vector<Color32>& texels, int w, int h, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Texels of any other count are not written, and the surface keeps its contents.
    if (texels.size() == static_cast<size_t>(w) * static_cast<size_t>(h))
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
            // Flips the rows: with h = 4, surface row 0 takes texel row 3.
            const Color32* src = texels.data() + static_cast<ptrdiff_t>(h - 1 - y) * w;
            for (int x = 0; x < w; ++x)
                row[x] = Premultiplied(src[x]);
        }
    cairo_surface_mark_dirty(surface);
}

void TextureSurfaces::Read(cairo_surface_t* surface, std::vector<Color32>& texels) {
    ReadRows(surface, texels, [](int y, int h) { return h - 1 - y; });
}

void TextureSurfaces::ReadTopDown(cairo_surface_t* surface, std::vector<Color32>& pixels) {
    ReadRows(surface, pixels, [](int y, int) { return y; });
}

} // namespace engine
