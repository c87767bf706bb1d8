#pragma once
// An object template: a tree of objects with named components, described in JSON
// (assets/prefabs/<name>.json) and built once into an inactive object that copies are cloned from.
//
//   { "name": "CityMap", "layer": 0, "active": true, "position": [0, 0, 0], "scale": [1, 1, 1],
//     "rotation": 0, "components": [ {"type": "CityMap"} ],
//     "children": [ {"name": "arrow", "components": [{"type": "SpriteRenderer", "sprite": "..."}]} ] }
//
// Every member but "name" is optional. Component types come from ComponentRegistry; an unknown
// type is logged and left out, and the rest of the template still builds.
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

class Prefab {
public:
    // None (logged) when the text is not a template.
    static std::shared_ptr<const Prefab> FromJson(const std::string& path, std::string_view text);
    ~Prefab();
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const std::string& path() const { return _path; }
    // The template object (inactive, never updated or drawn); nullptr once the scene dropped it.
    GameObject* root() const { return _root.Get(); }
    // An active copy, or nullptr when the template is gone.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    Prefab(std::string path, GameObject* root) : _path(std::move(path)), _root(root) {}
    std::string _path;
    GameObjectRef _root;
};
