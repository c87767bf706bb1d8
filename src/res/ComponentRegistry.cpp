/*
 * Maps component names to factories that put a component on an object and apply its JSON settings.
 * One shared registry, built at first use, starts with the engine's components, and Register adds
 * to it. Create looks a name up and runs its factory, which hands the component to a Configure
 * function here. Those functions use the component's current values as defaults, so a setting left
 * out changes nothing.
 */
#include "res/ComponentRegistry.h"

#include <unordered_map>

#include "core/AudioMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using json = nlohmann::json;

// Needs at least three numbers, otherwise the fallback stands; alpha defaults to 1, so [1, 0.5, 0]
// is opaque. An element that is not a number throws.
Color ColorOf(const json& j, Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

void ConfigureSprite(SpriteRenderer& sr, const json& j) {
    if (j.contains("sprite")) sr.SetSprite(j["sprite"].get<std::string>());
    // A missing "color" becomes a null value, which is not an array, so ColorOf returns the
    // present colour.
    sr.color = ColorOf(j.value("color", json()), sr.color);
    sr.sortingOrder = j.value("sortingOrder", sr.sortingOrder);
    sr.enabled = j.value("enabled", sr.enabled);
}

void ConfigureCamera(Camera& cam, const json& j) {
    cam.orthographicSize = j.value("orthographicSize", cam.orthographicSize);
    cam.depth = j.value("depth", cam.depth);
    cam.clear = j.value("clear", cam.clear);
    cam.backgroundColor = ColorOf(j.value("background", json()), cam.backgroundColor);
    if (j.contains("cullingLayers")) {
        // The list replaces the mask instead of adding to it: [0, 5] gives 1 + 32 = 33, and an
        // empty list gives 0. Layers outside 0 to 31 are skipped, as shifting a 32-bit value that
        // far is undefined.
        cam.cullingMask = 0;
        for (int layer : j["cullingLayers"].get<std::vector<int>>())
            if (layer >= 0 && layer < 32) cam.cullingMask |= 1u << layer;
    }
    if (j.contains("target")) {
        const json& t = j["target"];
        cam.targetTexture = RenderTexture::Create(t.value("width", 256), t.value("height", 256),
                                                  t.value("name", std::string("RenderTexture")));
    }
}

void ConfigureAudioSource(AudioSource& source, const json& j) {
    source.SetVolume(j.value("volume", source.volume()));
    source.loop = j.value("loop", source.loop);
}

struct Registry {
    std::unordered_map<std::string, ComponentRegistry::Factory> factories;
    // The engine's own components; the game adds its behaviours through Register.
    Registry() {
        // Written straight into the map: Register would call Instance() again while its static is
        // still being initialised.
        factories["SpriteRenderer"] = ComponentRegistry::FactoryOf<SpriteRenderer>(ConfigureSprite);
        factories["Camera"] = ComponentRegistry::FactoryOf<Camera>(ConfigureCamera);
        factories["AudioSource"] = ComponentRegistry::FactoryOf<AudioSource>(ConfigureAudioSource);
        factories["AudioControl"] = ComponentRegistry::FactoryOf<AudioControl>({});
    }
};

Registry& Instance() {
    // Never destroyed: objects torn down while the program exits may still reach it.
    static auto* registry = new Registry;
    return *registry;
}

}  // namespace

// A name already present gets the new factory, the engine's own names included.
void ComponentRegistry::Register(const std::string& name, Factory factory) {
    Instance().factories[name] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& name) { return Instance().factories.count(name) > 0; }

// Uses find, so asking for an unknown name leaves no empty factory behind. Exceptions from bad
// settings pass through to the caller.
bool ComponentRegistry::Create(const std::string& name, GameObject& obj, const nlohmann::json& settings) {
    auto& f = Instance().factories;
    auto it = f.find(name);
    return it != f.end() && it->second(obj, settings);
}
