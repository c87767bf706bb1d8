/*
 * Clones active copies of built-in templates, keeping each loaded template in a map under its bare
 * name, so later requests skip the file.
 */
#include "res/PrefabFactory.h"

#include "core/QLog.h"
#include "res/ResAsset.h"

std::unordered_map<std::string, std::shared_ptr<const Prefab>>& PrefabFactory::_prefabs() {
    // Never destroyed: objects torn down while the program exits may still reach it.
    static auto* prefabs = new std::unordered_map<std::string, std::shared_ptr<const Prefab>>;
    return *prefabs;
}

GameObject* PrefabFactory::createFromPrefab(const std::string& name, GameObject* parent) {
    auto& prefabs = _prefabs();
    auto it = prefabs.find(name);
    // A cached template whose object the scene dropped cannot be cloned any more, so it is loaded
    // afresh and replaces the old entry.
    if (it == prefabs.end() || !it->second->root()) {
        auto prefab = AssetLoader<Prefab>::BuiltIn("Prefabs/" + name);
        if (!prefab) {
            QLog::LogError("__not_found_prefab:Prefabs/{0}", name);
            return nullptr;
        }
        it = prefabs.insert_or_assign(name, std::move(prefab)).first;
    }
    return it->second->Instantiate(parent);
}

void PrefabFactory::Clear() { _prefabs().clear(); }
