#pragma once
// Flip-book objects pooled by object name (last given back, first handed out).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/QSingleton.h"
#include "engine/GameObject.h"

class FrameAnimature;

class FrameAnimateFactory : public QSingleton<FrameAnimateFactory> {
public:
    // An active flip-book named `name` under `parent`: a pooled one of that name, or a new one
    // showing <path>1 .. <path>num.
    FrameAnimature* GetFrameAnimate(const std::string& path, const std::string& name, int num,
                                    GameObject* parent = nullptr);
    // Deactivated and pooled under its name; an object without a flip-book is destroyed and one
    // given back twice is pooled once.
    void RecoveryToPool(GameObject* obj);

private:
    friend class QSingleton<FrameAnimateFactory>;
    FrameAnimateFactory() = default;

    std::unordered_map<std::string, std::vector<GameObjectRef>> _cache;
    std::unordered_set<uint64_t> _idleIds;
};
