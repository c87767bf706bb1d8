/*
 * Turns an asset path into bytes by way of the manifest, an on-disk bundle and a cache of open
 * archives. Loading an asset looks its path up in _bundleInfoMap, opens the bundles it depends on,
 * then its own, and copies the entry out under the full manifest key. OpenBundle is where archives
 * are opened and put into _assetBundleCache; ReadEntry only looks in that cache, so a bundle must
 * be opened before its entries can be read. The manifest has to be read first, since an empty map
 * finds no asset. The routines wait for frames between steps, during which the map and the cache
 * may change.
 */
#include "res/BundleLoader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/QLog.h"
#include "engine/BoundedJson.h"
#include "engine/Files.h"
#include "engine/Paths.h"

namespace {

using BundleMap = std::vector<std::pair<std::string, BundleInfo>>;

// The manifest's entries in its order, or none (and why) when it does not read.
std::optional<BundleMap> ReadBundleMap(std::string_view text, std::string& error) {
    const auto manifest = BoundedJson::Parse<nlohmann::ordered_json>(text, &error);
    if (manifest.is_discarded()) return std::nullopt;
    // An entry that lacks inABName or holds a wrong type throws, which refuses the whole manifest,
    // so the caller gets a complete map or none.
    try {
        BundleMap map;
        for (const auto& [key, value] : manifest.items()) map.emplace_back(key, value.get<BundleInfo>());
        return map;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string WithoutExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// A bundle name from the manifest: one plain file name that stays inside `dir` once resolved.
bool IsPlainFileName(const std::string& name, const std::filesystem::path& dir) {
    // The length 3 makes the null character part of the forbidden set; without it the string would
    // end before it.
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        return false;
    // weakly_canonical follows links and accepts a name that does not exist yet. A plain name that
    // is really a link into another folder therefore resolves to a different parent and is
    // refused.
    std::error_code ec;
    const auto base = std::filesystem::weakly_canonical(dir, ec);
    const auto resolved = std::filesystem::weakly_canonical(dir / name, ec);
    return !ec && resolved.parent_path() == base;
}

}  // namespace

Routine BundleLoader::LoadAbConfig() {
    co_await WaitFrame{};
    ReadAbConfig();
}

void BundleLoader::ReadAbConfig() {
    const std::string address = "file://" + (Paths::DataDir() / AB_CONFIG_NAME).string();
    auto text = Files::ReadText(Paths::DataDir() / AB_CONFIG_NAME);
    if (!text) {
        QLog::Log("Can't Find file [{0}] in path: {1}", AB_CONFIG_NAME, address);
    } else {
        std::string error;
        // The manifest is parsed into a separate map and moved in only on success, so a failed
        // read cannot leave _bundleInfoMap half replaced.
        if (auto map = ReadBundleMap(*text, error)) {
            _bundleInfoMap = std::move(*map);
            QLog::Log("Find file [{0}] in path: {1}", AB_CONFIG_NAME, address);
        } else {
            QLog::LogError("{0} cannot be read, keeping the bundle map as it was: {1}", AB_CONFIG_NAME, error);
        }
    }
    UnloadAllAssetBundles();
}

// Scans the manifest in order. "music/BGM_Main.ogg" becomes "assets/bundleres/music/bgm_main" and
// so matches the key "Assets/BundleRes/music/bgm_main.wav". The returned info points into
// _bundleInfoMap and must not be used after the manifest is read again; the key is a copy.
std::optional<BundleLoader::Found> BundleLoader::GetBundleInfoByAssetPath(const std::string& assetPath) const {
    const std::string wanted = Lower(WithoutExtension(AB_PATH_ROOT + "/" + assetPath));
    for (const auto& [key, info] : _bundleInfoMap)
        if (Lower(WithoutExtension(key)) == wanted) return Found{&info, key};
    return std::nullopt;
}

bool BundleLoader::IsCached(const std::string& bundleName) const {
    return _assetBundleCache.count(Lower(bundleName)) > 0;
}

// Tries the data folder first, then fallbackFolder under the streaming assets. Only a successful
// open is cached, so a bundle that failed is tried again at the next request.
std::shared_ptr<AssetBundle> BundleLoader::OpenBundle(const std::string& bundleName,
                                                      const std::string& fallbackFolder) {
    const std::filesystem::path dataDir = Paths::DataDir();
    const std::filesystem::path fallbackDir = Paths::StreamingAssetsDir() / fallbackFolder;
    // The name is checked against both folders before either is touched, because a link could lead
    // out of just one of them.
    if (!IsPlainFileName(bundleName, dataDir) || !IsPlainFileName(bundleName, fallbackDir)) {
        QLog::LogError("bundle name refused: {0}", bundleName);
        return nullptr;
    }
    const std::filesystem::path pathA = dataDir / bundleName;
    if (Files::Exists(pathA)) {
        if (auto bundle = AssetBundle::Open(pathA)) {
            _assetBundleCache[Lower(bundleName)] = bundle;
            QLog::Log("Find AB[{0}] in path:{1}", bundleName, pathA.string());
            return bundle;
        }
        // A copy that exists but does not open is logged, and the search goes on to the fallback
        // folder.
        QLog::LogError("Cant find AB[{0}] in path:{1}", bundleName, pathA.string());
    }
    const std::filesystem::path pathB = fallbackDir / bundleName;
    auto bundle = Files::Exists(pathB) ? AssetBundle::Open(pathB) : nullptr;
    if (bundle) {
        _assetBundleCache[Lower(bundleName)] = bundle;
        QLog::Log("Find AB[{0}] in path:{1}", bundleName, pathB.string());
    } else {
        QLog::Log("Cant find AB[{0}] in path:{1}", bundleName, pathB.string());
    }
    return bundle;
}

std::shared_ptr<AssetBundle> BundleLoader::LoadAssetBundleSync(const std::string& bundleName) {
    if (auto it = _assetBundleCache.find(Lower(bundleName)); it != _assetBundleCache.end()) return it->second;
    return OpenBundle(bundleName, "AssetBundles");
}

// Takes the name by value because the coroutine outlives the call expression; a reference could
// dangle after the wait. A failed open is not reported here: the caller notices it when ReadEntry
// finds nothing.
Routine BundleLoader::LoadAssetBundleAsync(std::string bundleName) {
    if (IsCached(bundleName)) co_return;
    co_await WaitFrame{};
    // Checked again because another routine may have opened the same bundle during the wait.
    if (!IsCached(bundleName)) OpenBundle(bundleName, GetBundleSourceRootPath());
}

std::optional<BundleLoader::Entry> BundleLoader::ReadEntry(const std::string& bundleName, const std::string& key) {
    auto it = _assetBundleCache.find(Lower(bundleName));
    if (it == _assetBundleCache.end()) return std::nullopt;
    auto bytes = it->second->Read(key);
    if (!bytes) return std::nullopt;
    return Entry{key, std::move(*bytes)};
}

std::optional<BundleLoader::Entry> BundleLoader::LoadAssetSync(const std::string& assetPath) {
    auto found = GetBundleInfoByAssetPath(assetPath);
    if (!found) return std::nullopt;
    // A dependency that does not open does not stop the load; only the asset's own bundle must
    // open.
    for (const std::string& dep : found->info->deps) LoadAssetBundleSync(dep);
    if (!LoadAssetBundleSync(found->info->inABName)) return std::nullopt;
    return ReadEntry(found->info->inABName, found->key);
}

Routine BundleLoader::LoadAssetAsync(std::string assetPath, std::function<void(std::optional<Entry>)> callback) {
    auto found = GetBundleInfoByAssetPath(assetPath);
    if (!found) {
        callback(std::nullopt);
        co_return;
    }
    // Copies: the manifest may be replaced while this routine waits.
    const std::vector<std::string> deps = found->info->deps;
    const std::string own = found->info->inABName;
    const std::string key = found->key;
    for (const std::string& dep : deps)
        if (!IsCached(dep)) co_await LoadAssetBundleAsync(dep);
    co_await LoadAssetBundleAsync(own);
    // Gives up a frame even when every bundle was already cached. The bundle may be unloaded
    // meanwhile, in which case ReadEntry yields none.
    co_await WaitFrame{};
    callback(ReadEntry(own, key));
}

// Drops only the asset's own bundle; its dependencies stay cached, as other assets may use them.
void BundleLoader::UnloadAssetBundleByAsset(const std::string& assetPath) {
    if (auto found = GetBundleInfoByAssetPath(assetPath)) UnloadAssetBundle(found->info->inABName);
}

// Assets already taken from a bundle are our own copies, so closing the archive never breaks them.
// The entry goes too: a later load opens the bundle again instead of finding a closed one.
void BundleLoader::UnloadAssetBundle(const std::string& abName) { _assetBundleCache.erase(Lower(abName)); }

// Drops the cache's references only: an archive that a caller still holds stays open until the
// last holder lets go.
void BundleLoader::UnloadAllAssetBundles() { _assetBundleCache.clear(); }
