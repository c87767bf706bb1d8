#pragma once
// Idle copies of one scene-object template, reused instead of being made and destroyed again.
// Copies are named after the last segment of the template path and carry a QPoolable marker;
// idle ones hang inactive under a root object named after the path.

#include <deque>
#include <string>

#include "core/QPoolable.h"
#include "engine/GameObject.h"

class QPool {
public:
    QPool(std::string path, GameObject* prefab, GameObject* parent);
    QPool(const QPool&) = delete;
    QPool& operator=(const QPool&) = delete;

    // The oldest idle copy, activated (still under the root until the caller moves it), or a new
    // active copy when none is idle.
    GameObject* Get();
    // Makes copies until `count` are idle.
    void Preload(int count);
    // Takes a copy back: idle, inactive, under the root. A copy that is already idle is ignored,
    // so two later users never share it.
    void Recovery(QPoolable* target);
    // Destroys the idle copies and the root and forgets the template. Copies in use are left alone.
    void Release();

    const std::string& path() const { return _path; }
    const std::string& name() const { return _name; }
    GameObject* root() const { return _root.Get(); }
    std::size_t idleCount() const { return _avaliable.size(); }

private:
    GameObject* MakeCopy();

    std::string _path;
    std::string _name;
    GameObjectRef _prefab;
    GameObjectRef _root;
    std::deque<GameObjectRef> _avaliable;  // oldest first; a copy destroyed elsewhere is skipped
};
