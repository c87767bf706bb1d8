#pragma once
// A run effect: built once with its scene object, then played again and again from its pool.
#include "effects/GameEffectType.h"

class GameObject;

class GameEffectBase {
public:
    GameEffectBase(int id, GameEffectType type) : _id(id), _type(type) {}
    virtual ~GameEffectBase() = default;
    GameEffectBase(const GameEffectBase&) = delete;
    GameEffectBase& operator=(const GameEffectBase&) = delete;

    // The effect ended by itself: it goes idle and back to the factory.
    virtual void OnAnimationOver();
    // Stops a playing effect where it is; an idle one is left alone.
    virtual void Reset() {}
    virtual void Play() {}
    // Played where no frame is seen: only the random draws that Play makes for its look, so the
    // generator stays where the rules expect it.
    virtual void PlayUnseen() {}

    int id() const { return _id; }
    GameEffectType type() const { return _type; }
    bool IsPlaying() const { return _isPlaying; }
    GameObject* obj() const { return _obj; }

protected:
    int _id;
    bool _isPlaying = false;
    GameEffectType _type;
    GameObject* _obj = nullptr;
};
