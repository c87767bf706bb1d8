/*
 * Builds an object tree from a JSON template once, keeps it on a hidden shelf and clones it for
 * each Instantiate. FromJson parses the text and lets Build create the objects and their
 * components recursively. The Prefab refers to the root of that tree and destroys it when it goes.
 */
#include "res/Prefab.h"

#include <nlohmann/json.hpp>

#include "core/QLog.h"
#include "engine/BoundedJson.h"
#include "res/ComponentRegistry.h"

namespace {

using json = nlohmann::json;

// Templates hang under one inactive object, so their behaviours never start and nothing draws them.
GameObject* TemplateShelf() {
    static GameObjectRef shelf;
    // Made at first use, and again if the shelf object has been destroyed.
    if (!shelf) {
        GameObject* obj = GameObject::Create("__templates");
        obj->SetActive(false);
        shelf = obj;
    }
    return shelf.Get();
}

// Two numbers are enough and z then comes from the fallback: a scale of [2, 2] becomes (2, 2, 1).
Vector3 VectorOf(const json& j, Vector3 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : fallback.z};
}

// `top` learns the first object made, so a template that fails halfway can be torn down.
void Build(const std::string& path, const json& node, GameObject* parent, GameObject*& top) {
    GameObject* obj = GameObject::Create(node.at("name").get<std::string>(), parent);
    if (!top) top = obj;
    obj->SetActive(node.value("active", true));
    obj->SetLayer(node.value("layer", 0));
    obj->SetLocalPosition(VectorOf(node.value("position", json()), {}));
    obj->SetLocalScale(VectorOf(node.value("scale", json()), {1, 1, 1}));
    obj->SetLocalRotation(node.value("rotation", 0.0f));
    for (const json& c : node.value("components", json::array())) {
        const std::string type = c.at("type").get<std::string>();
        // A component that cannot be created is logged and skipped; the rest of the template is
        // still built.
        if (!ComponentRegistry::Create(type, *obj, c))
            QLog::LogError("template {0}: unknown component {1} on {2}", path, type, obj->name());
    }
    for (const json& child : node.value("children", json::array())) Build(path, child, obj, top);
}

}  // namespace

std::shared_ptr<const Prefab> Prefab::FromJson(const std::string& path, std::string_view text) {
    GameObject* root = nullptr;
    std::string error;
    const json node = BoundedJson::Parse(text, &error);
    if (node.is_discarded()) {
        QLog::LogError("template {0} cannot be read: {1}", path, error);
        return nullptr;
    }
    try {
        Build(path, node, TemplateShelf(), root);
    } catch (const json::exception& e) {
        QLog::LogError("template {0} cannot be read: {1}", path, e.what());
        // root is still null when the top node itself has no usable name, as nothing was created
        // yet.
        if (root) GameObject::Destroy(root);
        return nullptr;
    }
    return std::shared_ptr<const Prefab>(new Prefab(path, root));
}

Prefab::~Prefab() {
    if (GameObject* root = _root.Get()) GameObject::Destroy(root);
}

GameObject* Prefab::Instantiate(GameObject* parent) const {
    GameObject* root = _root.Get();
    // Gives null when the template's root has already been destroyed.
    return root ? root->Clone(parent) : nullptr;
}
