// The one scene: the root of all objects, the ordered list of behaviours and the destroyed objects
// waiting for the end of the frame.
#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Scene {
public:
    static Scene& I();

    // Parent of every top-level object; renderers walk the scene from here.
    GameObject* root() { return root_.get(); }
    size_t objectCount() const { return alive_.size(); }

    // Loop side: StartNew, then every lane in Lane order. For frames that need no order of their
    // own (tools, tests); a game's frame calls StartNew and UpdateLane itself.
    void Update();
    // Begins the frame's updates: starts the behaviours that became able to, in creation order.
    // Behaviours that become able to run later in the frame start (or update) in the next one.
    void StartNew();
    // Updates the running behaviours of one lane, in creation order.
    void UpdateLane(Lane lane);
    // Counts StartNew calls: what a behaviour or object notes when it becomes able to run.
    uint64_t updateFrame() const { return updateFrame_; }
    // Loop side, end of frame: free what was destroyed during the frame.
    void FlushDestroyed();
    // Destroy every object now and free it (tests, shutdown).
    void Clear();

    GameObject* Lookup(uint64_t id) const;

private:
    friend class GameObject;
    friend class GameObjectRef;
    friend class Behaviour;
    Scene();
    ~Scene();
    GameObject* NewObject(std::string name, GameObject* parent);
    void DestroyNow(GameObject* obj);
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void NoteMayStart() { mayStart_ = true; }
    bool IsLiveAt(uint32_t slot, uint64_t id) const { return slot < slotIds_.size() && slotIds_[slot] == id; }
    void Bury(std::unique_ptr<GameObject> obj) { graveyard_.push_back(std::move(obj)); }
    void Bury(std::unique_ptr<Component> c) { deadComponents_.push_back(std::move(c)); }

    std::unique_ptr<GameObject> root_;
    uint64_t nextId_ = 1;
    std::unordered_map<uint64_t, GameObject*> alive_;
    // Slot -> id of the live object holding it (0: free). Handles check theirs without hashing.
    std::vector<uint64_t> slotIds_;
    std::vector<uint32_t> freeSlots_;
    // Behaviours in creation order, apart by whether they have started: most sit on inactive
    // pooled objects and never start, and the update pass should not step over them. An entry's
    // behaviour is nullptr once it moved or went, until compacted at the end of the frame.
    struct BehaviourEntry {
        Behaviour* behaviour;
        uint64_t order;
    };
    std::vector<BehaviourEntry> unstarted_;
    std::array<std::vector<BehaviourEntry>, size_t(Lane::Count)> started_;
    uint64_t nextBehaviourOrder_ = 0;
    uint64_t updateFrame_ = 0;
    bool behavioursHaveGaps_ = false;
    // Set when an unstarted behaviour may have become able to start (it was added, enabled, or an
    // object became active): the unstarted are looked through only then.
    bool mayStart_ = false;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
};
