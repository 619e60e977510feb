// Writes the placeholder art of the content pack into <content>/Sprites: from the item catalogues a
// doll figure per skin, every wardrobe item as a garment of its category in its own colour placed
// where the item data puts it on the doll, a wardrobe icon per item, and backgrounds as gradients
// labelled with their place; from the figure list (tools/placeholder_figures.json) the chapters'
// backdrops as labelled places, their side characters as dressed dolls with a name tag and their
// props as labelled shapes of the size the scene shows them; plus the interface pieces (buttons,
// panels, popups, badges, coins, stars, the multiplier bar's slots, the story's bubble and gift, the
// duel's theme tiles and emoji). sprites.json beside them holds each sprite's import settings.
// The output is committed; run `scripts/gen-art` after changing a catalogue or the figure list.
#include "engine/text/Font.h"

#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// World units of the doll: 100 pixels each, the camera's scale at 1080 × 1920.
constexpr double PixelsPerUnit = 100;
// Side in pixels of the square icons, for wardrobe items and places alike. It is a double so that
// the halving and fitting below stay in floating point.
constexpr double IconSide = 160;

// A colour with channels from 0 to 1, the range cairo takes. There is no alpha here; transparency
// is a separate argument of Source.
struct Rgb {
    double r, g, b;
    // The clamp keeps a factor above 1 from pushing a channel out of range. Callers here pass
    // factors below 1 to get a darker shade for outlines, text and shadows.
    Rgb Scaled(double f) const {
        return {std::clamp(r * f, 0.0, 1.0), std::clamp(g * f, 0.0, 1.0), std::clamp(b * f, 0.0, 1.0)};
    }
    // A straight blend: t = 0 gives this colour, t = 1 gives o. Mixing 0.4 with white at 0.35
    // gives 0.4 + 0.6 × 0.35 = 0.61. Nothing is clamped, so t has to stay between 0 and 1.
    Rgb Mixed(Rgb o, double t) const { return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t}; }
};

// 32-bit FNV-1a. Colours and shape variants all derive from it, so it has to give the same value
// on every machine and in every run, which std::hash does not promise. Changing it would redraw
// nearly all the committed art.
uint32_t Hash(const std::string& text) {
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned char gives non-ASCII names the same hash whether or not plain char
    // is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Takes the hue in degrees from 0 up, saturation and value from 0 to 1. For (200, 0.55, 0.95) the
// hue becomes 3.33, c is 0.5225, x about 0.348 and m 0.4275; sector 3 then gives roughly (0.43,
// 0.78, 0.95), a light blue.
Rgb FromHsv(double h, double s, double v) {
    h = std::fmod(h, 360.0) / 60.0;
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1)), m = v - c;
    // The sector of the colour wheel, 60 degrees each, which decides the channel that gets the
    // full chroma c and the one that gets the partial x. Adding m afterwards lifts all three to
    // the wanted value.
    const int i = static_cast<int>(h);
    const Rgb table[6] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    // After fmod a hue from 0 up always lands in 0 to 5. The clamp keeps the index inside the
    // table for a negative hue, because fmod keeps the sign.
    const Rgb t = table[std::clamp(i, 0, 5)];
    return {t.r + m, t.g + m, t.b + m};
}

// Every item its own colour: a hue from its id, kept bright and friendly.
Rgb ItemColour(const std::string& id) {
    // Saturation and value read other bits of the hash than the hue's remainder, so items with
    // close hues can still differ. Saturation falls between 0.45 and 0.74 and value between 0.82
    // and 0.96; dividing by 100.0 last is what keeps the fractions.
    const uint32_t h = Hash(id);
    return FromHsv(h % 360, 0.45 + (h >> 9) % 30 / 100.0, 0.82 + (h >> 17) % 15 / 100.0);
}

// Picks from a short list by hash instead of computing a hue. The same id always gets the same
// entry, so the front and back layers of one hairstyle match.
Rgb HairColour(const std::string& id) {
    static const Rgb colours[] = {{0.36, 0.22, 0.13}, {0.93, 0.78, 0.42}, {0.12, 0.1, 0.1},
                                  {0.72, 0.3, 0.16},  {0.95, 0.55, 0.72}, {0.55, 0.42, 0.85}};
    return colours[Hash(id) % std::size(colours)];
}

Rgb SkinTone(const std::string& id) {
    static const Rgb tones[] = {{0.98, 0.84, 0.74}, {0.85, 0.64, 0.48}, {0.55, 0.36, 0.24}};
    // The last character counts as a digit: an id ending in 1 takes the second tone. A character
    // below '0' gives a negative number that turns into a huge size_t, so it fails the range test
    // below just as a letter does, and the hash decides instead. An empty id takes the first tone.
    const size_t index = id.empty() ? 0 : static_cast<size_t>(id.back() - '0');
    return tones[index < std::size(tones) ? index : Hash(id) % std::size(tones)];
}

// Sets the paint for the next fill or stroke and leaves it set. Code that draws again without
// calling this reuses the last colour.
void Source(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Fills the current path with the colour and outlines it a shade darker, so shapes read on any
// background.
void FillOutlined(cairo_t* cr, Rgb c, double outline = 0.035) {
    // Works on whatever path is current and uses it up. The outline width is in the units of the
    // canvas: the default suits doll units, where 0.035 is 3.5 pixels in a full-size sprite, while
    // the interface pieces, drawn in pixels, pass their own.
    Source(cr, c);
    // The plain cairo_fill would clear the path and leave nothing for the stroke below. The stroke
    // is centred on the edge, so half of the outline lies outside the shape and needs room on the
    // canvas.
    cairo_fill_preserve(cr);
    Source(cr, c.Scaled(0.62));
    cairo_set_line_width(cr, outline);
    // Round joins stop the sharp corners of the polygons from growing long mitred spikes. The
    // width and join stay set in the context afterwards.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Adds an ellipse to the path without painting it, so several can be filled together. It is a unit
// circle under a scaled transform; neither radius may be zero, since cairo rejects a scale that
// cannot be inverted.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, cairo_arc would draw a straight line from the current point to the
    // start of the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The points are already fixed in device space, so the ellipse keeps its shape, while a later
    // stroke is drawn with the unscaled transform and comes out evenly thick.
    cairo_restore(cr);
}

// Appends a closed path covering x to x + w and y to y + h; the arcs are joined by the straight
// lines that cairo_arc adds by itself. It is symmetric, so it works with y up as well as y down.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius larger than half a side would make the arcs cross. Limiting it also means that
    // passing half the height gives a pill: a 230 × 90 box with radius 45 has fully round ends.
    r = std::min({r, w / 2, h / 2});
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

// Appends one closed outline and leaves the painting to the caller. Mirrored shapes come from
// multiplying each x by a side of -1 or 1.
void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (auto [x, y] : points) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// A limb: a thick rounded stroke with an outline.
void Limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The first stroke is darker and 0.07 wider, the second lies on top in the plain colour, which
    // leaves a rim of 0.035 on each side, the same as the default of FillOutlined. The round cap
    // set above stays in the context for later strokes.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        Source(cr, pass == 0 ? c.Scaled(0.62) : c);
        cairo_set_line_width(cr, pass == 0 ? width + 0.07 : width);
        cairo_stroke(cr);
    }
}

// Text centred on a point, in the drawing's units, bold DejaVu Sans.
void CentredText(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb c, bool flipY) {
    cairo_font_face_t* face = engine::text::Font::Get(engine::text::FontStyle::Bold).CairoFace();
    // With no font face the label is silently left out and the picture is still written.
    if (!face) return;
    cairo_save(cr);
    cairo_set_font_face(cr, face);
    cairo_translate(cr, x, y);
    // On a canvas with y up the glyphs would come out upside down; this turns them back around the
    // point they are centred on.
    if (flipY) cairo_scale(cr, 1, -1);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the ink and not the advance width. The bearings are the offsets from the pen to the
    // ink's top left: with width 40 and x_bearing 2 the pen starts at -22 and the ink spans -20 to
    // 20.
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    Source(cr, {1, 1, 1});
    // The white stroke goes down first and the fill then hides its inner half, leaving a halo of
    // 6% of the text size that keeps labels readable on any colour. cairo_stroke_preserve keeps
    // the glyph path for that fill.
    cairo_set_line_width(cr, size * 0.12);
    cairo_stroke_preserve(cr);
    Source(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- the doll, in doll units: y up, the body's centre at the origin ---------------------------

constexpr double HeadY = 3.05;

// Painted from back to front: legs, feet, arms, hands, neck, torso, head, each covering the joint
// of the one before. The garments below repeat these coordinates by hand, so moving a part here
// means moving the clothes that sit on it.
void DrawDoll(cairo_t* cr, Rgb skin) {
    Limb(cr, -0.38, -0.5, -0.37, -3.45, 0.34, skin);
    Limb(cr, 0.38, -0.5, 0.37, -3.45, 0.34, skin);
    Ellipse(cr, -0.43, -3.6, 0.24, 0.12);
    FillOutlined(cr, skin);
    Ellipse(cr, 0.43, -3.6, 0.24, 0.12);
    FillOutlined(cr, skin);
    Limb(cr, -0.74, 1.9, -1.06, -0.32, 0.25, skin);
    Limb(cr, 0.74, 1.9, 1.06, -0.32, 0.25, skin);
    Ellipse(cr, -1.07, -0.4, 0.15, 0.17);
    FillOutlined(cr, skin);
    Ellipse(cr, 1.07, -0.4, 0.15, 0.17);
    FillOutlined(cr, skin);
    // The neck runs from 1.9 to 2.4, longer than what shows: the torso covers its lower end and
    // the head, whose chin is at 2.2, its upper end.
    cairo_rectangle(cr, -0.19, 1.9, 0.38, 0.5);
    FillOutlined(cr, skin);
    // The torso, in a plain vest and shorts so that an undressed doll is still a doll.
    cairo_move_to(cr, -0.78, 1.95);
    cairo_curve_to(cr, -0.3, 2.15, 0.3, 2.15, 0.78, 1.95);
    // The sides narrow from the shoulders at 0.78 to a waist of 0.52 at y 0.3 and widen to 0.72 at
    // the hips; the left side repeats the numbers with the sign changed.
    cairo_curve_to(cr, 0.62, 1.2, 0.5, 0.6, 0.52, 0.3);
    cairo_curve_to(cr, 0.62, -0.1, 0.74, -0.3, 0.72, -0.55);
    cairo_line_to(cr, -0.72, -0.55);
    cairo_curve_to(cr, -0.74, -0.3, -0.62, -0.1, -0.52, 0.3);
    cairo_curve_to(cr, -0.5, 0.6, -0.62, 1.2, -0.78, 1.95);
    cairo_close_path(cr);
    FillOutlined(cr, skin);
    // Nearly white, so that it looks like underwear next to any of the skin tones. It is painted
    // over the torso and is part of the skin sprite.
    const Rgb vest{0.93, 0.92, 0.97};
    cairo_move_to(cr, -0.6, 1.75);
    cairo_curve_to(cr, -0.2, 1.55, 0.2, 1.55, 0.6, 1.75);
    cairo_curve_to(cr, 0.52, 1.1, 0.48, 0.6, 0.5, 0.3);
    cairo_line_to(cr, -0.5, 0.3);
    cairo_curve_to(cr, -0.48, 0.6, -0.52, 1.1, -0.6, 1.75);
    cairo_close_path(cr);
    FillOutlined(cr, vest, 0.025);
    Polygon(
        cr,
        {{-0.56, 0.1}, {0.56, 0.1}, {0.74, -0.62}, {0.05, -0.7}, {0, -0.5}, {-0.05, -0.7}, {-0.74, -0.62}});
    FillOutlined(cr, vest, 0.025);
    // Head and face.
    Ellipse(cr, 0, HeadY, 0.72, 0.85);
    FillOutlined(cr, skin);
    Ellipse(cr, -0.72, 2.95, 0.1, 0.16);
    FillOutlined(cr, skin);
    Ellipse(cr, 0.72, 2.95, 0.1, 0.16);
    FillOutlined(cr, skin);
    // One pass for each half of the face; all x values are multiplied by side except the
    // highlight's shift.
    for (double side : {-1.0, 1.0}) {
        Ellipse(cr, side * 0.27, 3.02, 0.11, 0.14);
        Source(cr, {0.18, 0.12, 0.16});
        cairo_fill(cr);
        // The highlight is moved by +0.04 in both eyes instead of being mirrored, so the light
        // seems to come from one side.
        Ellipse(cr, side * 0.27 + 0.04, 3.07, 0.035, 0.04);
        Source(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_move_to(cr, side * 0.15, 3.27);
        cairo_curve_to(cr, side * 0.22, 3.33, side * 0.33, 3.33, side * 0.4, 3.27);
        Source(cr, skin.Scaled(0.45));
        cairo_set_line_width(cr, 0.035);
        cairo_stroke(cr);
        Ellipse(cr, side * 0.42, 2.78, 0.12, 0.06);
        // Mostly transparent, so the blush tints the skin tone underneath instead of replacing it.
        Source(cr, {0.95, 0.5, 0.55}, 0.35);
        cairo_fill(cr);
    }
    cairo_move_to(cr, -0.14, 2.62);
    // y points up here, so control points below the ends make the line sag into a smile.
    cairo_curve_to(cr, -0.05, 2.52, 0.05, 2.52, 0.14, 2.62);
    Source(cr, {0.75, 0.3, 0.35});
    cairo_set_line_width(cr, 0.04);
    cairo_stroke(cr);
}

// ---- garments, each in doll units around where the doll wears it -----------------------------

using Draw = std::function<void(cairo_t*, Rgb, uint32_t variant)>;

// The shared shape of upper garments. The hem is the y of the lower edge, and v picks details
// through separate remainders: v % 2 the neckline, v % 3 the decoration. The sleeves are painted
// first and the body then covers their inner edges.
void Top(cairo_t* cr, Rgb c, uint32_t v, double hem, bool longSleeves) {
    // Sleeves hug the arm, so that a jacket over the top covers them.
    for (double s : {-1.0, 1.0}) {
        if (longSleeves)
            Polygon(cr,
                    {{s * 0.62, 2.0}, {s * 0.86, 1.88}, {s * 1.2, -0.2}, {s * 0.93, -0.24}, {s * 0.6, 1.3}});
        else
            Polygon(cr,
                    {{s * 0.62, 2.0}, {s * 0.86, 1.88}, {s * 1.0, 1.2}, {s * 0.68, 1.16}, {s * 0.6, 1.3}});
        FillOutlined(cr, c);
    }
    // The body is one closed path that starts at the left shoulder, crosses the neckline to the
    // right, goes down that side, along the hem and back up.
    cairo_move_to(cr, -0.8, 1.98);
    cairo_line_to(cr, -0.25, 2.1);
    if (v % 2)
        cairo_line_to(cr, 0, 1.7);
    else
        cairo_curve_to(cr, -0.15, 1.9, 0.15, 1.9, 0.25, 2.1);
    // This finishes the V neck, whose first half stopped at (0, 1.7). After the round neck the pen
    // is already at this point and the line has no length.
    cairo_line_to(cr, 0.25, 2.1);
    cairo_line_to(cr, 0.8, 1.98);
    cairo_curve_to(cr, 0.62, 1.2, 0.54, 0.7, 0.6, hem);
    cairo_line_to(cr, -0.6, hem);
    cairo_curve_to(cr, -0.54, 0.7, -0.62, 1.2, -0.8, 1.98);
    cairo_close_path(cr);
    FillOutlined(cr, c);
    // A stripe or a pocket, so that tops of one colour still differ.
    if (v % 3 == 0) {
        // Remainder 0 gives a stripe across the chest and 1 a round patch; remainder 2 falls
        // through both branches and stays plain. The stripe ends just inside the side seams and is
        // filled without an outline.
        cairo_rectangle(cr, -0.58, 0.9, 1.16, 0.14);
        Source(cr, c.Mixed({1, 1, 1}, 0.6));
        cairo_fill(cr);
    } else if (v % 3 == 1) {
        Ellipse(cr, 0, 1.2, 0.16, 0.16);
        Source(cr, c.Mixed({1, 1, 1}, 0.55));
        cairo_fill(cr);
    }
}

void DrawShirt(cairo_t* cr, Rgb c, uint32_t v) {
    // The hem at 0.2 comes down over most of the waistband that DrawPants puts between 0.18 and
    // 0.31. One variant in four has long sleeves, and since v % 4 == 3 implies an odd v, those
    // always have the V neck.
    Top(cr, c, v, 0.2, v % 4 == 3);
}

void DrawJacket(cairo_t* cr, Rgb c, uint32_t v) {
    for (double s : {-1.0, 1.0}) {
        // Slightly wider and longer than the long sleeve in Top, 1.23 against 1.2 at the outer
        // cuff, so a shirt sleeve does not stick out from under the jacket.
        Polygon(cr, {{s * 0.64, 2.02}, {s * 0.9, 1.9}, {s * 1.23, -0.22}, {s * 0.92, -0.26}, {s * 0.6, 1.3}});
        FillOutlined(cr, c);
        // Each front panel stops 0.1 short of the middle, which leaves a gap of 0.2 where the
        // garment underneath shows.
        Polygon(cr, {{s * 0.1, 2.05},
                     {s * 0.84, 2.0},
                     {s * 0.66, 0.9},
                     {s * 0.7, -0.12},
                     {s * 0.12, -0.12},
                     {s * 0.1, 1.4}});
        FillOutlined(cr, c);
        // The lapel repeats the panel's inner corner points in a darker shade and is painted over
        // it.
        Polygon(cr, {{s * 0.1, 2.05}, {s * 0.36, 2.05}, {s * 0.3, 1.55}, {s * 0.1, 1.4}});
        FillOutlined(cr, c.Scaled(0.8));
        // The button sits at y 0.6 for an even variant and at 0.4 for an odd one, the only part of
        // the jacket that varies besides its colour.
        Ellipse(cr, s * 0.22, 0.6 - (v % 2) * 0.2, 0.05, 0.05);
        Source(cr, c.Scaled(0.5));
        cairo_fill(cr);
    }
}

// Both legs in one outline. The crotch is fixed at y -0.75, so bottom has to lie below that or the
// legs would turn inside out; top is the waist.
void Trousers(cairo_t* cr, Rgb c, double top, double bottom) {
    cairo_move_to(cr, -0.56, top);
    cairo_line_to(cr, 0.56, top);
    cairo_curve_to(cr, 0.7, -0.2, 0.76, -0.5, 0.62, bottom);
    cairo_line_to(cr, 0.14, bottom);
    cairo_line_to(cr, 0, -0.75);
    cairo_line_to(cr, -0.14, bottom);
    cairo_line_to(cr, -0.62, bottom);
    cairo_curve_to(cr, -0.76, -0.5, -0.7, -0.2, -0.56, top);
    cairo_close_path(cr);
    FillOutlined(cr, c);
}

void DrawPants(cairo_t* cr, Rgb c, uint32_t v) {
    // Three cuts by remainder: 2 is a skirt, 1 ends above the knee at -1.6 and 0 reaches the ankle
    // at -3.3.
    if (v % 3 == 2) {
        // A skirt.
        Polygon(cr, {{-0.56, 0.3}, {0.56, 0.3}, {1.0, -1.5}, {-1.0, -1.5}});
        FillOutlined(cr, c);
    } else {
        Trousers(cr, c, 0.3, v % 3 == 1 ? -1.6 : -3.3);
    }
    // The waistband comes last, over either cut, and hides the top edge.
    cairo_rectangle(cr, -0.57, 0.18, 1.14, 0.13);
    FillOutlined(cr, c.Scaled(0.8), 0.02);
}

void DrawJumpSuit(cairo_t* cr, Rgb c, uint32_t v) {
    // The trousers reach up to 0.4 while the bib starts at 0.3, so the two overlap and no gap
    // opens at the waist.
    Trousers(cr, c, 0.4, v % 2 ? -1.7 : -3.3);
    cairo_move_to(cr, -0.55, 1.55);
    cairo_line_to(cr, 0.55, 1.55);
    cairo_line_to(cr, 0.56, 0.3);
    cairo_line_to(cr, -0.56, 0.3);
    cairo_close_path(cr);
    FillOutlined(cr, c);
    for (double s : {-1.0, 1.0}) {
        // The straps start at 1.5, a little below the bib's upper edge at 1.55, and run outwards
        // to the shoulders.
        Polygon(cr, {{s * 0.3, 1.5}, {s * 0.5, 1.5}, {s * 0.62, 2.0}, {s * 0.45, 2.02}});
        FillOutlined(cr, c);
    }
    cairo_rectangle(cr, -0.22, 0.7, 0.44, 0.35);
    FillOutlined(cr, c.Mixed({1, 1, 1}, 0.35), 0.02);
}

void DrawSocks(cairo_t* cr, Rgb c, uint32_t v) {
    // Long socks end at -2.7, short ones at -3.1. The cuff below is placed relative to this, so it
    // follows the length.
    const double top = v % 2 ? -2.7 : -3.1;
    for (double s : {-1.0, 1.0}) {
        Polygon(cr, {{s * 0.2, top},
                     {s * 0.56, top},
                     {s * 0.56, -3.55},
                     {s * 0.69, -3.6},
                     {s * 0.65, -3.72},
                     {s * 0.18, -3.72}});
        FillOutlined(cr, c);
        // cairo_rectangle wants the left edge, so multiplying by the side is not enough: the right
        // cuff spans 0.2 to 0.56 and the left one -0.56 to -0.2.
        cairo_rectangle(cr, s > 0 ? 0.2 : -0.56, top - 0.12, 0.36, 0.1);
        Source(cr, c.Mixed({1, 1, 1}, 0.6));
        cairo_fill(cr);
    }
}

// The foot's outline is mirrored by the side; the sole and heel below are rectangles and therefore
// need a left edge of their own for each foot.
void DrawShoes(cairo_t* cr, Rgb c, uint32_t v) {
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 0.18, -3.5);
        cairo_curve_to(cr, s * 0.35, -3.42, s * 0.55, -3.45, s * 0.72, -3.6);
        cairo_line_to(cr, s * 0.72, -3.78);
        cairo_line_to(cr, s * 0.16, -3.78);
        cairo_close_path(cr);
        FillOutlined(cr, c);
        cairo_rectangle(cr, s > 0 ? 0.16 : -0.72, -3.82, 0.56, 0.07);
        Source(cr, c.Scaled(0.45));
        cairo_fill(cr);
        // Odd variants get a small heel at the inner end of the sole, in the same dark shade.
        if (v % 2) {
            cairo_rectangle(cr, s > 0 ? 0.16 : -0.3, -3.82, 0.14, 0.1);
            Source(cr, c.Scaled(0.45));
            cairo_fill(cr);
        }
    }
}

void DrawGloves(cairo_t* cr, Rgb c, uint32_t) {
    for (double s : {-1.0, 1.0}) {
        // The centre is that of the doll's hand, give or take 0.02, and the radii are 0.03 larger,
        // so the glove covers the hand with its outline.
        Ellipse(cr, s * 1.07, -0.42, 0.18, 0.2);
        FillOutlined(cr, c);
        Polygon(cr, {{s * 0.93, -0.1}, {s * 1.22, -0.08}, {s * 1.2, -0.28}, {s * 0.94, -0.3}});
        FillOutlined(cr, c.Scaled(0.85));
    }
}

void DrawBag(cairo_t* cr, Rgb c, uint32_t v) {
    // With y up, angles from 0 to π run over the top, so this is the raised handle. It is stroked
    // before the bag, which then hides where the handle ends. The bag hangs at positive x, beside
    // that hand.
    cairo_arc(cr, 1.2, -0.2, 0.2, 0, std::numbers::pi);
    Source(cr, c.Scaled(0.6));
    cairo_set_line_width(cr, 0.06);
    cairo_stroke(cr);
    if (v % 2)
        RoundRect(cr, 0.85, -0.6, 0.7, 0.42, 0.12);
    else
        Polygon(cr, {{0.95, -0.2}, {1.45, -0.2}, {1.6, -0.6}, {0.8, -0.6}});
    FillOutlined(cr, c);
    RoundRect(cr, 1.12, -0.33, 0.16, 0.08, 0.03);
    // The clasp has a fixed gold colour whatever the colour of the bag.
    Source(cr, {0.95, 0.82, 0.35});
    cairo_fill(cr);
}

void DrawScarf(cairo_t* cr, Rgb c, uint32_t) {
    cairo_move_to(cr, -0.45, 2.3);
    cairo_curve_to(cr, -0.2, 2.15, 0.2, 2.15, 0.45, 2.3);
    cairo_line_to(cr, 0.5, 2.05);
    cairo_curve_to(cr, 0.2, 1.9, -0.2, 1.9, -0.5, 2.05);
    cairo_close_path(cr);
    FillOutlined(cr, c);
    // One hanging end, placed to one side of the neck, overlaps the band painted before it.
    Polygon(cr, {{0.15, 2.0}, {0.42, 2.0}, {0.48, 1.65}, {0.2, 1.65}});
    FillOutlined(cr, c);
    // Three fringe threads, 0.03 wide and 0.09 apart, so their left edges are at 0.21, 0.30 and
    // 0.39, below the hanging end that spans 0.2 to 0.48.
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 0.21 + i * 0.09, 1.6, 0.03, 0.06);
        Source(cr, c.Scaled(0.7));
        cairo_fill(cr);
    }
}

void DrawNecklace(cairo_t* cr, Rgb c, uint32_t v) {
    cairo_move_to(cr, -0.22, 2.4);
    cairo_curve_to(cr, -0.2, 2.05, 0.2, 2.05, 0.22, 2.4);
    // The chain is gold for all necklaces; the item's colour appears in the pendant alone, round
    // or diamond-shaped by the variant.
    Source(cr, {0.9, 0.78, 0.35});
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);
    if (v % 2)
        Ellipse(cr, 0, 2.0, 0.08, 0.08);
    else
        Polygon(cr, {{0, 2.1}, {0.09, 1.98}, {0, 1.86}, {-0.09, 1.98}});
    FillOutlined(cr, c, 0.02);
}

void DrawEarrings(cairo_t* cr, Rgb c, uint32_t v) {
    for (double s : {-1.0, 1.0}) {
        // A short gold hook starts inside the lower part of the ear, and the stone hangs from it:
        // a drop for odd variants, a diamond for even ones.
        cairo_move_to(cr, s * 0.74, 2.85);
        cairo_line_to(cr, s * 0.74, 2.74);
        Source(cr, {0.9, 0.78, 0.35});
        cairo_set_line_width(cr, 0.02);
        cairo_stroke(cr);
        if (v % 2)
            Ellipse(cr, s * 0.74, 2.68, 0.05, 0.07);
        else
            Polygon(cr, {{s * 0.74, 2.75}, {s * 0.8, 2.64}, {s * 0.74, 2.56}, {s * 0.68, 2.64}});
        FillOutlined(cr, c, 0.015);
    }
}

void DrawGlasses(cairo_t* cr, Rgb c, uint32_t v) {
    for (double s : {-1.0, 1.0}) {
        if (v % 2)
            Ellipse(cr, s * 0.29, 3.02, 0.19, 0.16);
        else
            RoundRect(cr, s * 0.29 - 0.2, 2.88, 0.4, 0.28, 0.06);
        // The pale lens is 35% opaque so that the eyes stay visible through it; the frame is then
        // stroked along the same path.
        Source(cr, c.Mixed({1, 1, 1}, 0.7), 0.35);
        cairo_fill_preserve(cr);
        Source(cr, c.Scaled(0.8));
        cairo_set_line_width(cr, 0.045);
        cairo_stroke(cr);
    }
    // The bridge sets no colour or width of its own: it is stroked with what the second lens left
    // behind, so it has to come straight after the loop.
    cairo_move_to(cr, -0.1, 3.06);
    cairo_curve_to(cr, -0.05, 3.1, 0.05, 3.1, 0.1, 3.06);
    cairo_stroke(cr);
}

void DrawHairClip(cairo_t* cr, Rgb c, uint32_t) {
    // Two triangles share the point (0.5, 3.9) and form a bow; the knot is drawn last to cover
    // where they meet.
    Polygon(cr, {{0.5, 3.9}, {0.3, 4.02}, {0.3, 3.78}});
    FillOutlined(cr, c, 0.02);
    Polygon(cr, {{0.5, 3.9}, {0.7, 4.02}, {0.7, 3.78}});
    FillOutlined(cr, c, 0.02);
    Ellipse(cr, 0.5, 3.9, 0.05, 0.05);
    FillOutlined(cr, c.Scaled(0.8), 0.02);
}

void DrawHat(cairo_t* cr, Rgb c, uint32_t v) {
    if (v % 3 == 1) {
        // A beanie.
        cairo_move_to(cr, -0.8, 3.65);
        cairo_curve_to(cr, -0.8, 4.6, 0.8, 4.6, 0.8, 3.65);
        cairo_close_path(cr);
        FillOutlined(cr, c);
        Ellipse(cr, 0, 4.45, 0.14, 0.14);
        FillOutlined(cr, c.Mixed({1, 1, 1}, 0.5));
        return;
    }
    // Remainder 0 gives a tall crown and 2 a low one, both standing on the same base.
    RoundRect(cr, -0.55, 3.75, 1.1, v % 3 == 0 ? 0.75 : 0.45, 0.15);
    FillOutlined(cr, c);
    cairo_rectangle(cr, -0.55, 3.78, 1.1, 0.12);
    Source(cr, c.Mixed({1, 1, 1}, 0.5));
    cairo_fill(cr);
    // The brim is painted after the crown and hides its lower edge. At 1.2 it is the widest part
    // of the hat, and the sprite's half width of 1.3 in Garments leaves room for the outline.
    Ellipse(cr, 0, 3.72, 1.2, 0.14);
    FillOutlined(cr, c.Scaled(0.9));
}

void DrawHairFront(cairo_t* cr, Rgb c, uint32_t v) {
    // One outline: up from the left temple over the crown to the right temple, then back along the
    // inside through the fringe. The face stays uncovered below it.
    cairo_move_to(cr, -0.8, 2.7);
    cairo_curve_to(cr, -0.95, 3.6, -0.55, 4.05, 0, 4.05);
    cairo_curve_to(cr, 0.55, 4.05, 0.95, 3.6, 0.8, 2.7);
    cairo_line_to(cr, 0.66, 2.7);
    cairo_curve_to(cr, 0.66, 3.1, 0.6, 3.3, 0.45, 3.4);
    // A fringe: straight, swept or parted.
    if (v % 3 == 0) {
        cairo_line_to(cr, 0.25, 3.32);
        cairo_line_to(cr, 0.1, 3.42);
        cairo_line_to(cr, -0.1, 3.32);
        cairo_line_to(cr, -0.28, 3.42);
    } else if (v % 3 == 1) {
        cairo_curve_to(cr, 0.1, 3.3, -0.2, 3.4, -0.45, 3.62);
    } else {
        cairo_curve_to(cr, 0.2, 3.55, 0.05, 3.75, 0, 3.85);
        cairo_curve_to(cr, -0.05, 3.75, -0.2, 3.55, -0.45, 3.4);
    }
    // Whatever fringe was drawn, this curve starts where it stopped and leads to the left temple,
    // so a new fringe has to end near x = -0.45 or -0.28 as the present ones do, or the hairline
    // will kink.
    cairo_curve_to(cr, -0.6, 3.3, -0.66, 3.1, -0.66, 2.7);
    cairo_close_path(cr);
    FillOutlined(cr, c);
}

void DrawHairBack(cairo_t* cr, Rgb c, uint32_t v) {
    // Odd variants have long hair down to 1.4, even ones stop at 2.2, near the chin.
    const double end = v % 2 ? 1.4 : 2.2;
    cairo_move_to(cr, -0.85, 3.1);
    cairo_curve_to(cr, -0.95, 4.2, 0.95, 4.2, 0.85, 3.1);
    cairo_curve_to(cr, 0.95, 2.4, 1.0, end + 0.3, 0.85, end);
    cairo_line_to(cr, -0.85, end);
    cairo_curve_to(cr, -1.0, end + 0.3, -0.95, 2.4, -0.85, 3.1);
    cairo_close_path(cr);
    // Darker than the front layer, for depth. The shape is filled right across the head, so it has
    // to lie behind the doll to leave the face visible.
    FillOutlined(cr, c.Scaled(0.88));
}

void DrawLens(cairo_t* cr, Rgb c, uint32_t) {
    for (double s : {-1.0, 1.0}) {
        // Centred on the doll's eye but smaller, 0.08 × 0.1 against 0.11 × 0.14, so the dark eye
        // remains as a ring around the colour.
        Ellipse(cr, s * 0.27, 3.02, 0.08, 0.1);
        Source(cr, c);
        cairo_fill(cr);
        // The lens covers most of the doll's own highlight, so a smaller one is painted again on
        // top.
        Ellipse(cr, s * 0.27 + 0.035, 3.06, 0.025, 0.03);
        Source(cr, {1, 1, 1});
        cairo_fill(cr);
    }
}

// Upper and lower lip are two curves between the same corners. The corners at ±0.16 lie outside
// the ends of the doll's smile, which the filled shape is meant to replace.
void DrawMouth(cairo_t* cr, Rgb c, uint32_t) {
    cairo_move_to(cr, -0.16, 2.62);
    cairo_curve_to(cr, -0.06, 2.7, 0.06, 2.7, 0.16, 2.62);
    cairo_curve_to(cr, 0.06, 2.5, -0.06, 2.5, -0.16, 2.62);
    cairo_close_path(cr);
    FillOutlined(cr, c, 0.015);
}

void DrawEyeShadow(cairo_t* cr, Rgb c, uint32_t) {
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, s * 0.13, 3.1);
        // The outer curve goes over the eye and the second comes back lower, so the fill is a thin
        // crescent with pointed ends.
        cairo_curve_to(cr, s * 0.2, 3.22, s * 0.36, 3.22, s * 0.42, 3.1);
        cairo_curve_to(cr, s * 0.36, 3.16, s * 0.2, 3.16, s * 0.13, 3.1);
        Source(cr, c, 0.8);
        cairo_fill(cr);
    }
}

void DrawFacePaint(cairo_t* cr, Rgb c, uint32_t) {
    for (double s : {-1.0, 1.0}) {
        // The centre of the cheek, where the doll has its blush. The two curves below start and
        // end at the lower tip and draw one lobe each, which makes a small heart.
        const double x = s * 0.42, y = 2.8;
        cairo_move_to(cr, x, y - 0.08);
        cairo_curve_to(cr, x - 0.14, y, x - 0.06, y + 0.1, x, y + 0.03);
        cairo_curve_to(cr, x + 0.06, y + 0.1, x + 0.14, y, x, y - 0.08);
        Source(cr, c);
        cairo_fill(cr);
    }
}

// How one slot is drawn and how large its sprite is. Anything the draw function puts outside the
// box is cut off at the edge of the surface, so a bigger shape needs bigger half sizes.
struct Garment {
    Draw draw;
    // Half the width and height of the sprite around the item's position, in doll units.
    double halfWidth, halfHeight;
    // Chooses HairColour over ItemColour in WriteGarment. Entries that leave it out stay false.
    bool hairColoured = false;
};

const std::map<std::string, Garment>& Garments() {
    static const std::map<std::string, Garment> garments = {
        {"Hair", {DrawHairFront, 1.05, 1.0, true}},
        {"Shirt", {DrawShirt, 1.3, 1.45}},
        {"Pants", {DrawPants, 1.1, 2.0}},
        {"Jacket", {DrawJacket, 1.35, 1.45}},
        {"JumpSuit", {DrawJumpSuit, 1.0, 3.6}},
        {"Socks", {DrawSocks, 0.8, 0.65}},
        {"Shoes", {DrawShoes, 0.85, 0.3}},
        {"Gloves", {DrawGloves, 1.35, 0.4}},
        {"Bag", {DrawBag, 0.5, 0.65}},
        {"Scarf", {DrawScarf, 0.6, 0.5}},
        {"Necklace", {DrawNecklace, 0.3, 0.4}},
        {"Earrings", {DrawEarrings, 0.9, 0.3}},
        {"Glasses", {DrawGlasses, 0.55, 0.2}},
        {"HairClip", {DrawHairClip, 0.25, 0.16}},
        {"Hat", {DrawHat, 1.3, 0.75}},
        {"Lens", {DrawLens, 0.4, 0.15}},
        {"Mouth", {DrawMouth, 0.25, 0.15}},
        {"EyeShadow", {DrawEyeShadow, 0.5, 0.15}},
        {"FacePaint", {DrawFacePaint, 0.6, 0.2}},
    };
    // A reference to one shared table, built on the first call. Callers compare find and end from
    // separate calls, which would be invalid if each call returned a copy.
    return garments;
}

// A rectangle in doll space with y up, so y1 is the top edge. x1 must be greater than x0 and y1
// greater than y0.
struct Box {
    double x0, y0, x1, y1;
    double Width() const { return x1 - x0; }
    double Height() const { return y1 - y0; }
};

// A surface over a box of doll space, drawn in doll units with y up.
cairo_surface_t* Canvas(const Box& box, double ppu, cairo_t*& cr) {
    // Rounded to whole pixels: the skin's 4 × 9.2 box becomes 400 × 920. The lower limit of 1
    // below keeps the surface from having no pixels.
    const int w = static_cast<int>(std::lround(box.Width() * ppu));
    const int h = static_cast<int>(std::lround(box.Height() * ppu));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
    cr = cairo_create(s);
    // The negative factor turns y up. Cairo applies the later call first, so a point is moved by
    // the box's corner and then scaled: in the skin's box the head centre (0, 3.05) becomes (2,
    // -1.55) and lands on pixel (200, 155).
    cairo_scale(cr, ppu, -ppu);
    cairo_translate(cr, -box.x0, -box.y1);
    // The surface is returned and the context comes back through cr; the caller has to destroy
    // both. A new ARGB32 surface is transparent, so what is not painted stays see-through.
    return s;
}

// Collects the import settings while the pictures are written one by one. Finish has to be called
// once at the end, since there is no destructor that writes the settings.
class ArtWriter {
public:
    // The parameter hides the member and has been moved from by the time the body runs, hence
    // this->folder. Missing parent folders are created as well.
    explicit ArtWriter(fs::path folder) : folder(std::move(folder)) { fs::create_directories(this->folder); }

    // The surface still belongs to the caller. A name used twice overwrites the earlier picture,
    // and each call adds to the count.
    void Write(const std::string& name, cairo_surface_t* surface, Json settings = Json::object()) {
        const fs::path path = folder / (name + ".png");
        if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + path.string());
        // Sprites with no settings get no entry. The ordered JSON type keeps entries in the order
        // they were written, so the file stays stable as long as the drawing order does.
        if (!settings.empty()) manifest[name] = std::move(settings);
        ++written;
    }

    // Called after the last sprite; a run that fails earlier never gets here and leaves the
    // previous sprites.json as it was.
    void Finish() {
        std::ofstream out(folder / "sprites.json");
        out << manifest.dump(2) << "\n";
        std::cout << "wrote " << written << " sprites to " << folder.string() << "\n";
    }

private:
    fs::path folder;
    // Starts as an object so that a run with no settings would still write {} and not null.
    Json manifest = Json::object();
    int written = 0;
};

void WriteInBox(ArtWriter& out, const std::string& name, const Box& box,
                const std::function<void(cairo_t*)>& draw) {
    // Draws at full size, 100 pixels a unit, and adds no settings. The callback draws in doll
    // coordinates, and only the part inside the box reaches the picture.
    cairo_t* cr = nullptr;
    cairo_surface_t* s = Canvas(box, PixelsPerUnit, cr);
    draw(cr);
    cairo_destroy(cr);
    out.Write(name, s);
    cairo_surface_destroy(s);
}

// A wardrobe icon: a rounded tile with the item drawn to fit inside it.
void WriteIcon(ArtWriter& out, const std::string& name, Rgb tile, const Box& content,
               const std::function<void(cairo_t*)>& draw) {
    // The tile is drawn in plain pixels with y down; the transform for the item is set up only
    // afterwards.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, IconSide, IconSide);
    cairo_t* cr = cairo_create(s);
    RoundRect(cr, 4, 4, IconSide - 8, IconSide - 8, 28);
    cairo_set_source_rgb(cr, tile.r, tile.g, tile.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // The white border, 5 wide around an inset of 4, ends at 6.5 pixels. The clip begins at 8, so
    // the item cannot run over it. The clip stays where it is when the transform changes below.
    RoundRect(cr, 8, 8, IconSide - 16, IconSide - 16, 24);
    cairo_clip(cr);
    // Leaves 18 pixels free on each side of the tile, a drawing area of 124 × 124.
    const double inner = IconSide - 36;
    // The smaller ratio makes both sides fit without distortion. The skin icon's content is 1.9 ×
    // 2.0 units, so the height decides and one unit becomes 62 pixels.
    const double scale = std::min(inner / content.Width(), inner / content.Height());
    // Read backwards for a point: the content's centre moves to the origin, the scale turns y up
    // and enlarges, and the result is placed in the middle of the tile.
    cairo_translate(cr, IconSide / 2, IconSide / 2);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -(content.x0 + content.x1) / 2, -(content.y0 + content.y1) / 2);
    draw(cr);
    cairo_destroy(cr);
    out.Write(name, s);
    cairo_surface_destroy(s);
}

// A box from its centre and half sizes. A sprite cut this way has its item's position exactly in
// the middle.
Box Around(double x, double y, double hw, double hh) {
    return {x - hw, y - hh, x + hw, y + hh};
}

// ---- backgrounds -------------------------------------------------------------------------------

struct Place {
    // Only a pointer is kept, so the text has to live as long as the Place is used.
    const char* label;
    Rgb sky, ground;
};

constexpr Place Places[] = {
    {"Bedroom", {0.99, 0.86, 0.9}, {0.86, 0.7, 0.6}},  {"Park", {0.7, 0.88, 0.98}, {0.55, 0.8, 0.45}},
    {"Beach", {0.55, 0.82, 0.97}, {0.97, 0.88, 0.62}}, {"City", {0.8, 0.78, 0.95}, {0.6, 0.6, 0.66}},
    {"Stage", {0.35, 0.22, 0.5}, {0.62, 0.35, 0.45}},
};

// 10.8 × 19.2 units: the whole view of the game's camera, one texel a screen pixel, or `texels` of
// one (a soft picture that decodes in a fraction of the time).
void WriteBackground(ArtWriter& out, const std::string& name, const Place& place, bool icon,
                     double texels = 1) {
    // An icon has a fixed size, whatever texels says. At 0.25 a full picture is 270 × 480 pixels.
    const double w = icon ? IconSide : 1080 * texels, h = icon ? IconSide : 1920 * texels;
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
    cairo_t* cr = cairo_create(s);
    if (icon) {
        // Only icons get rounded corners; outside the clip the surface stays transparent.
        RoundRect(cr, 4, 4, w - 8, h - 8, 28);
        cairo_clip(cr);
    }
    // The horizon is at 62% of the height. The sky goes from a darker shade at the top to one half
    // mixed with white at the horizon.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h * 0.62);
    cairo_pattern_add_color_stop_rgb(sky, 0, place.sky.Scaled(0.85).r, place.sky.Scaled(0.85).g,
                                     place.sky.Scaled(0.85).b);
    cairo_pattern_add_color_stop_rgb(sky, 1, place.sky.Mixed({1, 1, 1}, 0.5).r,
                                     place.sky.Mixed({1, 1, 1}, 0.5).g, place.sky.Mixed({1, 1, 1}, 0.5).b);
    cairo_set_source(cr, sky);
    // This fills the whole picture with the sky; the ground painted next covers the part below the
    // horizon.
    cairo_paint(cr);
    // The context holds its own reference to its source, so the pattern can be released here. The
    // ground's pattern is handled the same way.
    cairo_pattern_destroy(sky);
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, h * 0.62, 0, h);
    cairo_pattern_add_color_stop_rgb(ground, 0, place.ground.r, place.ground.g, place.ground.b);
    cairo_pattern_add_color_stop_rgb(ground, 1, place.ground.Scaled(0.75).r, place.ground.Scaled(0.75).g,
                                     place.ground.Scaled(0.75).b);
    cairo_set_source(cr, ground);
    cairo_rectangle(cr, 0, h * 0.62, w, h * 0.38);
    cairo_fill(cr);
    // A few soft shapes so it reads as a place rather than a colour.
    for (int i = 0; i < 4; ++i) {
        // Centres at 15, 40, 65 and 90% of the width, alternating between 12 and 17% of the
        // height.
        Ellipse(cr, w * (0.15 + 0.25 * i), h * (0.12 + 0.05 * (i % 2)), w * 0.1, h * 0.025);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
    }
    // Below where the screens keep their counters and buttons.
    if (!icon) CentredText(cr, place.label, w / 2, h * 0.2, 72 * texels, place.sky.Scaled(0.45), false);
    cairo_destroy(cr);
    // A smaller picture records fewer pixels per unit, so it still measures 10.8 × 19.2 units in
    // the scene: 270 / 25 = 10.8. At full size no entry is needed.
    out.Write(name, s, texels == 1 ? Json::object() : Json{{"pixelsPerUnit", PixelsPerUnit * texels}});
    cairo_surface_destroy(s);
}

// ---- the items of the catalogues ---------------------------------------------------------------

struct Item {
    // front, behaid and icon are the names of sprites to write, and slot chooses the shape. An
    // empty behaid means there is no back layer.
    std::string id, front, behaid, icon, category, slot;
    double x = 0, y = 0, backX = 0, backY = 0;
};

std::vector<Item> ReadCatalogue(const fs::path& file) {
    std::ifstream in(file);
    // A file that cannot be read or is malformed makes the parser throw, which ends the run in
    // main.
    const Json doc = Json::parse(in);
    std::vector<Item> items;
    for (const Json& entry : doc.at("data").at("items")) {
        Item item;
        // at throws on a missing key, so Id, Front, ButtonSp, Category and EquipSlot are required
        // for each entry.
        item.id = entry.at("Id").get<std::string>();
        item.front = entry.at("Front").get<std::string>();
        // The back layer may be absent or null; both leave the name empty.
        if (entry.contains("Behaid") && entry["Behaid"].is_string())
            item.behaid = entry["Behaid"].get<std::string>();
        item.icon = entry.at("ButtonSp").get<std::string>();
        item.category = entry.at("Category").get<std::string>();
        item.slot = entry.at("EquipSlot").get<std::string>();
        // Without a position the item stays at the origin. When the key is present it needs to
        // hold two numbers, x then y.
        if (entry.contains("FrontPos")) item.x = entry["FrontPos"][0], item.y = entry["FrontPos"][1];
        if (entry.contains("BehaidPos"))
            item.backX = entry["BehaidPos"][0], item.backY = entry["BehaidPos"][1];
        items.push_back(item);
    }
    return items;
}

void WriteSkin(ArtWriter& out, const Item& item) {
    // The same tone goes to the doll and, paled with 70% white, to the icon's tile.
    const Rgb tone = SkinTone(item.id);
    // The doll's centre is the item's position, so the box is centred on the origin.
    WriteInBox(out, item.front, Around(0, 0, 2.0, 4.6), [&](cairo_t* cr) { DrawDoll(cr, tone); });
    // The content box covers the head and neck. The whole doll is drawn again, and the tile's clip
    // cuts away the rest.
    WriteIcon(out, item.icon, tone.Mixed({1, 1, 1}, 0.7), {-0.95, 2.05, 0.95, 4.05},
              [&](cairo_t* cr) { DrawDoll(cr, tone); });
}

void WriteGarment(ArtWriter& out, const Item& item) {
    auto it = Garments().find(item.slot);
    // A slot in the data without an entry in Garments stops the whole run, so a new slot needs a
    // shape first.
    if (it == Garments().end()) throw std::runtime_error("no garment shape for the slot " + item.slot);
    const Garment& g = it->second;
    const Rgb colour = g.hairColoured ? HairColour(item.id) : ItemColour(item.id);
    // The hue is the hash's remainder by 360, which fixes its lowest bits. Dropping four bits
    // keeps v % 2 from simply following whether the hue is even or odd.
    const uint32_t variant = Hash(item.id) >> 4;
    WriteInBox(out, item.front, Around(item.x, item.y, g.halfWidth, g.halfHeight),
               [&](cairo_t* cr) { g.draw(cr, colour, variant); });
    // The back layer is its own sprite around its own position, with one fixed size for all
    // hairstyles; it shares colour and variant with the front.
    if (!item.behaid.empty())
        WriteInBox(out, item.behaid, Around(item.backX, item.backY, 1.1, 2.0),
                   [&](cairo_t* cr) { DrawHairBack(cr, colour, variant); });
    Box content = Around(item.x, item.y, g.halfWidth, g.halfHeight);
    if (!item.behaid.empty()) {
        // The icon shows the whole hairstyle, its back layer too.
        const Box back = Around(item.backX, item.backY, 1.1, 1.2);
        // The union of both layers. The back box is 1.2 high above its centre and 1.2 + 0.8 = 2.0
        // below it, so the icon reaches down to the lower edge of the back sprite.
        content = {std::min(content.x0, back.x0), std::min(content.y0, back.y0 - 0.8),
                   std::max(content.x1, back.x1), std::max(content.y1, back.y1)};
    }
    WriteIcon(out, item.icon, colour.Mixed({1, 1, 1}, 0.78), content, [&](cairo_t* cr) {
        // The back layer goes first, so the fringe ends up on top of it.
        if (!item.behaid.empty()) DrawHairBack(cr, colour, variant);
        g.draw(cr, colour, variant);
    });
}

// ---- the interface pieces ----------------------------------------------------------------------

void WritePiece(ArtWriter& out, const std::string& name, int w, int h, Json settings,
                const std::function<void(cairo_t*, double, double)>& draw) {
    // The canvas for interface pieces: pixels, with y down and the origin at the top left, and no
    // doll transform. The callback runs before this returns, so lambdas may capture their caller's
    // locals by reference.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    draw(cr, w, h);
    cairo_destroy(cr);
    out.Write(name, s, std::move(settings));
    cairo_surface_destroy(s);
}

Json Sliced(int border) {
    // The same border in pixels on all four sides. nlohmann reads a list of name and value pairs
    // as an object, so this is {"border": [52, 52, 52, 52]} for 52.
    return {{"border", {border, border, border, border}}};
}

void Pill(cairo_t* cr, double w, double h, Rgb c) {
    // The darker shape goes first and reaches down to h - 4, the face on top ends at h - 12, so a
    // lip of 8 pixels shows below. At a height of 120 the face ends at 108 and the lip at 116.
    RoundRect(cr, 4, 10, w - 8, h - 14, (h - 14) / 2);
    Source(cr, c.Scaled(0.7));
    cairo_fill(cr);
    RoundRect(cr, 4, 4, w - 8, h - 16, (h - 16) / 2);
    // From a lighter tint at the top to the plain colour at the lower edge of the face.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 4, 0, h - 12);
    cairo_pattern_add_color_stop_rgb(p, 0, c.Mixed({1, 1, 1}, 0.35).r, c.Mixed({1, 1, 1}, 0.35).g,
                                     c.Mixed({1, 1, 1}, 0.35).b);
    cairo_pattern_add_color_stop_rgb(p, 1, c.r, c.g, c.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Star(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart. With y down, -π/2 is the top, so the first outer point is
        // straight above the centre.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        // Odd corners lie at 45% of the radius and form the notches between the points.
        const double rr = i % 2 ? r * 0.45 : r;
        if (i == 0)
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        else
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

void WriteInterface(ArtWriter& out) {
    const std::pair<const char*, Rgb> buttons[] = {
        {"ui-button", {1, 1, 1}},
        {"ui-button-pink", {0.96, 0.45, 0.65}},
        {"ui-button-green", {0.4, 0.8, 0.45}},
        {"ui-button-blue", {0.4, 0.62, 0.95}},
        {"ui-button-yellow", {0.98, 0.8, 0.3}},
        {"ui-button-grey", {0.7, 0.7, 0.72}},
    };
    // Every colour shares one shape, size and border, so a screen can exchange one button for
    // another without moving anything.
    for (const auto& button : buttons) {
        const Rgb colour = button.second;
        WritePiece(out, button.first, 240, 120, Sliced(52),
                   [&](cairo_t* cr, double w, double h) { Pill(cr, w, h, colour); });
    }

    WritePiece(out, "ui-panel", 200, 200, Sliced(60), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 4, 4, w - 8, h - 8, 44);
        FillOutlined(cr, {1.0, 0.97, 0.93}, 6);
    });
    WritePiece(out, "ui-popup", 400, 400, {{"border", {70, 70, 70, 130}}},
               [](cairo_t* cr, double w, double h) {
                   RoundRect(cr, 6, 6, w - 12, h - 12, 56);
                   FillOutlined(cr, {1.0, 0.97, 0.95}, 8);
                   RoundRect(cr, 6, 6, w - 12, 110, 56);
                   // The rounded header runs from 6 to 116. This rectangle covers its lower half
                   // and makes the bottom corners square, while the top ones keep following the
                   // panel.
                   cairo_rectangle(cr, 6, 60, w - 12, 56);
                   Source(cr, {0.96, 0.5, 0.68});
                   cairo_fill(cr);
               });
    WritePiece(out, "ui-tab", 160, 120, Sliced(40), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 4, 4, w - 8, h - 8, 30);
        FillOutlined(cr, {0.93, 0.88, 0.95}, 5);
    });
    // The same size, shape and border as the unselected tab, so switching between them changes
    // nothing but the colour.
    WritePiece(out, "ui-tab-selected", 160, 120, Sliced(40), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 4, 4, w - 8, h - 8, 30);
        FillOutlined(cr, {0.96, 0.5, 0.68}, 5);
    });
    WritePiece(out, "ui-item-frame", 160, 160, Sliced(44), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 5, 5, w - 10, h - 10, 32);
        FillOutlined(cr, {1.0, 1.0, 1.0}, 6);
        RoundRect(cr, 14, 14, w - 28, h - 28, 24);
        Source(cr, {0.93, 0.88, 0.97});
        cairo_fill(cr);
    });
    WritePiece(out, "ui-outline", 160, 160, Sliced(44), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 8, 8, w - 16, h - 16, 32);
        // Only a stroke, with the middle left transparent so that it can lie over another piece.
        // At 12 wide around an inset of 8 it covers pixels 2 to 14.
        Source(cr, {1, 1, 1});
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
    });
    WritePiece(out, "ui-name-tag", 240, 100, Sliced(46), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 5, 5, w - 10, h - 10, (h - 10) / 2);
        FillOutlined(cr, {0.99, 0.93, 0.97}, 6);
    });
    WritePiece(out, "ui-score-box", 120, 120, Sliced(30), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 5, 5, w - 10, h - 10, 22);
        FillOutlined(cr, {0.45, 0.3, 0.62}, 6);
    });
    WritePiece(out, "ui-price-badge", 170, 56, Sliced(26), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
        FillOutlined(cr, {1.0, 0.9, 0.55}, 4);
    });
    WritePiece(out, "ui-ad-badge", 72, 72, {}, [](cairo_t* cr, double w, double) {
        Ellipse(cr, w / 2, w / 2, w / 2 - 4, w / 2 - 4);
        FillOutlined(cr, {0.4, 0.65, 0.98}, 4);
        // The triangle is given in fixed pixels for a badge of 72, so it does not follow a change
        // of size.
        Polygon(cr, {{28, 22}, {52, 36}, {28, 50}});
        Source(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    WritePiece(out, "ui-badge", 64, 64, {}, [](cairo_t* cr, double w, double) {
        Ellipse(cr, w / 2, w / 2, w / 2 - 4, w / 2 - 4);
        Source(cr, {0.92, 0.2, 0.25});
        cairo_fill_preserve(cr);
        Source(cr, {1, 1, 1});
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    });
    WritePiece(out, "ui-coin", 128, 128, {}, [](cairo_t* cr, double w, double) {
        Ellipse(cr, w / 2, w / 2, w / 2 - 6, w / 2 - 6);
        FillOutlined(cr, {0.98, 0.78, 0.2}, 8);
        Ellipse(cr, w / 2, w / 2, w / 2 - 22, w / 2 - 22);
        Source(cr, {0.85, 0.6, 0.1});
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // Three pixels below the middle, because a five-pointed star reaches further up from its
        // centre than down.
        Star(cr, w / 2, w / 2 + 3, 26);
        Source(cr, {1, 0.92, 0.55});
        cairo_fill(cr);
    });
    WritePiece(out, "ui-star", 128, 128, {}, [](cairo_t* cr, double w, double) {
        // With a radius of 56 the top point is 56 above the centre and the lower points only about
        // 45 below. Moving the centre from 64 to 70 puts the star between about 14 and 115, close
        // to even margins.
        Star(cr, w / 2, w / 2 + 6, w / 2 - 8);
        FillOutlined(cr, {1.0, 0.84, 0.25}, 6);
    });
    WritePiece(out, "ui-star-empty", 128, 128, {}, [](cairo_t* cr, double w, double) {
        // The same geometry as the full star, so the two match exactly when one takes the other's
        // place.
        Star(cr, w / 2, w / 2 + 6, w / 2 - 8);
        FillOutlined(cr, {0.82, 0.8, 0.85}, 6);
    });
    WritePiece(out, "ui-close", 100, 100, {}, [](cairo_t* cr, double w, double) {
        Ellipse(cr, w / 2, w / 2, w / 2 - 5, w / 2 - 5);
        FillOutlined(cr, {0.92, 0.3, 0.35}, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Both bars belong to one path and are stroked together; their round caps come from the
        // line above.
        cairo_move_to(cr, 32, 32);
        cairo_line_to(cr, 68, 68);
        cairo_move_to(cr, 68, 32);
        cairo_line_to(cr, 32, 68);
        Source(cr, {1, 1, 1});
        cairo_set_line_width(cr, 11);
        cairo_stroke(cr);
    });
    WritePiece(out, "ui-lock", 96, 96, {}, [](cairo_t* cr, double, double) {
        // With y down, π to 2π is the upper half circle. Its ends at y 42 disappear behind the
        // body, which starts at 40 and is painted afterwards.
        cairo_arc(cr, 48, 42, 20, std::numbers::pi, 2 * std::numbers::pi);
        Source(cr, {0.4, 0.38, 0.45});
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        RoundRect(cr, 18, 40, 60, 46, 10);
        FillOutlined(cr, {0.98, 0.78, 0.2}, 5);
    });
    WritePiece(out, "ui-ad", 96, 96, {}, [](cairo_t* cr, double, double) {
        RoundRect(cr, 6, 16, 84, 64, 16);
        FillOutlined(cr, {0.45, 0.75, 0.95}, 5);
        Polygon(cr, {{38, 32}, {64, 48}, {38, 64}});
        Source(cr, {1, 1, 1});
        cairo_fill(cr);
    });
    WritePiece(out, "ui-arrow", 60, 80, {}, [](cairo_t* cr, double, double) {
        // The long edge is at the top, so the arrow points down.
        Polygon(cr, {{6, 6}, {54, 6}, {30, 74}});
        FillOutlined(cr, {0.92, 0.25, 0.4}, 5);
    });
    // The tutorial's pointing hand: the fingertip at the top left, where the pointer stands.
    WritePiece(out, "ui-hand", 160, 160, {}, [](cairo_t* cr, double, double) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Draws the finger, the thumb and the palm in one colour, each widened by grow on every
        // side.
        auto shape = [cr](double grow, Rgb c) {
            Source(cr, c);
            cairo_move_to(cr, 26, 20);
            cairo_line_to(cr, 66, 74);
            cairo_set_line_width(cr, 28 + 2 * grow);
            cairo_stroke(cr);
            cairo_move_to(cr, 62, 104);
            cairo_line_to(cr, 40, 122);
            cairo_set_line_width(cr, 24 + 2 * grow);
            cairo_stroke(cr);
            RoundRect(cr, 56 - grow, 62 - grow, 92 + 2 * grow, 90 + 2 * grow, 32 + grow);
            cairo_fill(cr);
        };
        // The dark pass is 5 larger and goes first; the light pass covers all but a rim. Outlining
        // each part separately would leave lines where finger, thumb and palm overlap.
        shape(5, {0.35, 0.25, 0.3});
        shape(0, {1.0, 0.93, 0.86});
    });
    WritePiece(out, "ui-multiplier-bar", 900, 140, Sliced(64), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 6, 6, w - 12, h - 12, 60);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        // The first and last colours are equal, so the bar is symmetric around its pink middle.
        cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.8, 0.98);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 0.98, 0.55, 0.72);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.8, 0.98);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        Source(cr, {1, 1, 1});
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    });
    for (int multiplier : {3, 4, 5, 7}) {
        // Hues fall by 45 degrees a step, from 200 for x3 through 155 and 110 to 20 for x7. A
        // multiplier above 7 would give a negative hue, which FromHsv does not handle as a turn of
        // the wheel.
        const Rgb colour = FromHsv(200 - (multiplier - 3) * 45, 0.55, 0.95);
        WritePiece(out, "ui-slot-x" + std::to_string(multiplier), 120, 120, {},
                   [&](cairo_t* cr, double w, double h) {
                       RoundRect(cr, 6, 6, w - 12, h - 12, 24);
                       FillOutlined(cr, colour, 6);
                       CentredText(cr, "x" + std::to_string(multiplier), w / 2, h / 2, 52,
                                   colour.Scaled(0.45), false);
                   });
    }
}

// ---- the chapters' figures ---------------------------------------------------------------------

Rgb NameColour(const std::string& name, double s, double v) {
    // The callers fix saturation and value, so figures of one kind differ in hue only.
    return FromHsv(Hash(name) % 360, s, v);
}

// A side character: a doll in clothes of her own colours, her name on a tag at her feet, in a
// 5.2 × 12 unit box around the doll's centre, as the scenes show a person, so that at the same scale
// she stands as tall as the dressed character.
void WritePerson(ArtWriter& out, const std::string& key, const std::string& label) {
    const uint32_t variant = Hash(key) >> 4;
    // The suffixes give the top and the trousers hashes of their own, otherwise both would have
    // the same colour.
    const Rgb skin = SkinTone(key), top = ItemColour(key + "-top"), bottom = ItemColour(key + "-bottom"),
              hair = HairColour(key);
    WriteInBox(out, key, {-2.6, -6, 2.6, 6}, [&](cairo_t* cr) {
        // This order is what dresses her: hair behind the head, body, trousers, the shirt over the
        // waistband, shoes, then the fringe over the face.
        DrawHairBack(cr, hair, variant);
        DrawDoll(cr, skin);
        DrawPants(cr, bottom, variant);
        DrawShirt(cr, top, variant);
        // Shoes have no hash of their own and take a darker shade of the top.
        DrawShoes(cr, top.Scaled(0.6), variant);
        DrawHairFront(cr, hair, variant);
        // The tag spans -4.65 to -3.85, just under the soles at -3.82, and the text is centred on
        // its middle at -4.25. A label longer than 8 bytes gets the smaller size.
        RoundRect(cr, -1.8, -4.65, 3.6, 0.8, 0.35);
        FillOutlined(cr, {0.99, 0.95, 0.85});
        CentredText(cr, label, 0, -4.25, label.size() > 8 ? 0.4 : 0.5, top.Scaled(0.45), true);
    });
}

// A prop: a rounded shape of its own colour at the size the scene shows it, labelled unless its
// label is empty (a page, a pane of glass).
void WriteProp(ArtWriter& out, const std::string& key, const std::string& label, double w, double h) {
    // At least 48 pixels a side, so a tiny prop still has room for its outline: 0.3 × 2 units
    // becomes 48 × 200 pixels, a little wider than asked for.
    const int pw = std::max(48, static_cast<int>(std::lround(w * PixelsPerUnit)));
    const int ph = std::max(48, static_cast<int>(std::lround(h * PixelsPerUnit)));
    const Rgb colour = NameColour(key, 0.45, 0.92);
    WritePiece(out, key, pw, ph, {}, [&](cairo_t* cr, double cw, double ch) {
        const double r = std::min(cw, ch) * 0.18;
        RoundRect(cr, 3, 3, cw - 6, ch - 6, r);
        // 3% of the shorter side but never under 3 pixels, so 400 × 200 gets an outline of 6.
        FillOutlined(cr, colour, std::max(3.0, std::min(cw, ch) * 0.03));
        // A translucent band near the top, painted before the label so that it does not wash out
        // the text.
        RoundRect(cr, cw * 0.1, ch * 0.1, cw * 0.8, ch * 0.3, r * 0.6);
        Source(cr, {1, 1, 1}, 0.35);
        cairo_fill(cr);
        if (label.empty()) return;
        // Limited by height and by width per character. On 300 × 200 a label of 4 gets min(56,
        // 120) = 56, one of 10 gets 48. Counting at least 4 characters keeps very short labels
        // from growing too large.
        const double size = std::min(ch * 0.28, cw * 1.6 / std::max<size_t>(label.size(), 4));
        CentredText(cr, label, cw / 2, ch / 2, size, colour.Scaled(0.4), false);
    });
}

void WriteFigures(ArtWriter& out, const fs::path& list) {
    std::ifstream in(list);
    // Checked here so that the message names the file; the parser's own error would not.
    if (!in) throw std::runtime_error("cannot read " + list.string());
    const Json doc = Json::parse(in);
    for (const auto& [key, label] : doc.at("backdrops").items()) {
        // A local copy, because the Place below only points at its characters.
        const std::string text = label.get<std::string>();
        // Sky and ground hash different names and so get independent hues, the sky pale and the
        // ground a little stronger.
        const Place place{text.c_str(), NameColour(key + "-sky", 0.25, 0.97),
                          NameColour(key + "-ground", 0.35, 0.8)};
        WriteBackground(out, key, place, false);
    }
    for (const auto& [key, label] : doc.at("people").items())
        WritePerson(out, key, label.get<std::string>());
    // The characters' base look, which no catalogue holds: a garment of its slot at the rig's default
    // position.
    for (const auto& [key, garment] : doc.at("garments").items()) {
        Item item;
        // The key serves as both the sprite's name and the seed of its colour and variant. These
        // entries hold a slot, an x and a y, and produce no icon.
        item.id = item.front = key;
        item.slot = garment.at(0).get<std::string>();
        item.x = garment.at(1).get<double>();
        item.y = garment.at(2).get<double>();
        auto it = Garments().find(item.slot);
        if (it == Garments().end()) throw std::runtime_error("no garment shape for the slot " + item.slot);
        const Garment& g = it->second;
        const Rgb colour = ItemColour(item.id);
        WriteInBox(out, item.front, Around(item.x, item.y, g.halfWidth, g.halfHeight),
                   [&](cairo_t* cr) { g.draw(cr, colour, Hash(item.id) >> 4); });
    }
    // Each entry holds the label, the width and the height, the sizes in world units.
    for (const auto& [key, prop] : doc.at("props").items())
        WriteProp(out, key, prop.at(0).get<std::string>(), prop.at(1).get<double>(),
                  prop.at(2).get<double>());
}

// ---- the story's and the duel's own pieces -------------------------------------------------------

constexpr const char* ThemeMotifs[] = {"★", "◉", "✈", "◎", "☾", "⌂", "☠", "♛", "✿", "☀"};

// The moods run from 0 to 8: smile, love, wow, cool, sad, laugh, wink, star eyes and cross. All
// measures are fractions of the radius, so the face scales with w.
void Face(cairo_t* cr, double w, int mood) {
    const double c = w / 2, r = w / 2 - 6;
    Ellipse(cr, c, c, r, r);
    FillOutlined(cr, mood == 8 ? Rgb{0.98, 0.5, 0.4} : Rgb{1.0, 0.84, 0.3}, 5);
    const Rgb ink{0.35, 0.2, 0.15};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Set after FillOutlined, which leaves its own line width behind. The winking eye and the
    // mouths rely on this one.
    cairo_set_line_width(cr, w * 0.045);
    // The eyes.
    for (double side : {-1.0, 1.0}) {
        const double ex = c + side * r * 0.38, ey = c - r * 0.22;
        if (mood == 1) { // love
            // Two circles and a triangle in one path make the heart, so a single fill paints them
            // without seams.
            Ellipse(cr, ex - r * 0.07, ey - r * 0.04, r * 0.09, r * 0.09);
            Ellipse(cr, ex + r * 0.07, ey - r * 0.04, r * 0.09, r * 0.09);
            Polygon(cr, {{ex - r * 0.16, ey}, {ex + r * 0.16, ey}, {ex, ey + r * 0.2}});
            Source(cr, {0.9, 0.2, 0.35});
            cairo_fill(cr);
        } else if (mood == 3) { // cool: sunglasses
            RoundRect(cr, ex - r * 0.22, ey - r * 0.12, r * 0.44, r * 0.26, r * 0.08);
            Source(cr, ink);
            cairo_fill(cr);
        } else if (mood == 6 && side > 0) { // wink
            // Only the eye at the right becomes a line; the other one falls through to the plain
            // eye at the end.
            cairo_move_to(cr, ex - r * 0.14, ey);
            cairo_line_to(cr, ex + r * 0.14, ey);
            Source(cr, ink);
            cairo_stroke(cr);
        } else if (mood == 7) { // star eyes
            Star(cr, ex, ey, r * 0.18);
            Source(cr, {0.95, 0.45, 0.1});
            cairo_fill(cr);
        } else {
            // The surprised face has taller eyes, 0.14 of the radius against 0.11.
            Ellipse(cr, ex, ey, r * 0.08, mood == 2 ? r * 0.14 : r * 0.11);
            Source(cr, ink);
            cairo_fill(cr);
        }
    }
    // The mouth.
    Source(cr, ink);
    // The ink was set again just before this because the eyes may have left another colour. Moods
    // with no case of their own get the plain smile.
    switch (mood) {
    case 2: // wow
        Ellipse(cr, c, c + r * 0.42, r * 0.14, r * 0.18);
        cairo_fill(cr);
        break;
    case 4: // sad
    case 8: // cross
        // Going backwards from -45 to -135 degrees passes over the top of the circle, so the arc
        // bends down at its ends. Its highest point is 0.4 of the radius below the face's middle.
        cairo_arc_negative(cr, c, c + r * 0.72, r * 0.32, -0.25 * std::numbers::pi, -0.75 * std::numbers::pi);
        cairo_stroke(cr);
        break;
    case 5: // laugh
        cairo_arc(cr, c, c + r * 0.2, r * 0.42, 0.1 * std::numbers::pi, 0.9 * std::numbers::pi);
        // Closing the arc adds a straight upper edge and turns the curve into an open mouth.
        cairo_close_path(cr);
        Source(cr, {0.75, 0.2, 0.25});
        cairo_fill(cr);
        break;
    default:
        cairo_arc(cr, c, c + r * 0.12, r * 0.42, 0.2 * std::numbers::pi, 0.8 * std::numbers::pi);
        cairo_stroke(cr);
    }
}

void WriteStoryAndDuelPieces(ArtWriter& out) {
    WritePiece(out, "chat-bubble", 560, 260, Sliced(80), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 6, 6, w - 12, h - 48, 60);
        Polygon(cr, {{w * 0.22, h - 60}, {w * 0.16, h - 6}, {w * 0.36, h - 60}});
        FillOutlined(cr, {1, 1, 1}, 6);
    });
    WritePiece(out, "shade", 8, 8, {}, [](cairo_t* cr, double, double) {
        // One flat colour, so the tiny picture can be stretched to any size without showing it.
        Source(cr, {1, 1, 1});
        cairo_paint(cr);
    });
    WritePiece(out, "gift-item", 320, 320, {}, [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 6, 6, w - 12, h - 12, 48);
        FillOutlined(cr, {1, 0.97, 0.93}, 8);
    });
    WritePiece(out, "gift-glow", 600, 600, {}, [](cairo_t* cr, double w, double) {
        const double c = w / 2;
        for (int i = 0; i < 12; ++i) {
            // Twelve rays start every 30 degrees and are about 13 degrees wide, which leaves gaps
            // a little wider than the rays.
            const double a = i * std::numbers::pi / 6, b = a + std::numbers::pi / 14;
            Polygon(cr, {{c, c},
                         {c + c * std::cos(a), c + c * std::sin(a)},
                         {c + c * std::cos(b), c + c * std::sin(b)}});
        }
        cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 0, c, c, c);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.9);
        // Fully transparent at the rim, so the rays fade out before the edge of the picture.
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    WritePiece(out, "gift-box", 160, 160, {}, [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 22, 62, w - 44, h - 74, 10);
        FillOutlined(cr, {0.96, 0.45, 0.6}, 5);
        // The lid is wider than the box and overlaps its top edge; the ribbon is painted over both
        // and reaches the bottom at 148.
        RoundRect(cr, 14, 44, w - 28, 30, 8);
        FillOutlined(cr, {0.98, 0.55, 0.7}, 5);
        cairo_rectangle(cr, w / 2 - 11, 44, 22, h - 56);
        Source(cr, {1, 0.85, 0.3});
        cairo_fill(cr);
        // The loops of the bow touch at the middle and share one fill and outline.
        Ellipse(cr, w / 2 - 22, 32, 22, 14);
        Ellipse(cr, w / 2 + 22, 32, 22, 14);
        FillOutlined(cr, {1, 0.85, 0.3}, 4);
    });
    // The gift panel's Next carries its word; the scenes label the others.
    WritePiece(out, "button-next", 420, 150, Sliced(70), [](cairo_t* cr, double w, double h) {
        Pill(cr, w, h, {0.4, 0.8, 0.45});
        // Four pixels above the middle of the picture, since that is where the pill's face, from 4
        // to h - 12, has its centre.
        CentredText(cr, "Next", w / 2, h / 2 - 4, 56, {0.1, 0.3, 0.12}, false);
    });
    for (const char* name : {"button-select", "button-skip"})
        WritePiece(out, name, 420, 150, Sliced(70), [](cairo_t* cr, double w, double h) {
            Pill(cr, w, h, {0.4, 0.8, 0.45});
        });
    WritePiece(out, "ui-done", 240, 120, Sliced(52), [](cairo_t* cr, double w, double h) {
        Pill(cr, w, h, {0.4, 0.8, 0.45});
    });
    // The same pill and border as ui-done in grey, so either state fits the same place.
    WritePiece(out, "ui-not-done", 240, 120, Sliced(52), [](cairo_t* cr, double w, double h) {
        Pill(cr, w, h, {0.72, 0.72, 0.74});
    });
    WritePiece(out, "ui-score-back", 560, 50, Sliced(24), [](cairo_t* cr, double w, double h) {
        RoundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
        FillOutlined(cr, {0.45, 0.3, 0.55}, 3);
    });
    WritePiece(out, "ui-score-fill", 560, 50, Sliced(24), [](cairo_t* cr, double w, double h) {
        // Inset by 6 where the back is inset by 2, so the back's rim stays visible around the fill
        // at the same size.
        RoundRect(cr, 6, 6, w - 12, h - 12, (h - 12) / 2);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.75, 0.3);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.96, 0.4, 0.65);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    WritePiece(out, "ui-reward-title", 800, 150, {}, [](cairo_t* cr, double w, double h) {
        // The notched ribbon ends come first. They reach 90 pixels inwards and the banner starts
        // at 60, so it covers their inner edges.
        Polygon(cr, {{0, 30}, {90, 30}, {90, h - 10}, {0, h - 10}, {40, h / 2 + 10}});
        Polygon(cr, {{w, 30}, {w - 90, 30}, {w - 90, h - 10}, {w, h - 10}, {w - 40, h / 2 + 10}});
        FillOutlined(cr, {0.85, 0.3, 0.45}, 4);
        RoundRect(cr, 60, 10, w - 120, h - 40, 20);
        FillOutlined(cr, {0.96, 0.45, 0.6}, 5);
        // The banner runs from 10 to 120, so its middle is at 65, ten above the picture's.
        CentredText(cr, "REWARD", w / 2, h / 2 - 10, 70, {0.55, 0.1, 0.25}, false);
    });
    WritePiece(out, "ui-reward-shine", 600, 80, {}, [](cairo_t* cr, double w, double h) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0);
        // The glow is strongest in the middle and vanishes at both ends.
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.95, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, p);
        Ellipse(cr, w / 2, h / 2, w / 2, h / 2 - 4);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    });
    WritePiece(out, "ui-reward-coins", 280, 240, {}, [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 6; ++i) {
            // Three coins to a row; integer division gives the row. The upper row is 70 higher and
            // 35, half a step, to the right: coin 0 is at (53, 170) and coin 5 at (228, 100).
            // Later coins overlap earlier ones.
            const double x = w / 2 + (i % 3 - 1) * 70 + (i / 3) * 35 - 17, y = h - 70 - (i / 3) * 70;
            Ellipse(cr, x, y, 52, 52);
            FillOutlined(cr, {0.98, 0.78, 0.2}, 6);
            Star(cr, x, y + 2, 20);
            Source(cr, {1, 0.92, 0.55});
            cairo_fill(cr);
        }
    });
    for (int theme = 0; theme < 10; ++theme) {
        // Ten hues 36 degrees apart go once round the wheel. The same index picks the motif, so
        // the count here has to match the list of motifs.
        const Rgb colour = FromHsv(theme * 36, 0.45, 0.95);
        WritePiece(out, "duel-tile-" + std::to_string(theme), 420, 200, {},
                   [&](cairo_t* cr, double w, double h) {
                       RoundRect(cr, 5, 5, w - 10, h - 10, 30);
                       cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
                       cairo_pattern_add_color_stop_rgb(p, 0, colour.Mixed({1, 1, 1}, 0.4).r,
                                                        colour.Mixed({1, 1, 1}, 0.4).g,
                                                        colour.Mixed({1, 1, 1}, 0.4).b);
                       cairo_pattern_add_color_stop_rgb(p, 1, colour.r, colour.g, colour.b);
                       cairo_set_source(cr, p);
                       cairo_fill_preserve(cr);
                       cairo_pattern_destroy(p);
                       Source(cr, colour.Scaled(0.6));
                       cairo_set_line_width(cr, 6);
                       cairo_stroke(cr);
                       // A faint motif behind the label the scene writes over the tile.
                       CentredText(cr, ThemeMotifs[theme], w * 0.82, h * 0.5, 110, colour.Scaled(0.8), false);
                   });
    }
    // Each theme's place in its tile's colour, untitled: the duel's screens write their titles, the
    // opponent's name and the name tags where a place's title would stand. A quarter of a texel a
    // pixel, as the game scene decodes all ten when it is built.
    for (int theme = 0; theme < 10; ++theme) {
        const Rgb colour = FromHsv(theme * 36, 0.3, 0.97);
        // The ground's hue is half a step further on, so it stands out from the sky but stays
        // clear of the next theme's hue.
        const Place place{"", colour, FromHsv(theme * 36 + 18, 0.35, 0.8)};
        WriteBackground(out, "duel-theme-" + std::to_string(theme), place, false, 0.25);
    }
    // The count has to follow the moods that Face knows; a further number would give another plain
    // smile.
    for (int mood = 0; mood < 9; ++mood)
        WritePiece(out, "duel-emoji-" + std::to_string(mood), 128, 128, {},
                   [&](cairo_t* cr, double w, double) { Face(cr, w, mood); });
}

} // namespace

int main(int argc, char** argv) {
    // A wrong call returns 2, a failure while drawing returns 1.
    if (argc != 3) {
        std::cerr << "usage: gen_placeholder_art CONTENT_DIR FIGURE_LIST\n";
        return 2;
    }
    const fs::path content = argv[1];
    try {
        ArtWriter out(content / "Sprites");
        std::vector<fs::path> catalogues;
        // Files with other extensions in the folder are ignored.
        for (const auto& entry : fs::directory_iterator(content / "Items"))
            if (entry.path().extension() == ".json") catalogues.push_back(entry.path());
        // Directory order is not specified. Sorting fixes the order of drawing, and with it the
        // order of entries in sprites.json.
        std::sort(catalogues.begin(), catalogues.end());
        for (const fs::path& file : catalogues) {
            // Counted afresh for each catalogue, so adding a background to one file does not
            // change the places in another.
            size_t placeIndex = 0;
            for (const Item& item : ReadCatalogue(file)) {
                if (item.slot == "Skin") {
                    WriteSkin(out, item);
                } else if (item.slot == "BackGr") {
                    // Places are handed out in the order of the items, not by name, and start
                    // again after the fifth: a sixth background is a bedroom once more.
                    const Place& place = Places[placeIndex++ % std::size(Places)];
                    WriteBackground(out, item.front, place, false);
                    WriteBackground(out, item.icon, place, true);
                } else {
                    // Every slot other than the two above has to be known to Garments, or this
                    // throws.
                    WriteGarment(out, item);
                }
            }
        }
        // These come after the catalogues, so an interface piece or figure that shares a name with
        // an item's sprite would replace it.
        WriteInterface(out);
        WriteStoryAndDuelPieces(out);
        WriteFigures(out, argv[2]);
        out.Finish();
    } catch (const std::exception& e) {
        // The pictures finished before the failure stay on disk, but sprites.json is not
        // rewritten, so the run has to be repeated once the cause is gone.
        std::cerr << "gen_placeholder_art: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
