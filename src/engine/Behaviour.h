// A component with per-frame code. Behaviours start and update in creation order.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

class Behaviour : public Component {
public:
    ~Behaviour() override = default;

    // Once, in the first frame the behaviour is enabled and its object active in the hierarchy,
    // before its first Update.
    virtual void Start() {}
    // Each frame while enabled and active in the hierarchy.
    virtual void Update() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool started() const { return started_; }

    // Routines started here stop when the behaviour is destroyed (and a destroyed one starts none).
    RoutineHandle StartRoutine(Routine routine) {
        return destroyed() ? RoutineHandle{} : Routines::Start(std::move(routine), this);
    }
    void StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }
    void StopAllRoutines() { Routines::StopAll(this); }

protected:
    Behaviour() = default;
    // A clone starts afresh: not started, no routines.
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

private:
    friend class Scene;
    bool enabled_ = true;
    bool started_ = false;
    uint64_t order_ = 0;  // creation order in the scene
};
