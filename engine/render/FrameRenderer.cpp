/*
 * Draws the scene in software with cairo, into a render texture for one camera or into a
 * FrameImage for the whole screen. For each camera, FrameDrawer gathers sprites, canvases and
 * particle systems as Drawables, sorts them and paints them back to front; canvases without a
 * camera follow as an overlay on top. A View turns world positions into device pixels, and the
 * helper functions paint single sprites, images, texts and particles through the resulting matrix.
 * Sprite masks are cached per camera, so they are reset before a camera's items are drawn.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureSurfaces.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldMatrix.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

using detail::WorldMatrix;

// Where the world lands on the target: device pixels from the top-left.
struct View {
    // A world point w lands at x = rowX · w + ox and y = rowY · w + oy. The y row is negative by
    // default because the world counts up and device rows count down.
    Vector3 rowX{1, 0, 0}, rowY{0, -1, 0};
    float ox = 0, oy = 0;

    // One world unit is one pixel here, and world y = 0 lies on the target's bottom edge, device y
    // = targetHeight.
    static View Overlay(int targetHeight) { return {{1, 0, 0}, {0, -1, 0}, 0, static_cast<float>(targetHeight)}; }

    // An orthographic camera is an affine map of the world, so three steps along the axes give it.
    static View OfCamera(const Camera& camera, int targetHeight) {
        // PixelRect takes its size from the camera's own target, so targetHeight has to be the
        // height of that same target.
        engine::Rect pixels = camera.PixelRect();
        auto device = [&](Vector3 w) {
            Vector3 v = camera.WorldToViewportPoint(w);
            return Vector2{pixels.x + v.x * pixels.width, targetHeight - (pixels.y + v.y * pixels.height)};
        };
        Vector3 p = camera.GetTransform()->Position();
        // Each difference is how far one world unit along an axis moves the device point. On an
        // 800 × 600 target with a full viewport, size 5 and no rotation, dx is (60, 0) and dy is
        // (0, -60).
        Vector2 d0 = device(p), dx = device(p + Vector3{1, 0, 0}) - d0, dy = device(p + Vector3{0, 1, 0}) - d0,
                dz = device(p + Vector3{0, 0, 1}) - d0;
        View v;
        v.rowX = {dx.x, dy.x, dz.x};
        v.rowY = {dx.y, dy.y, dz.y};
        // The steps were measured from the camera's position, so its share is taken out to get the
        // offset for the world origin: in the same example ox = 400 - 60 * p.x.
        v.ox = d0.x - Vector3::Dot(v.rowX, p);
        v.oy = d0.y - Vector3::Dot(v.rowY, p);
        return v;
    }

    // From an object's own x-y plane to device pixels.
    cairo_matrix_t Of(const WorldMatrix& m) const {
        // The object's axes and origin are projected one by one; depth along the view drops out,
        // so an object turned away from the camera comes out narrower, and edge-on it has no area
        // and fails Usable.
        cairo_matrix_t r;
        r.xx = Vector3::Dot(rowX, m.ax);
        r.yx = Vector3::Dot(rowY, m.ax);
        r.xy = Vector3::Dot(rowX, m.ay);
        r.yy = Vector3::Dot(rowY, m.ay);
        r.x0 = Vector3::Dot(rowX, m.origin) + ox;
        r.y0 = Vector3::Dot(rowY, m.origin) + oy;
        return r;
    }
};

// cairo refuses a matrix it cannot invert and then stops drawing altogether, so flat or broken
// transforms are skipped before they reach it.
bool Usable(const cairo_matrix_t& m) {
    // The determinant is the area one local unit square covers on the target. It does not contain
    // the translation, so x0 and y0 need their own check for infinity and NaN.
    double det = m.xx * m.yy - m.xy * m.yx;
    return std::isfinite(det) && std::fabs(det) > 1e-12 && std::isfinite(m.x0) && std::isfinite(m.y0);
}

// A part of a texture (surface pixels, top row first) drawn over a rectangle of the local plane
// (y up); a negative width or height mirrors it.
void DrawTexturePart(cairo_t* cr, cairo_surface_t* surface, FilterMode filter, engine::Rect source,
                     engine::Rect dest, const cairo_matrix_t& localToDevice, float alpha) {
    // Rejects empty sources before the divisions below; a negative dest size passes on purpose,
    // since it mirrors.
    if (!surface || source.width <= 0 || source.height <= 0 || dest.width == 0 || dest.height == 0) return;
    cairo_matrix_t toLocal;
    const double sx = dest.width / source.width, sy = dest.height / source.height;
    // Maps surface pixels to the local plane and turns the rows over. For a 32 × 32 source at (0,
    // 0) and a dest of (-1, -1, 2, 2), sx is 0.0625 and the y offset is 1, so row 0 lands at y = 1
    // and row 32 at y = -1.
    cairo_matrix_init(&toLocal, sx, 0, 0, -sy, dest.x - source.x * sx, dest.y + dest.height + source.y * sy);
    cairo_matrix_t toDevice;
    // cairo applies the first factor first: surface pixels to local plane, then local plane to
    // device.
    cairo_matrix_multiply(&toDevice, &toLocal, &localToDevice);
    if (!Usable(toDevice)) return;
    cairo_save(cr);
    cairo_set_matrix(cr, &toDevice);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             filter == FilterMode::Point ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
    // Samples beyond the surface repeat its border texels, so bilinear filtering does not fade the
    // outer edge to transparent. This works at the surface's edge, not at the source rectangle's.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, source.x, source.y, source.width, source.height);
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        // cairo_fill takes no opacity, so a translucent part becomes a clip that is painted with
        // alpha; cairo_restore removes the clip again.
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

// The matrix is set before the rectangle is added because cairo transforms path points as they are
// added. cairo_set_matrix replaces the current matrix, while a clip set by the caller stays in
// force, as cairo keeps clips in device space.
void FillRect(cairo_t* cr, engine::Rect r, Color c, const cairo_matrix_t& localToDevice) {
    if (c.a <= 0 || !Usable(localToDevice)) return;
    cairo_save(cr);
    cairo_set_matrix(cr, &localToDevice);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A sprite's rect in the surface's pixels (top row first).
engine::Rect SurfaceRect(const Sprite& sprite) {
    // The sprite's rect counts from the bottom of the texture. In a texture 64 high, a rect with y
    // = 0 and height 16 has yMax 16 and so starts at surface row 48.
    engine::Rect r = sprite.TextureRect();
    return {r.x, static_cast<float>(sprite.GetTexture()->Height()) - r.yMax(), r.width, r.height};
}

void DrawSpriteIn(cairo_t* cr, const Sprite& sprite, engine::Rect dest, Color color,
                  const cairo_matrix_t& localToDevice) {
    const Texture2D& texture = *sprite.GetTexture();
    if (texture.IsDestroyed()) return;
    cairo_surface_t* surface = TextureSurfaces::Get(sprite.GetTexture(), color);
    // The colour's alpha travels on as the opacity of the draw, where DrawTexturePart applies it.
    DrawTexturePart(cr, surface, texture.GetFilterMode(), SurfaceRect(sprite), dest, localToDevice, color.a);
}

// Nine patches: the corners keep their size, the edges stretch along, the middle both ways.
void DrawSliced(cairo_t* cr, const Sprite& sprite, engine::Rect dest, Color color,
                const cairo_matrix_t& localToDevice) {
    // The border is in texels: x left, y bottom, z right, w top. The source cuts below use it
    // unscaled, the destination cuts use the scaled copies.
    Vector4 b = sprite.Border();
    // At 100 pixels per unit a border texel is one canvas unit wide; at 200, a border of 20 texels
    // becomes 10 units.
    const float toCanvas = 100.0f / sprite.PixelsPerUnit();
    float l = b.x * toCanvas, bo = b.y * toCanvas, r = b.z * toCanvas, t = b.w * toCanvas;
    // Borders wider than the rectangle shrink together, as they would meet in the middle.
    float fx = l + r > dest.width && l + r > 0 ? dest.width / (l + r) : 1;
    // Example for either axis: two borders of 30 in a length of 40 get the factor 40 / 60 and
    // become 20 each, leaving no middle. The test for a positive sum keeps the division away from
    // zero.
    float fy = bo + t > dest.height && bo + t > 0 ? dest.height / (bo + t) : 1;
    l *= fx, r *= fx, bo *= fy, t *= fy;
    const Texture2D& texture = *sprite.GetTexture();
    if (texture.IsDestroyed()) return;
    cairo_surface_t* surface = TextureSurfaces::Get(sprite.GetTexture(), color);
    engine::Rect s = SurfaceRect(sprite);
    const float sx[4] = {s.x, s.x + b.x, s.xMax() - b.z, s.xMax()};
    // Surface rows run from the top, so the top border comes first.
    const float sy[4] = {s.y, s.y + b.w, s.yMax() - b.y, s.yMax()};
    const float dx[4] = {dest.x, dest.x + l, dest.xMax() - r, dest.xMax()};
    // Runs from the top down to match sy, so index row means the same strip in both arrays.
    const float dy[4] = {dest.yMax(), dest.yMax() - t, dest.y + bo, dest.y};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            engine::Rect src = engine::Rect::MinMax(sx[col], sy[row], sx[col + 1], sy[row + 1]);
            // dy falls from entry to entry, so the later one is the minimum.
            engine::Rect dst = engine::Rect::MinMax(dx[col], dy[row + 1], dx[col + 1], dy[row]);
            // Skips strips without a border and middles squeezed to nothing, and keeps a negative
            // size from being drawn as a mirrored patch.
            if (dst.width <= 0 || dst.height <= 0) continue;
            DrawTexturePart(cr, surface, texture.GetFilterMode(), src, dst, localToDevice, color.a);
        }
}

// The part of the rectangle a filled image shows, as a clip in local space. False when nothing shows.
bool ClipToFill(cairo_t* cr, const Image& image, engine::Rect r) {
    // The caller must have saved the cairo state and set the local matrix, because the clip is
    // added to the current state and stays until the caller restores it. An amount of 1 or more
    // needs no clip at all.
    const float amount = image.FillAmount();
    if (amount <= 0) return false;
    if (amount >= 1) return true;
    const int origin = image.FillOrigin();
    switch (image.FillMethod()) {
    case FillMethod::Horizontal:
        // Origin 1 fills from the right: with a width of 100 and an amount of 0.25 the strip runs
        // from 75 to 100. Other origins fill from the left.
        cairo_rectangle(cr, origin == 1 ? r.x + r.width * (1 - amount) : r.x, r.y, r.width * amount, r.height);
        cairo_clip(cr);
        return true;
    case FillMethod::Vertical:
        cairo_rectangle(cr, r.x, origin == 1 ? r.y + r.height * (1 - amount) : r.y, r.width, r.height * amount);
        cairo_clip(cr);
        return true;
    default: break;
    }
    // A radial fill turns about a corner (90°), the middle of an edge (180°) or the centre (360°),
    // measured in the rectangle's own proportions, starting at the origin and turning clockwise or not.
    constexpr double Quarter = std::numbers::pi / 2;
    double sweep = 0, start = 0;
    Vector2 centre;
    // Keeps the index into the four-entry tables below between 0 and 3, whatever the origin holds.
    const int o = origin & 3;
    const bool clockwise = image.FillClockwise();
    switch (image.FillMethod()) {
    case FillMethod::Radial90: {
        // Corners in the order bottom-left, top-left, top-right, bottom-right. Each one turns the
        // start by a quarter: clockwise from the bottom-left the wedge goes from 90° (up) to 0°
        // (right), from the top-left it goes from 0° to -90°. Counter-clockwise it starts at the
        // other end of the same quarter.
        static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        centre = corners[o];
        sweep = Quarter;
        start = clockwise ? Quarter * (1 - o) : Quarter * (1 - o) - Quarter;
        break;
    }
    case FillMethod::Radial180: {
        // Middles of the bottom, left, top and right edges. Clockwise from the bottom the half
        // turn runs from 180° to 0°, so at a full amount it covers the whole rectangle above that
        // edge.
        static constexpr Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        centre = edges[o];
        sweep = 2 * Quarter;
        start = clockwise ? Quarter * (2 - o) : Quarter * (2 - o) - 2 * Quarter;
        break;
    }
    default:
        // The full turn starts at the bottom for origin 0, then right, top and left for 1, 2 and
        // 3.
        centre = {0.5f, 0.5f};
        sweep = 4 * Quarter;
        start = Quarter * (o - 1);
        break;
    }
    // Angles grow counter-clockwise because local y points up. A full turn from the top (start
    // 90°), clockwise with an amount of 0.25, ends at 0° and shows the top-right quarter.
    const double end = clockwise ? start - sweep * amount : start + sweep * amount;
    // Takes fractions of the rectangle, so the angles stretch with it: 45° from a corner points at
    // the opposite corner even when the rectangle is not square.
    auto at = [&](double u, double v) { cairo_line_to(cr, r.x + u * r.width, r.y + v * r.height); };
    cairo_move_to(cr, r.x + centre.x * r.width, r.y + centre.y * r.height);
    constexpr int Steps = 64;
    for (int i = 0; i <= Steps; ++i) {
        double a = start + (end - start) * i / Steps;
        // The arc lies at radius 2 in fractions. The farthest corner is at most √2 ≈ 1.41 from the
        // centre, so even the straight chords between steps stay outside the rectangle and only
        // the wedge's two sides cut it.
        at(centre.x + 2 * std::cos(a), centre.y + 2 * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_clip(cr);
    return true;
}

void DrawImage(cairo_t* cr, const Image& image, engine::Rect rect, Color color, const cairo_matrix_t& m) {
    const Sprite* sprite = image.Sprite().get();
    // The saved state opened here holds the fill clip and spans the drawing below; the matching
    // restore is at the end, and the early return has its own. The draw functions set their own
    // matrices, which leaves the clip in place.
    if (image.Type() == ImageType::Filled) {
        if (!Usable(m)) return;
        cairo_save(cr);
        cairo_set_matrix(cr, &m);
        if (!ClipToFill(cr, image, rect)) {
            cairo_restore(cr);
            return;
        }
    }
    // Without a sprite the image is a plain coloured rectangle, still cut by the fill clip. A
    // sliced image whose sprite has no border is drawn like a simple one.
    if (!sprite)
        FillRect(cr, rect, color, m);
    else if (image.Type() == ImageType::Sliced && !(sprite->Border() == Vector4{}))
        DrawSliced(cr, *sprite, rect, color, m);
    else
        DrawSpriteIn(cr, *sprite, image.PreserveAspect() ? image.DrawnRect() : rect, color, m);
    if (image.Type() == ImageType::Filled) cairo_restore(cr);
}

void DrawRawImage(cairo_t* cr, const RawImage& raw, engine::Rect rect, Color color, const cairo_matrix_t& m) {
    const std::shared_ptr<Texture>& texture = raw.Texture();
    if (!texture) {
        FillRect(cr, rect, color, m);
        return;
    }
    if (texture->IsDestroyed()) return;
    cairo_surface_t* surface = TextureSurfaces::Get(texture, color);
    engine::Rect uv = raw.UvRect();
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    // UV counts from the bottom-left, surface rows from the top. For a 64 × 64 texture, uv (0,
    // 0.5, 1, 0.5) has yMax 1 and gives source y = 0 and height 32, the upper half. A uv size of
    // zero or less draws nothing, and parts beyond 0 to 1 repeat the border texels.
    engine::Rect source{uv.x * w, h - uv.yMax() * h, uv.width * w, uv.height * h};
    DrawTexturePart(cr, surface, texture->GetFilterMode(), source, rect, m, color.a);
}

void DrawText(cairo_t* cr, const Text& label, engine::Rect rect, Color color, const cairo_matrix_t& m) {
    // The negated comparison also rejects a font size that is NaN.
    if (label.GetText().empty() || !(label.FontSize() > 0) || color.a <= 0 || !Usable(m)) return;
    text::TextSettings settings;
    settings.fontSize = label.FontSize();
    settings.alignment = label.Alignment();
    settings.color = color;
    // Rich text is switched on by the label's type, not by a setting on the text.
    settings.richText = dynamic_cast<const RichTextLabel*>(&label) != nullptr;
    settings.wrapWidth = rect.width;
    settings.shownLength = label.ShownLength();
    text::TextLayoutResult layout = text::LayOut(label.GetText(), settings, rect.size());
    if (layout.glyphs.empty()) return;

    cairo_save(cr);
    cairo_set_matrix(cr, &m);
    // Glyphs reaching past the label's rectangle are cut off. The clip is set before the axes are
    // flipped below, while the rectangle's own coordinates still apply.
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    // The layout runs from the top-left corner downwards.
    cairo_translate(cr, rect.x, rect.yMax());
    // Local y points up, but glyph positions and shapes run down; without the flip the text would
    // be drawn upside down.
    cairo_scale(cr, 1, -1);
    std::vector<cairo_glyph_t> run;
    // Draws the glyphs collected so far with one call. The run is cleared even when there is no
    // font face, so its glyphs cannot slip into the next style's run.
    auto flush = [&](const text::PlacedGlyph& style) {
        if (run.empty()) return;
        cairo_font_face_t* face = text::Font::Get(style.style).CairoFace();
        if (face) {
            cairo_set_font_face(cr, face);
            cairo_set_font_size(cr, style.size);
            cairo_set_source_rgba(cr, style.color.r, style.color.g, style.color.b, style.color.a);
            cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
        }
        run.clear();
    };
    // Points into layout.glyphs, which must not change while the runs are being built.
    const text::PlacedGlyph* runStyle = &layout.glyphs.front();
    for (const text::PlacedGlyph& g : layout.glyphs) {
        // A change of style, size or colour closes the run, which is drawn with the old style
        // before the new one takes over.
        if (g.style != runStyle->style || g.size != runStyle->size || !(g.color == runStyle->color)) {
            flush(*runStyle);
            runStyle = &g;
        }
        run.push_back({g.index, g.x, g.y});
    }
    // The loop draws a run only when the next one begins, so the last run is still waiting here.
    flush(*runStyle);
    cairo_restore(cr);
}

// A particle's place in its system's life: born at a steady rate while the system emits, each sent
// its own way, fading out over the system's lifetime. Hashing the particle's number gives its
// direction and speed, so a frame's particles follow from the system's time alone.
void DrawParticles(cairo_t* cr, const ParticleSystem& system, const ParticleSystemRenderer& look, const View& view) {
    const double lifetime = system.StartLifetime();
    if (!system.IsPlaying() || !(look.rateOverTime > 0) || !(lifetime > 0) || !(look.startSize > 0)) return;
    constexpr long MaxParticles = 1000;
    const double t = system.Time();
    // Once emission has stopped, no later particles are born, but t goes on, so those already out
    // keep moving and fading until their lifetime ends.
    const double emittedUntil = system.IsEmitting() ? t : std::min<double>(t, system.EmissionEndTime());
    const double rate = look.rateOverTime;
    const long last = static_cast<long>(std::floor(emittedUntil * rate));
    // Particle i is born at i / rate. With a rate of 10, a lifetime of 2 and t = 5, last is 50 and
    // first is 30; the age test below then drops number 30, which is exactly 2 old. Beyond 1000
    // particles the newest are kept.
    const long first = std::max({0L, static_cast<long>(std::ceil((t - lifetime) * rate)), last - MaxParticles + 1});
    const Vector3 origin = system.GetTransform()->Position();
    for (long i = first; i <= last; ++i) {
        const double age = t - static_cast<double>(i) / rate;
        if (age < 0 || age >= lifetime) continue;
        // Unsigned multiplication wraps, which is harmless here. The shift mixes high bits into
        // the low ones that the remainders use. The same i gives the same h in each frame, so a
        // particle keeps its course without stored state.
        uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
        h ^= h >> 15;
        // The remainder is a direction in tenths of a degree, turned into radians.
        const double angle = (h % 3600) * std::numbers::pi / 1800;
        // Speeds spread from 0.5 to 0.995 times the start speed.
        const double speed = look.startSpeed * (0.5 + ((h >> 12) % 100) / 200.0);
        WorldMatrix m;
        // Only the system's position enters here: the particle flies straight in the world's x-y
        // plane, unaffected by the system's rotation or scale, and is placed where it would be at
        // its age.
        m.origin = origin + Vector3{static_cast<float>(std::cos(angle) * speed * age),
                                    static_cast<float>(std::sin(angle) * speed * age), 0};
        Color c = look.startColor;
        // Opacity falls in a straight line: at age 0.5 of a lifetime of 2, three quarters of it
        // remain.
        c.a *= static_cast<float>(1 - age / lifetime);
        const cairo_matrix_t matrix = view.Of(m);
        const float half = look.startSize / 2;
        if (look.sprite) {
            DrawSpriteIn(cr, *look.sprite, {-half, -half, look.startSize, look.startSize}, c, matrix);
            continue;
        }
        if (!Usable(matrix)) continue;
        cairo_save(cr);
        cairo_set_matrix(cr, &matrix);
        // Without a sprite the particle is a round dot whose alpha falls to zero at its rim; the
        // colour itself stays the same across it.
        cairo_pattern_t* dot = cairo_pattern_create_radial(0, 0, 0, 0, 0, half);
        cairo_pattern_add_color_stop_rgba(dot, 0, c.r, c.g, c.b, c.a);
        cairo_pattern_add_color_stop_rgba(dot, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, dot);
        cairo_arc(cr, 0, 0, half, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this gives up only the local one.
        cairo_pattern_destroy(dot);
        cairo_restore(cr);
    }
}

// What one camera or the overlay draws in order: sprites, particles and canvases.
struct Drawable {
    // The sorting layer's value outranks the order within it, and the order outranks the distance.
    int layer = 0;
    int order = 0;
    // Depth in front of the camera, larger being farther; the overlay uses 0 throughout.
    float distance = 0;
    int sequence = 0;
    // One of sprite, canvas and particles is set per item and decides how it is drawn; look
    // accompanies particles.
    SpriteRenderer* sprite = nullptr;
    Canvas* canvas = nullptr;
    ParticleSystem* particles = nullptr;
    ParticleSystemRenderer* look = nullptr;
};

// The farther item comes first, so nearer ones paint over it. Ties keep the order in which they
// were added, which is why the sort must be stable: in DrawCamera that means sprites, then
// canvases, then particles.
void SortDrawables(std::vector<Drawable>& items) {
    std::stable_sort(items.begin(), items.end(), [](const Drawable& a, const Drawable& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
}

// Canvases that sort on their own: the root canvases and the nested ones that override sorting.
std::vector<Canvas*> SortingCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* root : Canvas::RootCanvases()) {
        out.push_back(root);
        // The search can return the root itself, which is already in the list. Nested canvases
        // that do not override sorting are left to DrawElement, which paints them as part of their
        // parent and skips the ones listed here, so neither kind is drawn twice.
        for (Canvas* nested : root->GetGameObject()->GetComponentsInChildren<Canvas>())
            if (nested != root && nested->Enabled() && nested->OverrideSorting()) out.push_back(nested);
    }
    return out;
}

// Paints cameras and the overlay onto one cairo context. The context is borrowed and stays the
// caller's to destroy, while the two mask surfaces are owned. Width and height must be those of
// the context's surface, because device y and the masks are computed from them.
class FrameDrawer {
public:
    FrameDrawer(cairo_t* cr, int width, int height) : cr(cr), width(width), height(height) {
        // With hinting off, glyphs are not snapped to the pixel grid and keep their proportions at
        // any scale. The context copies the options, so they can be destroyed at once.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
    }
    ~FrameDrawer() {
        if (maskInside) cairo_surface_destroy(maskInside);
        if (maskOutside) cairo_surface_destroy(maskOutside);
    }
    // A copy would destroy the same mask surfaces a second time.
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    void DrawCamera(Camera& camera, const std::vector<Canvas*>& canvases) {
        const View view = View::OfCamera(camera, height);
        engine::Rect pixels = camera.PixelRect();
        cairo_save(cr);
        // PixelRect counts from the bottom and cairo from the top, hence the subtraction. The clip
        // keeps both the background and the items inside the viewport.
        cairo_rectangle(cr, pixels.x, height - pixels.yMax(), pixels.width, pixels.height);
        cairo_clip(cr);
        if (camera.ClearFlags() == CameraClearFlags::SolidColor) {
            Color bg = camera.BackgroundColor();
            // SOURCE replaces what is there, alpha included; OVER would let earlier content show
            // through a translucent background. The operator is set back because the drawing below
            // relies on blending. Depth and Nothing both leave the pixels as they are.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        std::vector<Drawable> items;
        auto distanceOf = [&](const Transform* t) { return camera.WorldToViewportPoint(t->Position()).z; };
        for (SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>())
            if (r->Enabled() && r->Sprite())
                items.push_back({r->SortingLayerValue(), r->SortingOrder(), distanceOf(r->GetTransform()),
                                 static_cast<int>(items.size()), r, nullptr});
        // A nested canvas belongs to the camera of its root canvas but is sorted by its own layer
        // and order.
        for (Canvas* c : canvases)
            if (c->RootCanvas()->RenderCamera() == &camera)
                items.push_back({c->SortingLayerValue(), c->SortingOrder(), distanceOf(c->GetTransform()),
                                 static_cast<int>(items.size()), nullptr, c});
        for (ParticleSystem* p : FindObjectsOfType<ParticleSystem>())
            if (auto* look = p->GetGameObject()->GetComponent<ParticleSystemRenderer>(); look && p->IsPlaying())
                items.push_back({SortingLayers::ValueOf(look->SortingLayerName()), look->SortingOrder(),
                                 distanceOf(p->GetTransform()), static_cast<int>(items.size()), nullptr, nullptr, p,
                                 look});
        SortDrawables(items);
        masks.clear();
        for (SpriteMask* mask : FindObjectsOfType<SpriteMask>())
            if (mask->Enabled() && mask->Sprite()) masks.push_back(mask);
        // Masks drawn for an earlier camera were placed with that camera's view, so they are
        // discarded; MaskFor makes new ones from the list just gathered if a sprite asks.
        ResetMasks();
        for (const Drawable& d : items) {
            if (d.sprite)
                DrawSprite(*d.sprite, view);
            else if (d.particles)
                DrawParticles(cr, *d.particles, *d.look, view);
            else
                DrawCanvas(*d.canvas, view);
        }
        cairo_restore(cr);
    }

    // Takes the canvases whose root has no camera. Their distance is the same, so equal layers and
    // orders keep the order of the given list. No viewport clip applies.
    void DrawOverlay(const std::vector<Canvas*>& canvases) {
        std::vector<Drawable> items;
        for (Canvas* c : canvases)
            if (!c->RootCanvas()->RenderCamera())
                items.push_back({c->SortingLayerValue(), c->SortingOrder(), 0, static_cast<int>(items.size()),
                                 nullptr, c});
        SortDrawables(items);
        const View view = View::Overlay(height);
        for (const Drawable& d : items)
            DrawCanvas(*d.canvas, view);
    }

private:
    void DrawSprite(SpriteRenderer& renderer, const View& view) {
        const Sprite& sprite = *renderer.Sprite();
        cairo_matrix_t m = view.Of(WorldMatrix::Of(renderer.GetTransform()));
        engine::Rect b = sprite.LocalBounds();
        engine::Rect dest = b;
        // Mirrors about the object's origin, not the sprite's middle: bounds from -1 to 2 become x
        // = 1 with width -3, which covers -2 to 1. DrawTexturePart turns the negative size into a
        // mirrored picture.
        if (renderer.FlipX()) dest = {-b.x, dest.y, -b.width, dest.height};
        if (renderer.FlipY()) dest = {dest.x, -b.y, dest.width, -b.height};
        SpriteMaskInteraction interaction = renderer.MaskInteraction();
        if (interaction == SpriteMaskInteraction::None) {
            DrawSpriteIn(cr, sprite, dest, renderer.Color(), m);
            return;
        }
        cairo_surface_t* mask = MaskFor(interaction, view);
        // The sprite is first drawn into a group of its own, which then serves as the source
        // painted through the mask.
        cairo_push_group(cr);
        DrawSpriteIn(cr, sprite, dest, renderer.Color(), m);
        cairo_pop_group_to_source(cr);
        cairo_save(cr);
        // The mask has the size of the whole target, in device pixels, so it must be laid at (0,
        // 0) without any transform.
        cairo_identity_matrix(cr);
        cairo_mask_surface(cr, mask, 0, 0);
        cairo_restore(cr);
    }

    void ResetMasks() {
        if (maskInside) cairo_surface_destroy(maskInside);
        if (maskOutside) cairo_surface_destroy(maskOutside);
        maskInside = maskOutside = nullptr;
    }

    // Where the camera's sprite masks are open: every pixel a mask's sprite covers with an alpha at
    // or above its cutoff. Made once per camera, when the first sprite that needs it is drawn.
    cairo_surface_t* MaskFor(SpriteMaskInteraction interaction, const View& view) {
        // New image surfaces start fully transparent. With no masks in the scene the inside mask
        // therefore stays empty and hides sprites visible inside, while its inverse shows those
        // visible outside in full.
        if (!maskInside) {
            maskInside = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
            cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
            for (SpriteMask* mask : masks) {
                cairo_t* mc = cairo_create(scratch);
                // The scratch surface is shared by all masks and must be emptied for each one;
                // otherwise an earlier sprite's alpha would be tested again with the next mask's
                // cutoff.
                cairo_set_operator(mc, CAIRO_OPERATOR_CLEAR);
                cairo_paint(mc);
                cairo_set_operator(mc, CAIRO_OPERATOR_OVER);
                cairo_matrix_t m = view.Of(WorldMatrix::Of(mask->GetTransform()));
                DrawSpriteIn(mc, *mask->Sprite(), mask->Sprite()->LocalBounds(), Color::white(), m);
                cairo_destroy(mc);
                // cairo must finish its pending drawing before the pixels are read directly.
                cairo_surface_flush(scratch);
                MergeThreshold(scratch, maskInside, mask->AlphaCutoff());
            }
            cairo_surface_destroy(scratch);
            cairo_surface_mark_dirty(maskInside);
        }
        // The returned surface stays owned by the drawer and is valid until the next ResetMasks.
        if (interaction == SpriteMaskInteraction::VisibleInsideMask) return maskInside;
        if (!maskOutside) {
            maskOutside = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
            cairo_surface_flush(maskInside);
            const unsigned char* in = cairo_image_surface_get_data(maskInside);
            unsigned char* out = cairo_image_surface_get_data(maskOutside);
            // Both surfaces share format and width, so one stride serves both. Row padding is
            // inverted too, which has no effect on the picture.
            const int stride = cairo_image_surface_get_stride(maskInside);
            for (int i = 0; i < stride * height; ++i)
                out[i] = static_cast<unsigned char>(255 - in[i]);
            cairo_surface_mark_dirty(maskOutside);
        }
        return maskOutside;
    }

    void MergeThreshold(cairo_surface_t* scratch, cairo_surface_t* into, float cutoff) {
        const unsigned char* in = cairo_image_surface_get_data(scratch);
        unsigned char* out = cairo_image_surface_get_data(into);
        const int stride = cairo_image_surface_get_stride(into);
        // A cutoff of 0.5 gives ceil(127.5) = 128. The lower limit of 1 keeps a cutoff of 0 from
        // opening pixels the sprite does not touch.
        const int threshold = std::clamp(static_cast<int>(std::ceil(cutoff * 255.0f)), 1, 255);
        // Pixels are only opened, never closed, so the result is the union of the masks.
        for (int i = 0; i < stride * height; ++i)
            if (in[i] >= threshold) out[i] = 255;
    }

    void DrawCanvas(Canvas& canvas, const View& view) {
        GameObject* go = canvas.GetGameObject();
        // Starts at the parent because DrawElement multiplies in the canvas object's own groups;
        // starting at the object would count them twice.
        const float alpha = go->Parent() ? CanvasGroup::GroupAlpha(go->Parent()) : 1.0f;
        const Transform* parent = go->GetTransform()->Parent();
        auto* parentRect = dynamic_cast<const RectTransform*>(parent);
        // A nested canvas is drawn apart from its parents, so matrix, rectangle and alpha are
        // taken from the parent here. The final true stops DrawElement from skipping the canvas as
        // one that sorts on its own.
        DrawElement(*go, WorldMatrix::Of(parent), parentRect ? parentRect->Rect() : engine::Rect{}, alpha,
                    view, true);
    }

    static float ObjectAlpha(const GameObject& go, float parentAlpha) {
        float own = 1;
        bool ignoreParents = false;
        // Several groups on one object multiply. A group alpha of 0.5 under a parent alpha of 0.8
        // gives 0.4, or 0.5 once an enabled group ignores its parents.
        for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            own *= g->Alpha();
            ignoreParents = ignoreParents || g->IgnoreParentGroups();
        }
        return ignoreParents ? own : own * parentAlpha;
    }

    void DrawElement(GameObject& go, const WorldMatrix& parentMatrix, engine::Rect parentRect, float parentAlpha,
                     const View& view, bool sortingRoot) {
        // An inactive object ends the walk for its whole subtree, so testing each object's own
        // flag is enough below the starting object.
        if (!go.ActiveSelf()) return;
        // A disabled nested canvas hides its subtree, and one that overrides sorting has its own
        // Drawable.
        if (!sortingRoot)
            if (Canvas* nested = go.GetComponent<Canvas>(); nested && (!nested->Enabled() || nested->OverrideSorting()))
                return;
        const WorldMatrix matrix = parentMatrix.Child(*go.GetTransform());
        auto* rt = dynamic_cast<RectTransform*>(go.GetTransform());
        const engine::Rect rect = rt ? rt->RectIn(parentRect) : engine::Rect{};
        const float alpha = ObjectAlpha(go, parentAlpha);
        const cairo_matrix_t m = view.Of(matrix);

        bool clipped = false;
        if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
            // Returning before cairo_save keeps the save and restore calls paired. A mask without
            // area hides the object and everything under it.
            if (!Usable(m)) return;
            cairo_save(cr);
            cairo_set_matrix(cr, &m);
            cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
            // The rectangle was already turned into device space when it was added, so resetting
            // the matrix leaves it in place. The clip narrows one set further up, covers this
            // object and its children, and lasts until the restore at the end.
            cairo_identity_matrix(cr);
            cairo_clip(cr);
            clipped = true;
        }
        // Only the object's own graphics are skipped at zero alpha. Children are still visited,
        // because a CanvasGroup that ignores its parents can make them visible again.
        if (alpha > 0)
            for (const auto& component : go.Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (!graphic || !graphic->Enabled()) continue;
                Color color = graphic->Color();
                color.a *= alpha;
                if (auto* image = dynamic_cast<Image*>(graphic))
                    DrawImage(cr, *image, rect, color, m);
                else if (auto* raw = dynamic_cast<RawImage*>(graphic))
                    DrawRawImage(cr, *raw, rect, color, m);
                else if (auto* label = dynamic_cast<Text*>(graphic))
                    DrawText(cr, *label, rect, color, m);
            }
        // Children follow their parent's graphics and so paint over them, later siblings over
        // earlier ones.
        for (const auto& child : go.Children())
            DrawElement(*child, matrix, rect, alpha, view, false);
        if (clipped) cairo_restore(cr);
    }

    cairo_t* cr;
    int width;
    int height;
    // Holds the current camera's masks only; DrawCamera refills it.
    std::vector<SpriteMask*> masks;
    cairo_surface_t* maskInside = nullptr;
    cairo_surface_t* maskOutside = nullptr;
};

// Picks either the cameras with a target texture or those drawing to the screen. Higher depths
// come later and so end up on top; equal depths keep the order of AllCameras.
std::vector<Camera*> CamerasByDepth(bool toTextures) {
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::AllCameras())
        if (static_cast<bool>(c->TargetTexture()) == toTextures) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

} // namespace

// The target must be the camera's own target texture, since the camera computes its pixel
// rectangle from that one while the surface is sized from the target given here.
void FrameRenderer::RenderCamera(Camera& camera, RenderTexture& target) {
    if (target.IsDestroyed() || !target.Create()) return;
    Canvas::ForceUpdateCanvases();
    const int w = target.Width(), h = target.Height();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // Loads what the texture already holds, so a camera that does not clear draws over it, and
    // pixels outside its viewport survive the read-back.
    TextureSurfaces::Write(target.Texels(), w, h, surface);
    cairo_t* cr = cairo_create(surface);
    {
        FrameDrawer drawer(cr, w, h);
        drawer.DrawCamera(camera, SortingCanvases());
    }
    cairo_destroy(cr);
    TextureSurfaces::Read(surface, target.MutableTexels());
    cairo_surface_destroy(surface);
}

FrameImage FrameRenderer::RenderScreen() {
    TextureSurfaces::Prune();
    Canvas::ForceUpdateCanvases();
    // Texture cameras go first so that anything on the screen showing their textures gets this
    // frame's picture.
    for (Camera* camera : CamerasByDepth(true))
        RenderCamera(*camera, *camera->TargetTexture());

    const int w = Screen::Width(), h = Screen::Height();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Parts of the screen that no camera clears or draws on stay black.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    {
        const std::vector<Canvas*> canvases = SortingCanvases();
        FrameDrawer drawer(cr, w, h);
        for (Camera* camera : CamerasByDepth(false))
            drawer.DrawCamera(*camera, canvases);
        // The overlay comes after the last camera and therefore covers them all.
        drawer.DrawOverlay(canvases);
    }
    cairo_destroy(cr);
    FrameImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    TextureSurfaces::ReadTopDown(surface, image.pixels);
    cairo_surface_destroy(surface);
    return image;
}

std::shared_ptr<Texture2D> FrameImage::ToTexture() const {
    // An empty picture still gives a 1 × 1 texture; no pixels are copied into it then.
    auto texture = std::make_shared<Texture2D>(std::max(1, width), std::max(1, height));
    std::vector<Color32> rows(pixels.size());
    // Turns the row order over: with a height of 3, texture row 0 is copied from picture row 2.
    // The pixel list must hold width × height entries.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * width), width,
                    rows.begin() + static_cast<std::ptrdiff_t>(y * width));
    if (!rows.empty()) texture->SetPixels32(rows);
    texture->Apply();
    return texture;
}

} // namespace engine
