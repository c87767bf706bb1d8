#pragma once
// Textures by resource path. Pixels are decoded once (PNG through SDL2_image) and stay on the CPU,
// so the headless backend can read them and a lost GL context can be refilled. Without a GPU a
// picture's file is decoded only when its pixels (or its atlas page's) are first asked for: until
// then only the size is read from the PNG header.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A small handle: id 0 is "no texture". Width and height are in pixels.
struct TextureHandle {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle& o) const { return id == o.id; }
};

// A rectangle of RGBA pixels for the GPU to write into a texture it holds (x, y: its top left).
struct TexturePatch {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Where a texture's pixels are sampled: `texture` is the texture itself, or the atlas page that
// holds a copy; a uv of the texture maps to (u0 + u * uScale, v0 + v * vScale) there.
struct TextureSlot {
    uint32_t texture = 0;
    float u0 = 0, v0 = 0, uScale = 1, vScale = 1;
};

class Textures {
public:
    // The texture of a resource path ("city/other/coin" finds city/other/coin.png); cached per path.
    // A missing or broken file gives an empty handle and is logged once per path. Loaded pictures
    // up to 1024 pixels a side are also copied onto shared atlas pages, so sprites batch together.
    static TextureHandle Load(const std::string& path);
    // Decodes PNG bytes (from a bundle) under a name; cached by that name like Load.
    static TextureHandle LoadFromMemory(const std::string& name, std::span<const uint8_t> bytes);
    // Decodes a PNG file outside the resource folders (a download) under a name; cached by that
    // name like Load. A missing file gives an empty handle and is logged once per name.
    static TextureHandle LoadFromFile(const std::string& name, const std::string& file);
    // A texture made from RGBA pixels (row 0 at the top), not cached by name and never put on an
    // atlas page (it may change); nullptr pixels = clear.
    static TextureHandle Create(const std::string& name, int width, int height, const uint8_t* rgba);
    // A texture whose `painter` makes its width x height RGBA pixels when they are first asked for.
    static TextureHandle Create(const std::string& name, int width, int height,
                                std::function<std::vector<uint8_t>()> painter);
    // Overwrites the pixels of a created texture of the same size.
    static void Update(TextureHandle texture, const uint8_t* rgba);
    static void Destroy(TextureHandle texture);

    static bool IsAlive(uint32_t id);
    // The path or name the texture was made under ("" for an unknown id).
    static std::string_view PathOf(uint32_t id);
    // RGBA pixels, row 0 at the top (empty for an unknown id). Pixels a file or a painter can make
    // again leave the CPU once uploaded (or copied to their atlas page) and come back when asked for.
    static std::span<const uint8_t> Pixels(uint32_t id);
    static TextureHandle Get(uint32_t id);
    static TextureSlot SlotOf(uint32_t id);

    // GPU side, for the backend: its texture object for an id (0 = none yet), whether the pixels
    // changed since the last upload, and the bookkeeping after an upload.
    static uint32_t GpuId(uint32_t id);
    static bool NeedsUpload(uint32_t id);
    static std::pair<int, int> DirtyRows(uint32_t id);  // [top, bottom) of the changed rows
    // Pictures placed on an atlas page since it let its CPU pixels go, to write into the GPU's
    // texture as they are (taken once).
    static std::vector<TexturePatch> TakePatches(uint32_t id);
    static void MarkUploaded(uint32_t id, uint32_t gpuId);
    // GPU objects of destroyed textures, for the backend to delete on its thread.
    static std::span<const uint32_t> DeadGpuIds();
    static void ClearDeadGpuIds();
    static void ForgetGpuObjects();  // the GL context went away: everything uploads again
    // The live textures the GPU holds and their bytes of RGBA pixels (atlas pages count once,
    // the pictures on them not again): what the driver keeps a copy of.
    struct GpuUse {
        size_t bytes = 0;
        size_t count = 0;
    };
    static GpuUse LiveGpu();
    // On (with a GPU): pictures decode as they load, and those still pending decode now.
    static void SetDecodeOnLoad(bool decodeOnLoad);
    static void DropAll();  // tests: forget every texture
};
