// A component with per-frame code. Behaviours start in creation order and update lane by lane,
// in creation order within a lane.
#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>

// The pass of the frame that updates a behaviour. A game's frame updates each lane at its own
// place (Scene::UpdateLane), so the order of its systems reads in one function rather than
// following creation order; Scene::Update runs them all in this order.
enum class Lane : uint8_t {
    Gui,        // the GUI root
    Tools,      // developer keys and panels
    Skeletons,  // skeletal animations
    Camera,     // camera shakes
    Audio,      // volume fades
    Platform,   // the platform's own services: adverts, the back key
    FlipBooks,  // frame-by-frame sprite animations
    Scene,      // every behaviour that names no lane
    Count,
};

class Behaviour : public Component {
public:
    ~Behaviour() override = default;

    // Once, in the first frame the behaviour is enabled and its object active in the hierarchy,
    // before its first Update.
    virtual void Start() {}
    // Each frame while enabled and active in the hierarchy. One that becomes able to run during a
    // frame's updates (made, enabled, or its object activated) first updates in the next frame,
    // so a reused object keeps the same time as a new one.
    virtual void Update() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool started() const { return started_; }
    Lane lane() const { return lane_; }

    // Routines started here stop when the behaviour is destroyed (and a destroyed one starts none).
    RoutineHandle StartRoutine(Routine routine) {
        return destroyed() ? RoutineHandle{} : Routines::Start(std::move(routine), this);
    }
    void StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }
    void StopAllRoutines() { Routines::StopAll(this); }

protected:
    Behaviour() = default;
    // In the constructor only: the scene files the behaviour under its lane when it is added.
    void SetLane(Lane lane) { lane_ = lane; }
    // A clone starts afresh: not started, no routines.
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), lane_(o.lane_) {}

private:
    friend class Scene;
    bool enabled_ = true;
    bool started_ = false;
    Lane lane_ = Lane::Scene;
    uint64_t order_ = 0;         // creation order in the scene
    uint64_t enabledSince_ = 0;  // the scene's update frame when it was last enabled
};
