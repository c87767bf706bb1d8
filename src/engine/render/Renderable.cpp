#include "engine/render/Renderable.h"

#include <vector>

#include "engine/GameObject.h"

namespace {
// Never destroyed: scene objects still unregister their renderables while the program exits.
std::vector<Renderable*>& Registry() {
    static auto* all = new std::vector<Renderable*>;
    return *all;
}
}  // namespace

Renderable::Renderable() { Register(); }

Renderable::Renderable(const Renderable& other)
    : Component(other), sortingOrder(other.sortingOrder), enabled(other.enabled) {
    Register();
}

Renderable::~Renderable() { Unregister(); }

void Renderable::OnDestroy() { Unregister(); }

void Renderable::Register() {
    registryIndex_ = Registry().size();
    Registry().push_back(this);
}

// Swap-remove keeps the registry dense; the moved renderable learns its new slot.
void Renderable::Unregister() {
    if (registryIndex_ == kNotRegistered) return;
    auto& all = Registry();
    Renderable* last = all.back();
    all[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
    registryIndex_ = kNotRegistered;
}

int Renderable::layer() const { return gameObject() ? gameObject()->layer() : 0; }

std::span<Renderable* const> Renderable::All() { return Registry(); }
