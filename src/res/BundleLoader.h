#pragma once
// Assets packed into bundles (zip archives), found through the manifest "sourceJsonInfo.json" in
// the persistent data folder. Bundle names come from that file, which a download can replace, so
// only plain file names are opened and they never leave their folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "res/AssetBundle.h"
#include "res/BundleInfo.h"

class BundleLoader {
public:
    static inline const std::string AB_PATH_ROOT = "Assets/BundleRes";  // prefix of the manifest keys
    static inline const std::string AB_CONFIG_NAME = "sourceJsonInfo.json";
    static std::string GetBundleSourceRootPath() { return "AssetBundles/Android"; }

    // The bytes of an asset inside its bundle, with its full manifest key.
    struct Entry {
        std::string key;
        std::vector<uint8_t> bytes;
    };
    struct Found {
        const BundleInfo* info;
        std::string key;
    };

    // Reads the manifest (one frame later). A missing or unreadable manifest is logged and keeps
    // the map as it was; in every case the loaded bundles are dropped.
    Routine LoadAbConfig();
    std::optional<Entry> LoadAssetSync(const std::string& assetPath);
    // Calls back once, in a later frame, with the entry or none.
    Routine LoadAssetAsync(std::string assetPath, std::function<void(std::optional<Entry>)> callback);
    std::shared_ptr<AssetBundle> LoadAssetBundleSync(const std::string& bundleName);
    Routine LoadAssetBundleAsync(std::string bundleName);
    void UnloadAssetBundleByAsset(const std::string& assetPath);
    void UnloadAssetBundle(const std::string& abName);
    void UnloadAllAssetBundles();

    // The first manifest key equal to AB_PATH_ROOT/assetPath when both lose their extension,
    // ignoring letter case.
    std::optional<Found> GetBundleInfoByAssetPath(const std::string& assetPath) const;
    const std::vector<std::pair<std::string, BundleInfo>>& bundleInfoMap() const { return _bundleInfoMap; }
    bool IsCached(const std::string& bundleName) const;

private:
    void ReadAbConfig();
    std::shared_ptr<AssetBundle> OpenBundle(const std::string& bundleName, const std::string& fallbackFolder);
    std::optional<Entry> ReadEntry(const std::string& bundleName, const std::string& key);

    std::vector<std::pair<std::string, BundleInfo>> _bundleInfoMap;                   // manifest order
    std::unordered_map<std::string, std::shared_ptr<AssetBundle>> _assetBundleCache;  // by lower-case name
};
