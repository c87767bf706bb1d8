#pragma once
// Components of object templates by name. A template names its components ("SpriteRenderer",
// "CityMap") with their settings; the registry turns each name into a component on the object.
// The engine's components are registered here; the game registers its behaviours at start-up:
//
//   ComponentRegistry::Register<CityMap>("CityMap");
//   ComponentRegistry::Register<Label>("Label", [](Label& l, const nlohmann::json& j) { ... });
//
// Copies of a template are clones, so registered components should derive from Cloneable<T, ...>.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"

class ComponentRegistry {
public:
    // Adds the component to obj and applies the template's settings; false when it cannot.
    using Factory = std::function<bool(GameObject& obj, const nlohmann::json& settings)>;

    static void Register(const std::string& name, Factory factory);
    template <class T>
    static void Register(const std::string& name, std::function<void(T&, const nlohmann::json&)> configure = {}) {
        Register(name, FactoryOf<T>(std::move(configure)));
    }
    // Finds or adds a T on the object, then applies the settings.
    template <class T>
    static Factory FactoryOf(std::function<void(T&, const nlohmann::json&)> configure) {
        return [configure](GameObject& obj, const nlohmann::json& settings) {
            T* c = obj.GetComponent<T>();
            if (!c) c = obj.AddComponent<T>();
            if (configure) configure(*c, settings);
            return true;
        };
    }
    static bool Has(const std::string& name);
    // Runs the factory for name; false (nothing added) for an unknown name.
    static bool Create(const std::string& name, GameObject& obj, const nlohmann::json& settings);
};
