#pragma once
// One snow flake over the view: it fades in, drifts down and sideways, holds, and fades out.
#include "engine/GameObject.h"

class SpriteRenderer;

class SnowDrop {
public:
    SnowDrop(int picture, GameObject* camera);

    void Play(float x, float y, float z);
    // One frame; cameraDy is how far the camera moved up since the last frame.
    void Process(float halfWidth, float halfHeight, float cameraDy);
    void Reset();

    bool IsPlaying() const { return _isPlaying; }
    bool Alive() const { return bool(_obj); }
    int Picture() const { return _picture; }

private:
    int _picture;
    bool _isPlaying = false;
    GameObjectRef _obj;
    SpriteRenderer* _sp = nullptr;
    int _step = 0;  // 0 fading in, 1 holding, 2 fading out
    float _lastsTime = 0;
    float _dropSpeed = 0;
    float _angleSpeed = 0;
    float _dir = -1;
    int _dirRand = 150;
    float _changeDirection = 0;
};
