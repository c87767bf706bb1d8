#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/EngineLog.h"
#include "engine/Resources.h"
#include "engine/render/TextureAtlas.h"

namespace {

struct TextureEntry {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, row 0 at the top
    uint32_t gpuId = 0;
    bool dirty = true;
    bool alive = false;
    TextureSlot slot;  // where sprites sample it: itself, or its place on an atlas page
    int dirtyTop = 0, dirtyBottom = 0;  // rows changed since the last upload (all when first made)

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
        if (reportedMissing.insert(path).second)
            EngineLog::Warning("texture " + path + ": " + why);
    }
};

TextureStore& Store() {
    // Never destroyed: objects torn down while the program exits may still reach it.
    static auto* store = new TextureStore;
    return *store;
}

// Copies a loaded picture onto an atlas page, its edge pixels repeated into the padding so
// filtering at the border never picks up a neighbour.
void PlaceInAtlas(TextureStore& store, uint32_t id) {
    TextureEntry* e = store.Find(id);
    auto placement = store.atlas.Place(e->width, e->height);
    if (!placement) return;
    constexpr int kPage = TextureAtlas::kPageSize, kPad = TextureAtlas::kPadding;
    while (store.pageIds.size() <= size_t(placement->page)) {
        const std::string name = "atlas/" + std::to_string(store.pageIds.size());
        store.pageIds.push_back(store.Add(name, kPage, kPage, std::vector<uint8_t>(size_t(kPage) * kPage * 4, 0)));
    }
    TextureEntry& page = *store.Find(store.pageIds[size_t(placement->page)]);
    for (int row = -kPad; row < e->height + kPad; ++row) {
        const int srcRow = std::clamp(row, 0, e->height - 1);
        uint8_t* dst = &page.pixels[(size_t(placement->y + row) * kPage + size_t(placement->x - kPad)) * 4];
        for (int col = -kPad; col < e->width + kPad; ++col, dst += 4) {
            const int srcCol = std::clamp(col, 0, e->width - 1);
            std::copy_n(&e->pixels[(size_t(srcRow) * e->width + size_t(srcCol)) * 4], 4, dst);
        }
    }
    // Only the rows of the new picture go up again, not the whole page.
    const int top = placement->y - kPad, bottom = placement->y + e->height + kPad;
    page.dirtyTop = page.dirty ? std::min(page.dirtyTop, top) : top;
    page.dirtyBottom = page.dirty ? std::max(page.dirtyBottom, bottom) : bottom;
    page.dirty = true;
    e->slot = TextureSlot{store.pageIds[size_t(placement->page)], float(placement->x) / kPage,
                          float(placement->y) / kPage, float(e->width) / kPage, float(e->height) / kPage};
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

TextureHandle Decode(const std::string& name, SDL_RWops* rw) {
    TextureStore& store = Store();
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) {
        store.ReportMissingOnce(name, IMG_GetError());
        return {};
    }
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    bool ok = ToRgba(decoded, width, height, pixels);
    SDL_FreeSurface(decoded);
    if (!ok) {
        store.ReportMissingOnce(name, SDL_GetError());
        return {};
    }
    uint32_t id = store.Add(name, width, height, std::move(pixels));
    store.byPath[name] = id;
    PlaceInAtlas(store, id);
    return {id, width, height};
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
    return Decode(path, SDL_RWFromFile(file->c_str(), "rb"));
}

TextureHandle Textures::LoadFromMemory(const std::string& name, std::span<const uint8_t> bytes) {
    TextureStore& store = Store();
    if (auto it = store.byPath.find(name); it != store.byPath.end()) return store.HandleOf(it->second);
    return Decode(name, SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
}

TextureHandle Textures::Create(const std::string& name, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    if (rgba) std::copy(rgba, rgba + pixels.size(), pixels.begin());
    uint32_t id = Store().Add(name, width, height, std::move(pixels));
    return {id, width, height};
}

void Textures::Update(TextureHandle texture, const uint8_t* rgba) {
    TextureEntry* e = Store().Find(texture.id);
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

bool Textures::IsAlive(uint32_t id) { return Store().Find(id) != nullptr; }

std::string_view Textures::PathOf(uint32_t id) {
    const TextureEntry* e = Store().Find(id);
    return e ? std::string_view(e->path) : std::string_view();
}

std::span<const uint8_t> Textures::Pixels(uint32_t id) {
    const TextureEntry* e = Store().Find(id);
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
    if (TextureEntry* e = Store().Find(id)) {
        e->gpuId = gpuId;
        e->dirty = false;
    }
}

std::span<const uint32_t> Textures::DeadGpuIds() { return Store().deadGpuIds; }
void Textures::ClearDeadGpuIds() { Store().deadGpuIds.clear(); }

void Textures::ForgetGpuObjects() {
    for (TextureEntry& e : Store().entries) {
        e.gpuId = 0;
        e.MarkAllDirty();
    }
    Store().deadGpuIds.clear();
}

void Textures::DropAll() { Store() = TextureStore{}; }
