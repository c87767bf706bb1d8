#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/render/TextureAtlas.h"

namespace {

struct TextureEntry {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, row 0 at the top; empty while pending
    uint32_t gpuId = 0;
    bool dirty = true;
    bool alive = false;
    TextureSlot slot;                   // where sprites sample it: itself, or its place on an atlas page
    int atlasX = 0, atlasY = 0;         // on a page: the top-left pixel of the picture there
    std::vector<uint32_t> patches;      // a page: pictures placed since it let its pixels go, to upload
    int dirtyTop = 0, dirtyBottom = 0;  // rows changed since the last upload (all when first made)
    // Pixels not made yet: decoded from `file` (a picture), painted by `painter`, or cleared (an
    // atlas page) when first asked for.
    bool pending = false;
    std::string file;
    std::function<std::vector<uint8_t>()> painter;

    bool CanRemake() const { return !file.empty() || painter; }

    void MarkAllDirty() {
        dirty = true;
        dirtyTop = 0;
        dirtyBottom = height;
    }
};

// Entries never move (deque) so PathOf can hand out views; ids are index + 1 and freed slots are reused.
struct TextureStore {
    std::deque<TextureEntry> entries;
    std::vector<uint32_t> freeIds;
    std::unordered_map<std::string, uint32_t> byPath;
    std::unordered_set<std::string> reportedMissing;
    std::vector<uint32_t> deadGpuIds;
    TextureAtlas atlas;
    std::vector<uint32_t> pageIds;  // atlas page index -> texture id
    // Pending pictures placed on a page still to be copied there, by page index.
    std::vector<std::vector<uint32_t>> pageBacklog;
    bool decodeOnLoad = false;

    TextureEntry* Find(uint32_t id) {
        if (id == 0 || id > entries.size()) return nullptr;
        TextureEntry& e = entries[id - 1];
        return e.alive ? &e : nullptr;
    }

    uint32_t Add(std::string path, int width, int height, std::vector<uint8_t> pixels) {
        uint32_t id;
        if (!freeIds.empty()) {
            id = freeIds.back();
            freeIds.pop_back();
        } else {
            entries.emplace_back();
            id = static_cast<uint32_t>(entries.size());
        }
        TextureEntry& e = entries[id - 1];
        e = TextureEntry{std::move(path), width, height, std::move(pixels), 0, true, true, {id, 0, 0, 1, 1}, 0, height};
        return id;
    }

    TextureHandle HandleOf(uint32_t id) {
        const TextureEntry* e = Find(id);
        return e ? TextureHandle{id, e->width, e->height} : TextureHandle{};
    }

    void ReportMissingOnce(const std::string& path, const char* why) {
        if (reportedMissing.insert(path).second) EngineLog::Warning("texture " + path + ": " + why);
    }
};

TextureStore& Store() {
    // Never destroyed: objects torn down while the program exits may still reach it.
    static auto* store = new TextureStore;
    return *store;
}

// Copies a picture onto its place on an atlas page, its edge pixels repeated into the padding so
// filtering at the border never picks up a neighbour.
void CopyPadded(const TextureEntry& e, uint8_t* out, int outWidth, int x, int y) {
    constexpr int kPad = TextureAtlas::kPadding;
    for (int row = -kPad; row < e.height + kPad; ++row) {
        const int srcRow = std::clamp(row, 0, e.height - 1);
        uint8_t* dst = &out[(size_t(y + row) * size_t(outWidth) + size_t(x - kPad)) * 4];
        for (int col = -kPad; col < e.width + kPad; ++col, dst += 4) {
            const int srcCol = std::clamp(col, 0, e.width - 1);
            std::copy_n(&e.pixels[(size_t(srcRow) * e.width + size_t(srcCol)) * 4], 4, dst);
        }
    }
}

void CopyToPage(const TextureEntry& e, TextureEntry& page) {
    CopyPadded(e, page.pixels.data(), page.width, e.atlasX, e.atlasY);
}

// Pixels that can be made again need not stay on the CPU once the GPU or their atlas page has
// them; they come back if asked for (a lost GL context, a test).
void ReleaseIfRemakeable(TextureEntry& e) {
    if (!e.CanRemake() || e.pending) return;
    std::vector<uint8_t>().swap(e.pixels);
    e.pending = true;
}

void MakePixels(TextureStore& store, TextureEntry& e);

TextureSlot SlotOnPage(const TextureEntry& e, uint32_t pageId, const TextureEntry& page) {
    const float w = float(page.width), h = float(page.height);
    return TextureSlot{pageId, float(e.atlasX) / w, float(e.atlasY) / h, float(e.width) / w, float(e.height) / h};
}

// A page grows with what it holds: its pixels keep their places, the pictures on it get uvs for
// the new size, and the GPU gets a texture of that size.
void ResizePage(TextureStore& store, uint32_t pageId, int width, int height) {
    TextureEntry& page = *store.Find(pageId);
    if (!page.pixels.empty()) {
        std::vector<uint8_t> grown(size_t(width) * size_t(height) * 4, 0);
        for (int row = 0; row < page.height; ++row)
            std::copy_n(&page.pixels[size_t(row) * size_t(page.width) * 4], size_t(page.width) * 4,
                        &grown[size_t(row) * size_t(width) * 4]);
        page.pixels = std::move(grown);
    }
    page.width = width;
    page.height = height;
    if (page.gpuId) store.deadGpuIds.push_back(page.gpuId);
    page.gpuId = 0;
    page.MarkAllDirty();
    page.patches.clear();  // the whole page goes up
    for (size_t i = 0; i < store.entries.size(); ++i) {
        TextureEntry& e = store.entries[i];
        if (e.alive && e.slot.texture == pageId && i + 1 != pageId) e.slot = SlotOnPage(e, pageId, page);
    }
}

// An atlas page need not keep its pixels once the GPU has them: they are copied together again
// from its pictures should they be asked for, and pictures placed later go up on their own.
void ReleasePage(TextureStore& store, size_t pageIndex) {
    const uint32_t pageId = store.pageIds[pageIndex];
    TextureEntry& page = *store.Find(pageId);
    if (page.pending || page.dirty || page.gpuId == 0) return;
    std::vector<uint8_t>().swap(page.pixels);
    page.pending = true;
    auto& backlog = store.pageBacklog[pageIndex];
    backlog.clear();
    for (size_t i = 0; i < store.entries.size(); ++i)
        if (store.entries[i].alive && store.entries[i].slot.texture == pageId && i + 1 != pageId)
            backlog.push_back(uint32_t(i + 1));
}

uint32_t PageFor(TextureStore& store, int pageIndex) {
    while (store.pageIds.size() <= size_t(pageIndex)) {
        const std::string name = "atlas/" + std::to_string(store.pageIds.size());
        const uint32_t pageId = store.Add(name, TextureAtlas::kMinPageSize, TextureAtlas::kMinPageSize, {});
        store.Find(pageId)->pending = true;
        store.pageIds.push_back(pageId);
        store.pageBacklog.emplace_back();
    }
    return store.pageIds[size_t(pageIndex)];
}

// Gives a loaded picture its place on an atlas page. Its pixels go there now, or, while they are
// pending, when the page's own pixels are first asked for.
void PlaceInAtlas(TextureStore& store, uint32_t id) {
    TextureEntry* e = store.Find(id);
    auto placement = store.atlas.Place(e->width, e->height);
    if (!placement) return;
    constexpr int kPad = TextureAtlas::kPadding;
    const uint32_t pageId = PageFor(store, placement->page);
    TextureEntry& page = *store.Find(pageId);
    if (const auto [width, height] = store.atlas.PageSize(placement->page);
        width != page.width || height != page.height)
        ResizePage(store, pageId, width, height);
    e->atlasX = placement->x;
    e->atlasY = placement->y;
    e->slot = SlotOnPage(*e, pageId, page);
    if (page.pending && page.gpuId != 0 && (!page.dirty || page.dirtyTop >= page.dirtyBottom)) {
        // The GPU has the page but the CPU let it go: the picture goes up on its own.
        store.pageBacklog[size_t(placement->page)].push_back(id);
        page.patches.push_back(id);
        page.dirty = true;
        page.dirtyTop = page.dirtyBottom = 0;
        return;
    }
    if (e->pending || page.pending) {
        store.pageBacklog[size_t(placement->page)].push_back(id);
    } else {
        CopyToPage(*e, page);
        ReleaseIfRemakeable(*e);
    }
    if (store.decodeOnLoad) MakePixels(store, page);
    // Only the rows of the new picture go up again, not the whole page.
    const int top = placement->y - kPad, bottom = placement->y + e->height + kPad;
    page.dirtyTop = page.dirty ? std::min(page.dirtyTop, top) : top;
    page.dirtyBottom = page.dirty ? std::max(page.dirtyBottom, bottom) : bottom;
    page.dirty = true;
}

// Converts whatever SDL_image decoded into tightly packed RGBA bytes.
bool ToRgba(SDL_Surface* decoded, int& width, int& height, std::vector<uint8_t>& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    out.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < height; ++row) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        std::copy(src, src + width * 4, out.begin() + static_cast<ptrdiff_t>(row) * width * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool DecodeRgba(const std::string& name, SDL_RWops* rw, int& width, int& height, std::vector<uint8_t>& pixels) {
    TextureStore& store = Store();
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        store.ReportMissingOnce(name, IMG_GetError());
        return false;
    }
    bool ok = ToRgba(decoded, width, height, pixels);
    SDL_FreeSurface(decoded);
    if (!ok) store.ReportMissingOnce(name, SDL_GetError());
    return ok;
}

// `file`, when the bytes came from one, lets the pixels go once placed and decode again later.
TextureHandle Decode(const std::string& name, SDL_RWops* rw, const std::string& file = {}) {
    TextureStore& store = Store();
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (!DecodeRgba(name, rw, width, height, pixels)) return {};
    uint32_t id = store.Add(name, width, height, std::move(pixels));
    store.Find(id)->file = file;
    store.byPath[name] = id;
    PlaceInAtlas(store, id);
    return {id, width, height};
}

// Width and height from a PNG's header chunk, without decoding; none when the file is no PNG.
std::optional<std::pair<int, int>> PngSize(const std::string& file) {
    static constexpr std::array<uint8_t, 16> kStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    const auto head = Files::ReadBytes(file, 24).value_or(std::vector<uint8_t>{});
    if (head.size() < 24) return std::nullopt;
    if (!std::equal(kStart.begin(), kStart.end(), head.begin())) return std::nullopt;
    auto be32 = [&head](size_t at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
    };
    const uint32_t width = be32(16), height = be32(20);
    // Beyond this the full decode reports the problem as it always did.
    constexpr uint32_t kLargest = 1u << 14;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return std::pair{int(width), int(height)};
}

// Only the size now: a headless run never looks at most pictures' pixels.
TextureHandle LoadPending(const std::string& path, const std::string& file, int width, int height) {
    TextureStore& store = Store();
    uint32_t id = store.Add(path, width, height, {});
    TextureEntry& e = *store.Find(id);
    e.pending = true;
    e.file = file;
    store.byPath[path] = id;
    PlaceInAtlas(store, id);
    return {id, width, height};
}

// A picture whose file no longer decodes to its header's size stays clear, with a warning.
void DecodePending(TextureStore& store, TextureEntry& e) {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    if (DecodeRgba(e.path, Files::Open(e.file), width, height, pixels) && (width != e.width || height != e.height)) {
        store.ReportMissingOnce(e.path, "changed size since it was loaded");
        pixels.clear();
    }
    if (pixels.empty()) pixels.assign(size_t(e.width) * e.height * 4, 0);
    e.pixels = std::move(pixels);
}

void MakePixels(TextureStore& store, TextureEntry& e) {
    if (e.pending) {
        e.pending = false;
        if (!e.file.empty()) DecodePending(store, e);
        else if (e.painter) e.pixels = e.painter();
        else e.pixels.assign(size_t(e.width) * e.height * 4, 0);
    }
    for (size_t page = 0; page < store.pageIds.size(); ++page) {
        if (store.Find(store.pageIds[page]) != &e || store.pageBacklog[page].empty()) continue;
        const auto backlog = std::move(store.pageBacklog[page]);
        store.pageBacklog[page].clear();
        for (uint32_t id : backlog) {
            // A picture destroyed meanwhile may have left its id to a texture elsewhere.
            TextureEntry* picture = store.Find(id);
            if (!picture || picture->slot.texture != store.pageIds[page]) continue;
            MakePixels(store, *picture);
            CopyToPage(*picture, e);
            ReleaseIfRemakeable(*picture);
        }
    }
}

TextureEntry* FindWithPixels(uint32_t id) {
    TextureStore& store = Store();
    TextureEntry* e = store.Find(id);
    if (e) MakePixels(store, *e);
    return e;
}

}  // namespace

TextureHandle Textures::Load(const std::string& path) {
    TextureStore& store = Store();
    if (auto it = store.byPath.find(path); it != store.byPath.end()) return store.HandleOf(it->second);
    auto file = Resources::FindFile(path, {".png"});
    if (!file) {
        store.ReportMissingOnce(path, "not found");
        return {};
    }
    if (!store.decodeOnLoad)
        if (auto size = PngSize(file->string())) return LoadPending(path, file->string(), size->first, size->second);
    return Decode(path, Files::Open(*file), file->string());
}

TextureHandle Textures::LoadFromMemory(const std::string& name, std::span<const uint8_t> bytes) {
    TextureStore& store = Store();
    if (auto it = store.byPath.find(name); it != store.byPath.end()) return store.HandleOf(it->second);
    return Decode(name, SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

TextureHandle Textures::LoadFromFile(const std::string& name, const std::string& file) {
    TextureStore& store = Store();
    if (auto it = store.byPath.find(name); it != store.byPath.end()) return store.HandleOf(it->second);
    SDL_RWops* rw = file.empty() ? nullptr : Files::Open(file);
    if (!rw) {
        store.ReportMissingOnce(name, "not found");
        return {};
    }
    return Decode(name, rw, file);
}

TextureHandle Textures::Create(const std::string& name, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    if (rgba) std::copy(rgba, rgba + pixels.size(), pixels.begin());
    uint32_t id = Store().Add(name, width, height, std::move(pixels));
    return {id, width, height};
}

TextureHandle Textures::Create(const std::string& name, int width, int height,
                               std::function<std::vector<uint8_t>()> painter) {
    if (width <= 0 || height <= 0 || !painter) return {};
    TextureStore& store = Store();
    uint32_t id = store.Add(name, width, height, {});
    TextureEntry& e = *store.Find(id);
    e.pending = true;
    e.painter = std::move(painter);
    return {id, width, height};
}

void Textures::Update(TextureHandle texture, const uint8_t* rgba) {
    TextureEntry* e = FindWithPixels(texture.id);
    if (!e || !rgba) return;
    std::copy(rgba, rgba + e->pixels.size(), e->pixels.begin());
    e->MarkAllDirty();
}

void Textures::Destroy(TextureHandle texture) {
    TextureStore& store = Store();
    TextureEntry* e = store.Find(texture.id);
    if (!e) return;
    if (auto it = store.byPath.find(e->path); it != store.byPath.end() && it->second == texture.id)
        store.byPath.erase(it);
    if (e->gpuId) store.deadGpuIds.push_back(e->gpuId);
    *e = TextureEntry{};
    store.freeIds.push_back(texture.id);
}

Textures::GpuUse Textures::LiveGpu() {
    GpuUse use;
    for (const TextureEntry& e : Store().entries)
        if (e.alive && e.gpuId != 0) {
            use.bytes += size_t(e.width) * size_t(e.height) * 4;
            ++use.count;
        }
    return use;
}

bool Textures::IsAlive(uint32_t id) { return Store().Find(id) != nullptr; }

std::string_view Textures::PathOf(uint32_t id) {
    const TextureEntry* e = Store().Find(id);
    return e ? std::string_view(e->path) : std::string_view();
}

std::span<const uint8_t> Textures::Pixels(uint32_t id) {
    const TextureEntry* e = FindWithPixels(id);
    return e ? std::span<const uint8_t>(e->pixels) : std::span<const uint8_t>();
}

TextureHandle Textures::Get(uint32_t id) { return Store().HandleOf(id); }

TextureSlot Textures::SlotOf(uint32_t id) {
    const TextureEntry* e = Store().Find(id);
    return e ? e->slot : TextureSlot{};
}

uint32_t Textures::GpuId(uint32_t id) {
    const TextureEntry* e = Store().Find(id);
    return e ? e->gpuId : 0;
}

bool Textures::NeedsUpload(uint32_t id) {
    const TextureEntry* e = Store().Find(id);
    return e && e->dirty;
}

std::pair<int, int> Textures::DirtyRows(uint32_t id) {
    const TextureEntry* e = Store().Find(id);
    return e && e->dirty ? std::pair{e->dirtyTop, e->dirtyBottom} : std::pair{0, 0};
}

void Textures::MarkUploaded(uint32_t id, uint32_t gpuId) {
    TextureStore& store = Store();
    TextureEntry* e = store.Find(id);
    if (!e) return;
    e->gpuId = gpuId;
    e->dirty = false;
    ReleaseIfRemakeable(*e);
    if (auto page = std::find(store.pageIds.begin(), store.pageIds.end(), id); page != store.pageIds.end())
        ReleasePage(store, size_t(page - store.pageIds.begin()));
}

std::vector<TexturePatch> Textures::TakePatches(uint32_t id) {
    TextureStore& store = Store();
    TextureEntry* page = store.Find(id);
    if (!page) return {};
    const std::vector<uint32_t> ids = std::move(page->patches);
    page->patches.clear();
    constexpr int kPad = TextureAtlas::kPadding;
    std::vector<TexturePatch> patches;
    for (uint32_t pictureId : ids) {
        // A picture destroyed meanwhile may have left its id to a texture elsewhere.
        TextureEntry* picture = store.Find(pictureId);
        if (!picture || picture->slot.texture != id) continue;
        MakePixels(store, *picture);
        TexturePatch& patch = patches.emplace_back();
        patch.x = picture->atlasX - kPad;
        patch.y = picture->atlasY - kPad;
        patch.width = picture->width + 2 * kPad;
        patch.height = picture->height + 2 * kPad;
        patch.rgba.resize(size_t(patch.width) * size_t(patch.height) * 4);
        CopyPadded(*picture, patch.rgba.data(), patch.width, kPad, kPad);
        ReleaseIfRemakeable(*picture);
    }
    return patches;
}

std::span<const uint32_t> Textures::DeadGpuIds() { return Store().deadGpuIds; }
void Textures::ClearDeadGpuIds() { Store().deadGpuIds.clear(); }

void Textures::ForgetGpuObjects() {
    for (TextureEntry& e : Store().entries) {
        e.gpuId = 0;
        e.MarkAllDirty();
        e.patches.clear();
    }
    Store().deadGpuIds.clear();
}

void Textures::SetDecodeOnLoad(bool decodeOnLoad) {
    TextureStore& store = Store();
    store.decodeOnLoad = decodeOnLoad;
    if (decodeOnLoad)
        for (TextureEntry& e : store.entries) MakePixels(store, e);
}

void Textures::DropAll() {
    const bool decodeOnLoad = Store().decodeOnLoad;
    Store() = TextureStore{};
    Store().decodeOnLoad = decodeOnLoad;
}
