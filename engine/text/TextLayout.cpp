/*
 * Turns a string with optional rich-text tags into positioned glyphs inside a box. Itemise decodes
 * the text, applies the tags and measures each character it keeps; BreakLines groups those items
 * into lines; LayOut drops the lines that do not fit and places the rest by the alignment. Every
 * item carries its own style, so one line may mix faces and sizes. Measure takes the same path
 * with an unbounded height, so measuring and drawing agree on where lines break.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace engine::text {

namespace {

struct Style {
    FontStyle style = FontStyle::Regular;
    float size = 14;
    Color color;
};

// One character of the text with the style it is drawn in.
struct Item {
    uint32_t glyph = 0;
    // Already scaled to the style's size, so widths are plain sums.
    float advance = 0;
    Style style;
    // True for tabs as well; a space is where a line may wrap, and it produces no glyph.
    bool space = false;
    bool newline = false;
    // Where the character starts in the text, in bytes.
    size_t offset = 0;
};

// Decodes one UTF-8 character at i, which must be inside the text, and moves i past it. For the
// bytes C3 A9, the first leaves 3 and asks for one more, and (3 << 6) | 0x29 gives U+00E9.
char32_t NextCodePoint(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i++);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    // A continuation byte with no lead byte becomes one replacement character.
    if (c >= 0x80 && extra == 0) return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it is read next as the start of
        // its own character.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// Names match exactly, in lower case only.
std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named names[] = {
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}},   {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    for (const auto& n : names)
        if (n.name == name) return n.color;
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value[0] != '#') return NamedColor(value);
    std::string_view hex = value.substr(1);
    // The lengths stand for rgb, rgba, rrggbb and rrggbbaa.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    const bool shortForm = hex.size() <= 4;
    const size_t digits = shortForm ? 1 : 2;
    // Alpha stays 1 when the value has no digits for it.
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c * digits < hex.size(); ++c) {
        unsigned v = 0;
        auto part = hex.substr(c * digits, digits);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v, 16);
        if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        // Multiplying by 17 doubles a single digit: 8 becomes 136, the same as 88 in hex, and f
        // becomes 255.
        channels[c] = shortForm ? static_cast<float>(v * 17) / 255.0f : static_cast<float>(v) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<float> ParseSize(std::string_view value, float current) {
    // A percentage applies to the size in force, so 50% inside size 20 gives 10, and another 50%
    // inside that gives 5.
    bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // Writing the test as !(v > 0) also refuses NaN, for which every comparison is false.
    if (ec != std::errc() || end != value.data() + value.size() || !(v > 0) || !std::isfinite(v))
        return std::nullopt;
    return percent ? current * v / 100.0f : v;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

FontStyle StyleOf(int bold, int italic) {
    if (bold > 0 && italic > 0) return FontStyle::BoldItalic;
    if (bold > 0) return FontStyle::Bold;
    if (italic > 0) return FontStyle::Italic;
    return FontStyle::Regular;
}

// The tags in force while reading; a closing tag without its opening one is ignored, and tags left
// open (a typewriter's partial text) hold to the end.
class TagState {
public:
    explicit TagState(const TextSettings& s) : baseSize(s.fontSize), baseColor(s.color) {}

    // Tags are matched exactly, in lower case. An unknown tag changes nothing here, yet Itemise
    // still leaves it out of the shown text.
    void Apply(std::string_view tag) {
        if (tag == "b") ++bold;
        else if (tag == "/b") bold = std::max(0, bold - 1);
        else if (tag == "i") ++italic;
        else if (tag == "/i") italic = std::max(0, italic - 1);
        else if (tag == "/color") { if (!colors.empty()) colors.pop_back(); }
        else if (tag == "/size") { if (!sizes.empty()) sizes.pop_back(); }
        else if (tag.starts_with("color=")) {
            if (auto c = ParseColor(Unquote(tag.substr(6)))) colors.push_back(*c);
        } else if (tag.starts_with("size=")) {
            if (auto s = ParseSize(Unquote(tag.substr(5)), Size())) sizes.push_back(*s);
        }
    }

    Style Current() const {
        // With no colour tag open, the base alpha counts once. A tag alpha of 0.5 in a label of
        // alpha 0.5 gives 0.25.
        Color c = colors.empty() ? baseColor : colors.back();
        // A tag's colour keeps the label's own transparency on top of its own.
        c.a *= colors.empty() ? 1.0f : baseColor.a;
        return {StyleOf(bold, italic), Size(), c};
    }

private:
    float Size() const { return sizes.empty() ? baseSize : sizes.back(); }

    float baseSize;
    Color baseColor;
    int bold = 0, italic = 0;
    // Both stacks hold the values of open tags, the innermost last; when one is empty, the label's
    // own setting applies.
    std::vector<Color> colors;
    std::vector<float> sizes;
};

std::vector<Item> Itemise(const std::string& text, const TextSettings& settings) {
    std::vector<Item> items;
    TagState tags(settings);
    std::string_view view(text);
    size_t i = 0;
    while (i < view.size()) {
        if (settings.richText && view[i] == '<') {
            // In "1 < 2 <b>x</b>" the first '<' meets another '<' before any '>', so it is shown,
            // while the second one opens a tag.
            size_t close = view.find('>', i + 1);
            // The same rule as RichTextLabel::ParsedText: a '<' that opens no tag shows as it is.
            if (close != std::string_view::npos && view.find('<', i + 1) > close) {
                tags.Apply(view.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
        }
        // Taken before NextCodePoint moves i. It counts the bytes of tags too, so shownLength must
        // be measured on the same tagged text.
        const size_t offset = i;
        char32_t cp = NextCodePoint(view, i);
        // Dropped so that "\r\n" makes a single line break.
        if (cp == '\r') continue;
        Item item;
        item.offset = offset;
        item.style = tags.Current();
        if (cp == '\n') {
            item.newline = true;
            // The item keeps its style because BreakLines takes the size of an empty line from it.
            items.push_back(item);
            continue;
        }
        if (cp == '\t') cp = ' ';
        Font& font = Font::Get(item.style.style);
        item.space = cp == ' ';
        item.glyph = font.GlyphIndex(cp);
        item.advance = font.Advance(item.glyph, item.style.size);
        items.push_back(item);
    }
    return items;
}

struct Line {
    std::vector<Item> items;
    float lastSize = 0; // for an empty line: the size in force where it was broken
};

// Trailing spaces do not count, so "ab " is centred or right-aligned as "ab" would be.
float WidthOf(const std::vector<Item>& items) {
    size_t end = items.size();
    while (end > 0 && items[end - 1].space)
        --end;
    float w = 0;
    for (size_t k = 0; k < end; ++k)
        w += items[k].advance;
    return w;
}

// Fills each line as far as it goes; a wrapWidth of 0 or less leaves only the explicit breaks.
// With advances of 1 and a width of 5, "abc def" overflows at 'e': "abc " is finished, 'd' moves
// to the new line and "def" follows there.
std::vector<Line> BreakLines(std::vector<Item> items, float wrapWidth) {
    std::vector<Line> lines;
    Line cur;
    float width = 0;
    // The index after the last space of the line; 0 while it has none.
    size_t lastSpace = 0;
    auto finish = [&](float size) {
        cur.lastSize = size;
        lines.push_back(std::move(cur));
        cur = {};
        width = 0;
        lastSpace = 0;
    };
    for (Item& item : items) {
        if (item.newline) {
            finish(item.style.size);
            continue;
        }
        // Spaces never cause a wrap; they hang past the edge, where WidthOf ignores them.
        // Requiring a non-empty line puts at least one character on each wrapped line, however
        // narrow the width. The small tolerance absorbs rounding in the sums.
        const bool wrap = wrapWidth > 0 && !item.space && !cur.items.empty() &&
                          width + item.advance > wrapWidth + 1e-3f;
        if (wrap && lastSpace > 0) {
            // The characters after the last space are the start of the unfinished word, which
            // moves down whole.
            std::vector<Item> tail(cur.items.begin() + static_cast<std::ptrdiff_t>(lastSpace), cur.items.end());
            cur.items.resize(lastSpace);
            // Also resets width and lastSpace, so the width of the moved part is summed afresh
            // below.
            finish(item.style.size);
            cur.items = std::move(tail);
            for (const Item& t : cur.items)
                width += t.advance;
        }
        // Splits a word that has no space to break at: "abcdefgh" at a width of 5 gives "abcde"
        // and "fgh". The emptiness test avoids a blank line when the last space ended the line and
        // nothing moved down.
        if (wrap && !cur.items.empty() && width + item.advance > wrapWidth + 1e-3f) finish(item.style.size);
        cur.items.push_back(item);
        width += item.advance;
        if (item.space) lastSpace = cur.items.size();
    }
    // The last line is added even when empty, so "a\n" has two lines. Text made only of tags has
    // one line of size 0, for which MetricsOf uses the default size.
    cur.lastSize = items.empty() ? 0 : items.back().style.size;
    lines.push_back(std::move(cur));
    return lines;
}

struct LineMetrics {
    float width = 0, ascent = 0, height = 0;
};

LineMetrics MetricsOf(const Line& line, float defaultSize) {
    LineMetrics m;
    m.width = WidthOf(line.items);
    // Ascent and height are maximised separately, so the largest text on a line sets its baseline
    // and spacing.
    auto take = [&](FontStyle style, float size) {
        Font& font = Font::Get(style);
        m.ascent = std::max(m.ascent, font.Ascent(size));
        m.height = std::max(m.height, font.LineHeight(size));
    };
    for (const Item& item : line.items)
        take(item.style.style, item.style.size);
    if (line.items.empty()) take(FontStyle::Regular, line.lastSize > 0 ? line.lastSize : defaultSize);
    return m;
}

// Column and Row need the anchors numbered row by row from the top left, three to a row: 5 is
// column 2, row 1, the right end of the middle row.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;
}

int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

} // namespace

TextLayoutResult LayOut(const std::string& text, const TextSettings& settings, Vector2 boxSize) {
    TextLayoutResult result;
    if (text.empty()) return result;
    std::vector<Line> lines = BreakLines(Itemise(text, settings), settings.wrapWidth);

    std::vector<LineMetrics> metrics;
    float total = 0;
    for (const Line& line : lines) {
        LineMetrics m = MetricsOf(line, settings.fontSize);
        if (!metrics.empty() && total + m.height > boxSize.y + 1e-3f) break;
        metrics.push_back(m);
        total += m.height;
    }

    const int row = Row(settings.alignment);
    const int column = Column(settings.alignment);
    // Only the kept lines are aligned: a total of 40 in a box of 100 starts at 0, 30 or 60.
    float y = row == 0 ? 0 : row == 1 ? (boxSize.y - total) / 2 : boxSize.y - total;
    for (size_t l = 0; l < metrics.size(); ++l) {
        const LineMetrics& m = metrics[l];
        float x = column == 0 ? 0 : column == 1 ? (boxSize.x - m.width) / 2 : boxSize.x - m.width;
        const float baseline = y + m.ascent;
        for (const Item& item : lines[l].items) {
            // Characters beyond shownLength are left out but still advance x, so text being
            // revealed does not shift or rewrap.
            if (!item.space && item.offset < settings.shownLength)
                result.glyphs.push_back({item.glyph, x, baseline, item.style.size, item.style.style,
                                         item.style.color});
            x += item.advance;
        }
        result.size.x = std::max(result.size.x, m.width);
        y += m.height;
    }
    result.size.y = total;
    result.lineCount = static_cast<int>(metrics.size());
    return result;
}

// The size depends on neither alignment nor shownLength, so a partly revealed text measures as the
// full one. The unbounded height keeps every line.
Vector2 Measure(const std::string& text, const TextSettings& settings) {
    constexpr float Unbounded = std::numeric_limits<float>::max();
    return LayOut(text, settings, {settings.wrapWidth > 0 ? settings.wrapWidth : Unbounded, Unbounded}).size;
}

} // namespace engine::text
