/*
 * Serves assets and pooled objects by path. A load looks in the cache, then in the bundle, then in
 * the built-in resources; asynchronous requests wait in _pending until Deliver stores the result
 * and calls them. Object loads go one step further and turn the template into a pool. The cache,
 * the pools and the waiting list share the same lower-case key.
 */
#include "res/ResMgr.h"

#include <algorithm>
#include <cctype>

#include "core/AudioMgr.h"
#include "core/StrFormat.h"
#include "core/Util.h"

ResMgr& ResMgr::I() {
    // Never destroyed: objects torn down while the program exits may still reach it.
    static auto* instance = new ResMgr;
    return *instance;
}

std::string ResMgr::Key(const std::string& path) {
    std::string key = path;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 would give where char is signed.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return key;
}

Routine ResMgr::Init() {
    // Set before the manifest is read, so it tells that Init has started, not that it has
    // finished.
    Inited = true;
    co_await _bundleLoader.LoadAbConfig();
}

void ResMgr::ServeAudio() {
    AudioMgr::I().SetSourceFactory([]() -> GameObject* {
        // LoadGoSync throws when the template is missing; the factory turns that into a logged
        // nullptr so the exception does not reach the audio manager.
        try {
            return ResMgr::I().LoadGoSync(AudioMgr::AUDIO_SOURCE_PATH);
        } catch (const PrefabNotFound& e) {
            QLog::LogError(e.what());
            return nullptr;
        }
    });
    AudioMgr::I().SetClipLoaders([](const std::string& path) { return ResMgr::I().LoadAssetSync<AudioClip>(path); },
                                 [](const std::string& path, std::function<void(AudioClipPtr)> done) {
                                     ResMgr::I().LoadAssetAsync<AudioClip>(path, std::move(done));
                                 });
}

// A template whose object the scene dropped (a cleared scene) no longer counts as cached.
const ResItem* ResMgr::Cached(const std::string& key) {
    auto it = resItemMap.find(key);
    if (it == resItemMap.end()) return nullptr;
    if (auto prefab = it->second.asset.As<Prefab>(); prefab && !prefab->root()) {
        resItemMap.erase(it);
        return nullptr;
    }
    return &it->second;
}

bool ResMgr::IsCached(const std::string& path) const { return resItemMap.count(Key(path)) > 0; }

void ResMgr::Store(const std::string& key, const ResAsset& asset) { resItemMap[key] = ResItem{asset, Util::Now()}; }

void ResMgr::Deliver(const std::string& key, const ResAsset& asset) {
    if (asset) Store(key, asset);
    auto it = _pending.find(key);
    if (it == _pending.end()) return;
    // The waiters are moved out and the entry erased before any of them runs, because a callback
    // may ask for the same path again. After a success it then finds the cache; after a miss it
    // starts a new load.
    std::vector<Waiter> waiters = std::move(it->second);
    _pending.erase(it);
    for (const Waiter& w : waiters) w(asset);
}

void ResMgr::LogMissingOnce(const std::string& path) {
    if (_reportedMissing.insert(Key(path)).second) QLog::LogWarning("resource not found: {0}", path);
}

GameObject* ResMgr::Root() {
    if (!_root) _root = GameObject::Create("ResMgr");
    return _root.Get();
}

QPool* ResMgr::PoolOf(const std::string& path) {
    auto it = instGoPools.find(Key(path));
    if (it == instGoPools.end()) return nullptr;
    if (!it->second->root()) {  // the scene was cleared under it
        instGoPools.erase(it);
        return nullptr;
    }
    return it->second.get();
}

QPool& ResMgr::EnsurePool(const std::string& path, const Prefab& prefab) {
    if (QPool* pool = PoolOf(path)) return *pool;
    auto& slot = instGoPools[Key(path)];
    slot = std::make_unique<QPool>(path, prefab.root(), Root());
    return *slot;
}

QPool& ResMgr::PoolOrThrow(const std::string& path) {
    if (QPool* pool = PoolOf(path)) return *pool;
    auto prefab = LoadAssetSync<Prefab>(path);
    if (!prefab) throw PrefabNotFound(StrFormat("__not_found_prefab:{0}", path));
    return EnsurePool(path, *prefab);
}

GameObject* ResMgr::LoadGoSync(const std::string& path) { return PoolOrThrow(path).Get(); }

void ResMgr::PreloadGo(const std::string& path, int instNum) { PoolOrThrow(path).Preload(instNum); }

void ResMgr::LoadGoAsync(const std::string& path, std::function<void(GameObject*)> callback) {
    if (QPool* pool = PoolOf(path)) {
        callback(pool->Get());
        return;
    }
    LoadAssetAsync<Prefab>(path, [this, path, callback = std::move(callback)](std::shared_ptr<const Prefab> prefab) {
        // The pool clones from the template's object, so a template that has lost it counts as
        // missing.
        if (!prefab || !prefab->root()) {
            QLog::LogError("__not_found_prefab:{0}", path);
            callback(nullptr);
            return;
        }
        // EnsurePool looks for a pool again: when two requests waited for one path, the second
        // finds the pool the first made.
        callback(EnsurePool(path, *prefab).Get());
    });
}

void ResMgr::RecoveryToPool(GameObject* go) {
    if (!go) return;
    if (QPoolable* marker = go->GetComponent<QPoolable>()) RecoveryToPool(marker);
    else GameObject::Destroy(go);
}

void ResMgr::RecoveryToPool(QPoolable* poolable) {
    if (!poolable || !poolable->gameObject()) return;
    if (QPool* pool = PoolOf(poolable->path)) pool->Recovery(poolable);
    else GameObject::Destroy(poolable->gameObject());
}

void ResMgr::Release(const std::string& path) {
    const std::string key = Key(path);
    auto it = resItemMap.find(key);
    if (it == resItemMap.end()) return;
    resItemMap.erase(it);
    if (auto pool = instGoPools.find(key); pool != instGoPools.end()) {
        pool->second->Release();
        instGoPools.erase(pool);
        _bundleLoader.UnloadAssetBundleByAsset(path);
    }
}

void ResMgr::UnloadUnusedAssets() {
    std::erase_if(resItemMap, [this](const auto& entry) {
        // A count of 1 means the cache is the sole holder. A pooled template is kept even so,
        // because its pool was given the template's object and no share in the asset.
        return entry.second.asset.ptr.use_count() == 1 && !instGoPools.count(entry.first);
    });
}

void ResMgr::Reset() {
    // Loads still running are stopped first, so none can deliver into the maps cleared below.
    Routines::StopAll(this);
    for (auto& [key, pool] : instGoPools) pool->Release();
    instGoPools.clear();
    resItemMap.clear();
    // Callbacks still waiting are dropped without being called.
    _pending.clear();
    _reportedMissing.clear();
    _bundleLoader = BundleLoader();
    if (GameObject* root = _root.Get()) GameObject::Destroy(root);
    _root = GameObjectRef();
}

size_t ResMgr::IdlePooledCount() const {
    size_t idle = 0;
    for (const auto& [path, pool] : instGoPools) idle += pool->idleCount();
    return idle;
}
