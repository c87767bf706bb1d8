#pragma once
// A flip-book: the pictures <resPath>1 .. <resPath>num shown one after another on the object's
// sprite renderer, one every frameRate seconds of real time (the game's time scale does not
// slow it down).
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/render/Sprite.h"

class SpriteRenderer;

using FrameAnimatureCallBack = std::function<void(const std::any& data)>;

class FrameAnimature : public Behaviour {
public:
    FrameAnimature() { SetLane(Lane::FlipBooks); }
    static constexpr float kDefaultFrameRate = 1.0f / 24.0f;

    bool isPlaying = false;
    bool isLoop = false;
    bool autoRemove = false;
    int frameIndex = 0;
    double lastChangeTime = 0;  // real seconds since start at the last frame change
    SpriteRenderer* render = nullptr;
    float frameRate = kDefaultFrameRate;  // seconds per frame
    std::vector<SpritePtr> animationSprites;
    std::any userData;
    FrameAnimatureCallBack callBack;  // at the end of each pass

    // Stopped at frame 0 with the pictures loaded; missing pictures are skipped.
    void InitFrameData(const std::string& resPath, int num);
    void Play(bool loop, bool fromFirstFrame);
    void Pause() { isPlaying = false; }
    void SetFrameRate(float rate) { frameRate = rate; }
    void SetAutoRemove(bool autoRemoveSelf) { autoRemove = autoRemoveSelf; }
    void SetUserData(std::any data) { userData = std::move(data); }
    void SetCompleleCallBack(FrameAnimatureCallBack back) { callBack = std::move(back); }
    // Back to frame 0 without user data or callback, and into the flip-book pool.
    void RemoveSelf();

    void Update() override;

private:
    void ShowFrame();
};
