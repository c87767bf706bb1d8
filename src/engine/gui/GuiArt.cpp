/*
 * Paints gradient shapes and text into CPU pixel buffers and hands them to Textures as GUI images.
 * A shape request becomes a string key, and equal requests share one texture in a holder-counted
 * cache, so a Shape call is paired with a ReleaseShape. Shape pixels come from signed distances to
 * the edge. Text uses a lazily filled font cache, is broken into lines and measured, then blended
 * as shadow, outline and fill into a new texture per call. Shutdown empties both caches, and they
 * fill again on later use.
 */
#include "engine/gui/GuiArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/Files.h"
#include "engine/Resources.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Shapes
// ---------------------------------------------------------------------------------------------

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Signed distance to the shape's edge (negative inside), shape centred on the origin.
float ShapeDistance(const ShapeStyle& s, float px, float py, float hw, float hh) {
    switch (s.kind) {
        case ShapeStyle::Kind::Ellipse: {
            // Half sizes must be above zero here. The result is the scaled radius times the
            // shorter half size: exact for a circle, an approximation along an ellipse's longer
            // axis. With half sizes 20 and 10, the point (30, 0) has k = 1.5 and yields 5.
            const float nx = px / hw, ny = py / hh;
            const float k = std::sqrt(nx * nx + ny * ny);
            return (k - 1.0f) * std::min(hw, hh);
        }
        case ShapeStyle::Kind::Rect:
        case ShapeStyle::Kind::RoundRect: {
            // Capping the radius at the shorter half size turns an oversized radius into a pill
            // shape instead of folding the corners over.
            const float r = s.kind == ShapeStyle::Kind::Rect ? 0.0f : std::min(s.radius, std::min(hw, hh));
            // Distance is measured to a box shrunk by r, then r is taken off again, which rounds
            // the corners. With half sizes 10 and 5 and r = 5, the corner (10, 5) gives qx = qy =
            // 5, so 7.07 - 5 = 2.07, outside the shape.
            const float qx = std::fabs(px) - hw + r, qy = std::fabs(py) - hh + r;
            const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            // The second term is non-zero only inside the shrunk box, where the nearer side
            // decides the negative distance.
            return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
        }
    }
    return 0;
}

struct Pixel {
    float r, g, b, a;
};

// Non-premultiplied "over".
Pixel Over(Pixel dst, Pixel src) {
    // Returning src whole drops the colour a clear pixel was primed with, so that colour never
    // tints what is painted over it.
    if (dst.a <= 0) return src;
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return {src.r, src.g, src.b, 0};
    // Dividing by the combined alpha keeps the colour non-premultiplied. With both alphas 0.5, a
    // is 0.75 and the source colour weighs 0.5 / 0.75, two thirds.
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

// The key has to hold each style field that PaintPixel and its helpers read. A field left out
// would let two different looks share one texture. %g keeps six significant digits, so values
// closer than that count as equal.
std::string ShapeKey(const ShapeStyle& s, int w, int h) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%d|%g|%g,%g,%g,%g|%g,%g,%g,%g|%g,%g,%g,%g|%g|%g,%g,%g,%g|%g|%g|%g|%dx%d",
                  int(s.kind), s.radius, s.fillTop.r, s.fillTop.g, s.fillTop.b, s.fillTop.a, s.fillBottom.r,
                  s.fillBottom.g, s.fillBottom.b, s.fillBottom.a, s.outline.r, s.outline.g, s.outline.b, s.outline.a,
                  s.outlineWidth, s.shadow.r, s.shadow.g, s.shadow.b, s.shadow.a, s.shadowOffset, s.shadowBlur, s.gloss,
                  w, h);
    return buf;
}

// One cache entry: the texture with its placement, and the count of Shape calls not yet matched by
// ReleaseShape.
struct CachedShape {
    PaintedShape shape;
    int holders = 0;
};

std::unordered_map<std::string, CachedShape>& ShapeCache() {
    // Never destroyed: objects torn down while the program exits still give their shapes back.
    static auto* cache = new std::unordered_map<std::string, CachedShape>;
    return *cache;
}

// One pixel of a shape centred on the origin; (cx, cy) is the pixel's centre.
Pixel PaintPixel(const ShapeStyle& s, float cx, float cy, float hw, float hh, int h) {
    const float d = ShapeDistance(s, cx, cy, hw, hh);
    // Transparent pixels keep the edge colour so linear filtering shows no dark fringe.
    const Color edgeColor = s.outlineWidth > 0 ? s.outline : s.fillBottom;
    Pixel out{edgeColor.r, edgeColor.g, edgeColor.b, 0};
    if (s.shadow.a > 0) {
        // The shadow is the same shape moved down by shadowOffset, so the sample point is moved up
        // instead.
        const float ds = ShapeDistance(s, cx, cy - s.shadowOffset, hw, hh);
        // The floor of 1 avoids dividing by zero and gives an unblurred shadow the same one-pixel
        // soft edge as the shape. The ramp is centred on the shadow's edge, where it has half
        // strength.
        const float blur = std::max(1.0f, s.shadowBlur);
        const float sa = s.shadow.a * Clamp01(0.5f - ds / blur);
        out = Over(out, {s.shadow.r, s.shadow.g, s.shadow.b, sa});
    }
    // Coverage ramps over one pixel across the edge: d = -0.5 is fully covered, 0 is half, 0.5 is
    // clear.
    const float cover = Clamp01(0.5f - d);
    if (cover <= 0) return out;
    const float t = Clamp01((cy + hh) / std::max(1.0f, float(h)));
    Color fill = Color::Lerp(s.fillTop, s.fillBottom, t);
    // Gloss lightens towards white in the top half only and stays clear of the outline. Its
    // strength is 0.6 of s.gloss at t = 0, 0.3 at t = 0.25 and nothing at t = 0.5, so it ends
    // without a seam.
    if (s.gloss > 0 && t < 0.5f && d < -std::max(2.0f, s.outlineWidth + 2)) {
        const float g = s.gloss * (0.5f - t) * 1.2f;
        fill = Color{fill.r + (1 - fill.r) * g, fill.g + (1 - fill.g) * g, fill.b + (1 - fill.b) * g, fill.a};
    }
    if (s.outlineWidth > 0) {
        // The outline lies inside the edge. For a width of 2, d = -1 gives inner 0 (all outline),
        // d = -2 gives 0.5 and d = -3 gives 1 (all fill).
        const float inner = Clamp01(-(d + s.outlineWidth) + 0.5f);
        fill = Color::Lerp(s.outline, fill, inner);
    }
    return Over(out, {fill.r, fill.g, fill.b, fill.a * cover});
}

// True when a pixel is so deep inside that its colour depends on its row alone: fully covered,
// past the outline and the gloss edge, over the shadow's full strength. The distance to the edge
// only grows towards the centre line, so every pixel nearer it has the same colour.
bool DeepInside(const ShapeStyle& s, float cx, float cy, float hw, float hh) {
    const float d = ShapeDistance(s, cx, cy, hw, hh);
    // These tests mirror the ramps in PaintPixel and must change with them, or PaintShape would
    // copy a colour across pixels that differ. With an outline of 2 and gloss, d must be at most
    // -0.5, at most -2.5 and below -4.
    if (0.5f - d < 1.0f) return false;
    if (s.outlineWidth > 0 && -(d + s.outlineWidth) + 0.5f < 1.0f) return false;
    if (s.gloss > 0 && !(d < -std::max(2.0f, s.outlineWidth + 2))) return false;
    if (s.shadow.a <= 0) return true;
    const float ds = ShapeDistance(s, cx, cy - s.shadowOffset, hw, hh);
    return 0.5f - ds / std::max(1.0f, s.shadowBlur) >= 1.0f;
}

// Room around the shape's box for its shadow and the soft edge.
int ShapeMargin(const ShapeStyle& s) {
    // A blur of 4 and an offset of 2 give a margin of 7, so a 20x10 box gets a 34x24 texture. The
    // same margin is used on all four sides, which keeps the box centred.
    return s.shadow.a > 0 ? int(std::ceil(s.shadowBlur + std::fabs(s.shadowOffset))) + 1 : 1;
}

void StorePixel(const Pixel& out, uint8_t* p) {
    // Adding 0.5 rounds to nearest instead of truncating: 0.5 becomes 128. The clamp keeps the
    // cast within a byte.
    p[0] = uint8_t(Clamp01(out.r) * 255 + 0.5f);
    p[1] = uint8_t(Clamp01(out.g) * 255 + 0.5f);
    p[2] = uint8_t(Clamp01(out.b) * 255 + 0.5f);
    p[3] = uint8_t(Clamp01(out.a) * 255 + 0.5f);
}

// The RGBA pixels of the shape's texture: the box and its margin all round.
std::vector<uint8_t> PaintShape(const ShapeStyle& s, int w, int h) {
    const int margin = ShapeMargin(s);
    const int tw = w + margin * 2, th = h + margin * 2;
    std::vector<uint8_t> px(size_t(tw) * size_t(th) * 4);
    const float hw = w * 0.5f, hh = h * 0.5f;
    // Every style is mirror-symmetric left to right: paint the left half and copy it across.
    // Towards the middle a row is one colour, painted once.
    for (int j = 0; j < th; ++j) {
        uint8_t* row = &px[size_t(j) * tw * 4];
        // Moves the pixel's centre from texture coordinates to ones centred on the box, as
        // PaintPixel expects.
        const float cy = (j + 0.5f) - margin - hh;
        // An odd width counts its middle column in the left half: tw = 7 paints columns 0 to 3 and
        // mirrors them to 6 down to 3.
        const int half = (tw + 1) / 2;
        // The row's middle pixel is its deepest: when even it is not deep, none is.
        const bool canFlatten = DeepInside(s, (half - 0.5f) - margin - hw, cy, hw, hh);
        bool flat = false;
        uint8_t* p = row;
        for (int i = 0; i < half; ++i, p += 4) {
            if (flat) {
                // flat can only be set after a pixel of this row was painted, so p - 4 is always
                // within the row.
                std::memcpy(p, p - 4, 4);
            } else {
                const float cx = (i + 0.5f) - margin - hw;
                StorePixel(PaintPixel(s, cx, cy, hw, hh, h), p);
                flat = canFlatten && DeepInside(s, cx, cy, hw, hh);
            }
            std::memcpy(row + size_t(tw - 1 - i) * 4, p, 4);
        }
    }
    return px;
}

// ---------------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------------

std::string& FontResource() {
    static std::string path = "font/HYK2GJM";
    return path;
}

// The failed flag sticks until Shutdown resets the state. The map owns its fonts, keyed by size,
// outline and bold.
struct FontState {
    bool ready = false, failed = false;
    std::string file;
    std::map<std::tuple<int, int, bool>, TTF_Font*> fonts;
};

FontState& Fonts() {
    static FontState state;
    return state;
}

TTF_Font* GetFont(int size, int outline, bool bold) {
    FontState& st = Fonts();
    // After a failure each call gives null at once, so the error is logged once and not for every
    // piece of text drawn.
    if (st.failed) return nullptr;
    if (!st.ready) {
        // SDL_ttf may already have been started elsewhere, in which case it is used as it is.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            EngineLog::Error(std::string("gui: font system failed: ") + TTF_GetError());
            st.failed = true;
            return nullptr;
        }
        auto file = Resources::FindFile(FontResource(), {".ttc", ".ttf", ".otf"});
        if (!file) {
            EngineLog::Error("gui: font not found: " + FontResource());
            st.failed = true;
            return nullptr;
        }
        st.file = file->string();
        st.ready = true;
    }
    // Clamping before the key is built lets out-of-range sizes share one font: 300 and 256 open
    // the same entry.
    size = std::clamp(size, 4, 256);
    const auto key = std::make_tuple(size, outline, bold);
    if (auto it = st.fonts.find(key); it != st.fonts.end()) return it->second;
    // The 1 makes SDL_ttf close the stream itself, and the final 0 picks the first face of a .ttc
    // collection.
    TTF_Font* font = TTF_OpenFontIndexRW(Files::Open(st.file), 1, size, 0);
    if (!font) {
        EngineLog::Error(std::string("gui: cannot open font: ") + TTF_GetError());
        st.failed = true;
        return nullptr;
    }
    // Style and outline are state of the font object, which is why they are part of the key:
    // changing them on a shared font would alter other text. The returned pointer belongs to the
    // cache and dangles after Shutdown.
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    st.fonts[key] = font;
    return font;
}

// Bytes of the UTF-8 sequence starting at s[i].
size_t Utf8Len(unsigned char c) {
    // The lead byte's high bits give the length: 0xE4 >> 4 is 14, so 3 bytes. Stray continuation
    // bytes count as 1, so a loop stepping by this always advances.
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

uint32_t Utf8Code(const std::string& s, size_t i) {
    const unsigned char c = s[i];
    const size_t n = Utf8Len(c);
    // A sequence cut off by the end of the string yields its lead byte instead of reading past the
    // end.
    if (n == 1 || i + n > s.size()) return c;
    // The mask strips the length bits from the lead byte. For E4 B8 AD, n = 3 leaves 4, then
    // 0x138, then 0x4E2D.
    uint32_t cp = c & (0xff >> (n + 1));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
    return cp;
}

int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Breaks the text into lines: at "\n", and within the width at spaces, or anywhere between
// wide (CJK) characters, which have no spaces to break at.
std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Empty paragraphs take this path too, so blank lines keep their place. A wrapWidth of
        // zero or less turns wrapping off.
        if (wrapWidth <= 0 || LineWidth(font, para) <= wrapWidth) {
            lines.push_back(para);
        } else {
            std::string cur;
            size_t lastBreak = std::string::npos;  // position in cur after which a break is allowed
            for (size_t i = 0; i < para.size();) {
                const size_t n = Utf8Len(static_cast<unsigned char>(para[i]));
                const uint32_t cp = Utf8Code(para, i);
                const std::string ch = para.substr(i, n);
                const bool wide = cp >= 0x2E80;
                // Allows a break before a wide character, even right after Latin text. It must be
                // noted before ch is appended, while cur.size() is still ch's start.
                if (wide && !cur.empty()) lastBreak = cur.size();
                cur += ch;
                if (cp == ' ') lastBreak = cur.size();
                // The second condition keeps at least one character on a line, so a character
                // wider than wrapWidth stands alone instead of producing empty lines.
                if (LineWidth(font, cur) > wrapWidth && cur.size() > ch.size()) {
                    // Without a break point the word is split before the character that
                    // overflowed. If "ab cd" overflows at "d", lastBreak is 3: "ab" is pushed with
                    // its space trimmed and "cd" carries on.
                    size_t cut = lastBreak != std::string::npos && lastBreak > 0 ? lastBreak : cur.size() - ch.size();
                    std::string head = cur.substr(0, cut);
                    while (!head.empty() && head.back() == ' ') head.pop_back();
                    lines.push_back(head);
                    cur = cur.substr(cut);
                    while (!cur.empty() && cur.front() == ' ') cur.erase(cur.begin());
                    // The old position indexed the line just cut, so it means nothing in the
                    // shortened cur.
                    lastBreak = std::string::npos;
                }
                if (wide) lastBreak = cur.size();
                i += n;
            }
            lines.push_back(cur);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Draws an SDL text surface into the RGBA buffer at (x, y) in one colour, "over".
void Blit(std::vector<uint8_t>& dst, int dw, int dh, SDL_Surface* src, int x, int y, Color color) {
    // RGBA32 fixes the byte order as R, G, B, A on any platform. Only the alpha is read from the
    // surface, as the glyph's coverage. The caller still owns src, and only the converted copy is
    // freed here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int j = 0; j < rgba->h; ++j) {
        const int ty = y + j;
        if (ty < 0 || ty >= dh) continue;
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + j * rgba->pitch;
        for (int i = 0; i < rgba->w; ++i) {
            const int tx = x + i;
            if (tx < 0 || tx >= dw) continue;
            const float sa = row[i * 4 + 3] / 255.0f * color.a;
            if (sa <= 0) continue;
            uint8_t* d = &dst[(size_t(ty) * dw + tx) * 4];
            const Pixel out =
                Over({d[0] / 255.0f, d[1] / 255.0f, d[2] / 255.0f, d[3] / 255.0f}, {color.r, color.g, color.b, sa});
            d[0] = uint8_t(Clamp01(out.r) * 255 + 0.5f);
            d[1] = uint8_t(Clamp01(out.g) * 255 + 0.5f);
            d[2] = uint8_t(Clamp01(out.b) * 255 + 0.5f);
            d[3] = uint8_t(Clamp01(out.a) * 255 + 0.5f);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

// widths runs parallel to lines and excludes the padding, while width and height include pad on
// both sides.
struct Layout {
    std::vector<std::string> lines;
    std::vector<int> widths;
    int lineHeight = 0, width = 0, height = 0, pad = 0;
};

// Pass a fresh Layout, since widths is appended to. Returns false when no font can be had.
bool LayoutText(const std::string& text, const TextFormat& f, int wrapWidth, Layout& out) {
    TTF_Font* font = GetFont(f.size, 0, f.bold);
    if (!font) return false;
    // Room for the outline and shadow on every side: an outline of 2 and an offset of 1.5 give 4,
    // so a 50x20 line takes 58x28.
    out.pad = f.outline + int(std::ceil(std::fabs(f.shadowOffset)));
    out.lines = BreakLines(font, text, f.wrap && wrapWidth > 0 ? wrapWidth - out.pad * 2 : 0);
    out.lineHeight = TTF_FontHeight(font);
    out.width = 0;
    for (const auto& l : out.lines) {
        out.widths.push_back(LineWidth(font, l));
        out.width = std::max(out.width, out.widths.back());
    }
    const int n = int(out.lines.size());
    out.width += out.pad * 2;
    // The spacing is truncated to whole pixels just as in Text; the two must agree or the last
    // line would miss the texture's bottom.
    out.height = n * out.lineHeight + std::max(0, n - 1) * int(f.lineSpacing) + out.pad * 2;
    return true;
}

}  // namespace

PaintedShape GuiArt::Shape(const ShapeStyle& style, int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    std::string key = ShapeKey(style, width, height);
    CachedShape& cached = ShapeCache()[key];
    ++cached.holders;
    // The holder is counted first, so a cache hit and a new painting are both balanced by one
    // release.
    if (Textures::IsAlive(cached.shape.texture.id)) return cached.shape;
    // Painted when first drawn, and again should its pixels be needed after the GPU took them.
    const int margin = ShapeMargin(style), tw = width + margin * 2, th = height + margin * 2;
    cached.shape.texture =
        Textures::Create("gui/shape", tw, th, [style, width, height] { return PaintShape(style, width, height); });
    // The negative origin puts the shape's box, not its margin, at (0, 0).
    cached.shape.local = {float(-margin), float(-margin), float(tw), float(th)};
    cached.shape.key = std::move(key);
    return cached.shape;
}

void GuiArt::ReleaseShape(const PaintedShape& shape) {
    auto& cache = ShapeCache();
    auto it = cache.find(shape.key);
    // A shape painted again since (its texture went) is another holding.
    if (it == cache.end() || it->second.shape.texture.id != shape.texture.id) return;
    // Two Shape calls for one key leave a count of 2, so the first release keeps the texture and
    // the second destroys it.
    if (--it->second.holders > 0) return;
    Textures::Destroy(it->second.shape.texture);
    cache.erase(it);
}

// Computes a single pixel with the same formula as PaintShape, without painting the rest. x and y
// are texture coordinates, so (margin, margin) is the box's top left pixel.
std::array<uint8_t, 4> GuiArt::ShapePixel(const ShapeStyle& style, int width, int height, int x, int y) {
    const int margin = ShapeMargin(style);
    const float hw = width * 0.5f, hh = height * 0.5f;
    std::array<uint8_t, 4> rgba;
    StorePixel(PaintPixel(style, (x + 0.5f) - margin - hw, (y + 0.5f) - margin - hh, hw, hh, height), rgba.data());
    return rgba;
}

// Shares LayoutText with Text, so both report the same size for the same input. Empty text or a
// missing font measures zero.
Vector2 GuiArt::MeasureText(const std::string& utf8, const TextFormat& format, int wrapWidth) {
    Layout l;
    if (utf8.empty() || !LayoutText(utf8, format, wrapWidth, l)) return {};
    return {float(l.width), float(l.height)};
}

TextureHandle GuiArt::Text(const std::string& utf8, const TextFormat& f, int wrapWidth, Vector2& size) {
    size = {};
    Layout l;
    // Text made only of line breaks is 0 wide when there is no padding, and gets no texture. On
    // each of these early returns size stays zero.
    if (utf8.empty() || !LayoutText(utf8, f, wrapWidth, l) || l.width <= 0) return {};
    TTF_Font* fill = GetFont(f.size, 0, f.bold);
    TTF_Font* outline = f.outline > 0 ? GetFont(f.size, f.outline, f.bold) : nullptr;
    std::vector<uint8_t> px(size_t(l.width) * size_t(l.height) * 4);
    // Clear pixels carry the text colour so filtering leaves no dark fringe.
    const Color edge = f.outline > 0 ? f.outlineColor : f.color;
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = uint8_t(Clamp01(edge.r) * 255);
        px[i + 1] = uint8_t(Clamp01(edge.g) * 255);
        px[i + 2] = uint8_t(Clamp01(edge.b) * 255);
    }
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < l.lines.size(); ++i) {
        if (l.lines[i].empty()) continue;
        const int inner = l.width - l.pad * 2;
        int x = l.pad;
        if (f.align == AlignType::Center) x += (inner - l.widths[i]) / 2;
        else if (f.align == AlignType::Right) x += inner - l.widths[i];
        const int y = l.pad + int(i) * (l.lineHeight + int(f.lineSpacing));
        if (f.shadowColor.a > 0 && f.shadowOffset != 0) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outline ? outline : fill, l.lines[i].c_str(), white)) {
                // Outlined glyphs extend f.outline pixels beyond the plain ones on each side, so
                // their surface starts that much further up and left to line up with the fill.
                const int o = outline ? -f.outline : 0;
                Blit(px, l.width, l.height, s, x + o, y + o + int(f.shadowOffset), f.shadowColor);
                SDL_FreeSurface(s);
            }
        }
        if (outline) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(outline, l.lines[i].c_str(), white)) {
                Blit(px, l.width, l.height, s, x - f.outline, y - f.outline, f.outlineColor);
                SDL_FreeSurface(s);
            }
        }
        // The fill goes last because the outline surface also covers the glyph's inside.
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, l.lines[i].c_str(), white)) {
            Blit(px, l.width, l.height, s, x, y, f.color);
            SDL_FreeSurface(s);
        }
    }
    size = {float(l.width), float(l.height)};
    return Textures::Create("gui/text", l.width, l.height, px.data());
}

void GuiArt::SetFontPath(const std::string& resourcePath) {
    if (resourcePath == FontResource()) return;
    // Must come before new text is drawn: it clears ready and failed, so the next GetFont looks up
    // the new path even if the old one was not found.
    Shutdown();
    FontResource() = resourcePath;
}

void GuiArt::Shutdown() {
    FontState& st = Fonts();
    for (auto& [key, font] : st.fonts) TTF_CloseFont(font);
    st = FontState{};
    // Textures go regardless of holders. A later ReleaseShape for one of them finds no matching
    // entry and does nothing.
    for (auto& [key, cached] : ShapeCache()) Textures::Destroy(cached.shape.texture);
    ShapeCache().clear();
}
