#pragma once
// Reading design values: colours "#rrggbb[aa]", pairs [x, y], eases by name. Internal.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Vector.h"
#include "engine/tween/Ease.h"

Color GuiColor(const nlohmann::json& j, Color fallback = Color{});
Vector2 GuiPair(const nlohmann::json& j, Vector2 fallback = {});
Ease GuiEase(const std::string& name);

template <class T>
T GuiValue(const nlohmann::json& j, const char* key, T fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}
