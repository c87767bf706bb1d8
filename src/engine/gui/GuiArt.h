#pragma once
// Pixels the toolkit makes itself: shapes painted from a ShapeStyle and text through SDL2_ttf.
// Both are cached: a shape per (style, size), a font per (size, outline, bold). Internal.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Vector.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture.h"

class GuiArt {
public:
    // The shape at this size, painted once and reused by every object of the same look. Each call
    // holds it until ReleaseShape: a shape nobody holds any more leaves the cache and the GPU (a bar
    // that shrinks frame by frame would otherwise keep a texture for every width it passed).
    static PaintedShape Shape(const ShapeStyle& style, int width, int height);
    static void ReleaseShape(const PaintedShape& shape);
    // One RGBA pixel of that shape's texture, worked out on its own (x, y from the texture's top left).
    static std::array<uint8_t, 4> ShapePixel(const ShapeStyle& style, int width, int height, int x, int y);
    // A new texture with the text (owned by the caller: Textures::Destroy when replaced).
    // wrapWidth 0 keeps one line per "\n". Empty text gives an empty handle.
    static TextureHandle Text(const std::string& utf8, const TextFormat& format, int wrapWidth, Vector2& size);
    // The laid out size without making a texture.
    static Vector2 MeasureText(const std::string& utf8, const TextFormat& format, int wrapWidth);

    static void SetFontPath(const std::string& resourcePath);
    static void Shutdown();  // closes fonts and forgets painted shapes (tests)
};
