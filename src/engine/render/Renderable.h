#pragma once
// The base of everything the renderer draws: sprite renderers, skeleton meshes, flip-books.
//
// Each frame every camera asks the enabled renderables on active objects whose layer it sees to
// Collect their quads into its DrawList; the list sorts them all together by (sortingOrder, z).
// Renderables register themselves while they exist, so the renderer does not walk the scene.
#include <span>

#include "engine/Component.h"
#include "engine/render/DrawList.h"

class Renderable : public Component {
public:
    ~Renderable() override;

    int sortingOrder = 0;  // drawing order: higher draws on top
    bool enabled = true;

    // The object's layer (what cameras cull by); 0 when the renderable is not attached.
    int layer() const;
    // Submit this frame's quads. Called only while enabled and active in the hierarchy.
    virtual void Collect(DrawList& list) = 0;

    // Leaves the renderer's registry at once (the memory lives until the end of the frame).
    // Overrides must call Renderable::OnDestroy().
    void OnDestroy() override;

    // Every live renderable, in no particular order (the renderer's walk).
    static std::span<Renderable* const> All();

protected:
    Renderable();
    Renderable(const Renderable& other);

private:
    void Register();
    void Unregister();

    static constexpr size_t kNotRegistered = ~size_t(0);
    size_t registryIndex_ = kNotRegistered;
};
