#pragma once
// Assets and pooled scene objects by resource path. An asset comes from its bundle when the
// manifest names one, otherwise from the built-in resources under the same path; loaded assets
// are cached per path (letter case ignored), and objects made from a template live in one pool
// per path.
//
// Overlapping asynchronous loads of one path share a single pending load: every caller gets the
// same asset, and a template's pool is made once. Nothing is cached for a load that found nothing,
// so a later load tries again. A missing resource is logged once per path.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/DateTime.h"
#include "core/QLog.h"
#include "core/QPool.h"
#include "engine/Routine.h"
#include "res/BundleLoader.h"
#include "res/ResAsset.h"

struct ResItem {
    ResAsset asset;
    DateTime createTime;
};

// Thrown by the synchronous template loads when the template does not exist.
class PrefabNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ResMgr {
public:
    static ResMgr& I();
    static inline bool Inited = false;

    // Reads the bundle manifest (a routine: start it, or co_await it).
    Routine Init();
    // Makes the audio manager take its sound-source objects from the template pool and its clips
    // from this cache and the bundles.
    void ServeAudio();

    template <class T>
    std::shared_ptr<const T> LoadAssetSync(const std::string& path);
    template <class T>
    std::shared_ptr<const T> LoadAssetSyncNotCache(const std::string& path) {
        return RealLoadSync<T>(path).template As<T>();
    }
    // Calls back once: at once from the cache, otherwise in a later frame (with none when absent).
    template <class T>
    void LoadAssetAsync(const std::string& path, std::function<void(std::shared_ptr<const T>)> callback);

    // A pooled copy of the template at path; throws PrefabNotFound ("__not_found_prefab:<path>").
    GameObject* LoadGoSync(const std::string& path);
    // Calls back once with a pooled copy, or with nullptr (logged) when there is no template.
    void LoadGoAsync(const std::string& path, std::function<void(GameObject*)> callback);
    void PreloadGo(const std::string& path, int instNum);  // throws like LoadGoSync
    // Gives a pooled object back; an object of no pool is destroyed. A second give-back is ignored.
    void RecoveryToPool(GameObject* go);
    void RecoveryToPool(QPoolable* poolable);
    // Forgets the cached asset, destroys the path's idle copies and unloads its bundle.
    void Release(const std::string& path);
    // Drops cached assets that nobody else holds.
    void UnloadUnusedAssets();

    BundleLoader& bundleLoader() { return _bundleLoader; }
    bool IsCached(const std::string& path) const;
    QPool* PoolOf(const std::string& path);
    size_t IdlePooledCount() const;  // idle copies waiting in every pool
    // Forgets every cache, pool and pending load (tests, app restart).
    void Reset();

private:
    ResMgr() = default;
    using Waiter = std::function<void(const ResAsset&)>;

    template <class T>
    ResAsset RealLoadSync(const std::string& path);
    template <class T>
    Routine RealLoadAsync(std::string path, std::string key);
    template <class T>
    ResAsset Decode(const std::optional<BundleLoader::Entry>& entry);
    template <class T>
    void WaitFor(const std::string& path, Waiter waiter);

    const ResItem* Cached(const std::string& key);
    void Store(const std::string& key, const ResAsset& asset);
    void Deliver(const std::string& key, const ResAsset& asset);
    QPool& EnsurePool(const std::string& path, const Prefab& prefab);
    QPool& PoolOrThrow(const std::string& path);
    void LogMissingOnce(const std::string& path);
    GameObject* Root();
    static std::string Key(const std::string& path);

    std::unordered_map<std::string, ResItem> resItemMap;
    std::unordered_map<std::string, std::unique_ptr<QPool>> instGoPools;
    std::unordered_map<std::string, std::vector<Waiter>> _pending;
    std::unordered_set<std::string> _reportedMissing;
    BundleLoader _bundleLoader;
    GameObjectRef _root;
};

// ---- templates ----

template <class T>
ResAsset ResMgr::Decode(const std::optional<BundleLoader::Entry>& entry) {
    if (!entry) return {};
    ResAsset asset = ResAsset::Of(AssetLoader<T>::FromBytes(entry->key, entry->bytes));
    if (!asset) QLog::LogError("bundle asset {0} cannot be read; using the built-in copy", entry->key);
    return asset;
}

template <class T>
ResAsset ResMgr::RealLoadSync(const std::string& path) {
    if (ResAsset asset = Decode<T>(_bundleLoader.LoadAssetSync(path))) return asset;
    ResAsset asset = ResAsset::Of(AssetLoader<T>::BuiltIn(path));
    if (!asset) LogMissingOnce(path);
    return asset;
}

template <class T>
std::shared_ptr<const T> ResMgr::LoadAssetSync(const std::string& path) {
    const std::string key = Key(path);
    if (const ResItem* item = Cached(key)) return item->asset.As<T>();
    ResAsset asset = RealLoadSync<T>(path);
    if (!asset) return nullptr;
    Store(key, asset);
    return asset.As<T>();
}

template <class T>
Routine ResMgr::RealLoadAsync(std::string path, std::string key) {
    std::optional<BundleLoader::Entry> entry;
    co_await _bundleLoader.LoadAssetAsync(path,
                                          [&entry](std::optional<BundleLoader::Entry> e) { entry = std::move(e); });
    ResAsset asset = Decode<T>(entry);
    if (!asset) {
        co_await WaitFrame{};
        asset = ResAsset::Of(AssetLoader<T>::BuiltIn(path));
        if (!asset) LogMissingOnce(path);
    }
    Deliver(key, asset);
}

template <class T>
void ResMgr::WaitFor(const std::string& path, Waiter waiter) {
    const std::string key = Key(path);
    if (const ResItem* item = Cached(key)) {
        waiter(item->asset);
        return;
    }
    auto [it, first] = _pending.try_emplace(key);
    it->second.push_back(std::move(waiter));
    if (first) Routines::Start(RealLoadAsync<T>(path, key), this);
}

template <class T>
void ResMgr::LoadAssetAsync(const std::string& path, std::function<void(std::shared_ptr<const T>)> callback) {
    WaitFor<T>(path, [callback = std::move(callback)](const ResAsset& asset) {
        if (callback) callback(asset.As<T>());
    });
}
