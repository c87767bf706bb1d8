#pragma once
// Copies of the built-in templates under "Prefabs/", each template loaded once by name.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/GameObject.h"
#include "res/Prefab.h"

class PrefabFactory {
public:
    // A new active copy of "Prefabs/" + name, or nullptr when there is no such template. A template
    // that failed to load is tried again next time.
    static GameObject* createFromPrefab(const std::string& name, GameObject* parent = nullptr);
    static void Clear();  // tests

private:
    static std::unordered_map<std::string, std::shared_ptr<const Prefab>>& _prefabs();
};
