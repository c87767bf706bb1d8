/*
 * Advances a flip-book by real time and shows each picture on the sprite renderer. InitFrameData
 * loads the pictures, Play starts the clock, and Update steps until the pass ends, then loops or
 * stops.
 */
#include "res/FrameAnimature.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "res/FrameAnimateFactory.h"

void FrameAnimature::InitFrameData(const std::string& resPath, int num) {
    isPlaying = false;
    isLoop = false;
    autoRemove = false;
    frameIndex = 0;
    render = gameObject()->GetComponent<SpriteRenderer>();
    if (!render) render = gameObject()->AddComponent<SpriteRenderer>();
    animationSprites.clear();
    for (int k = 1; k <= num; ++k) {
        if (SpritePtr sprite = Sprites::Load(resPath + std::to_string(k))) animationSprites.push_back(sprite);
    }
}

// Without fromFirstFrame it goes on from the current frame, which resumes after Pause.
void FrameAnimature::Play(bool loop, bool fromFirstFrame) {
    isPlaying = true;
    isLoop = loop;
    if (fromFirstFrame) frameIndex = 0;
    ShowFrame();
    lastChangeTime = Time::unscaledTimeAsDouble();
}

void FrameAnimature::Update() {
    if (!isPlaying || animationSprites.empty()) return;
    const double now = Time::unscaledTimeAsDouble();
    // At most one step per update: after a long stall the animation continues from where it was
    // and skips no pictures.
    if (now - lastChangeTime < frameRate) return;
    lastChangeTime = now;
    ++frameIndex;
    if (frameIndex < static_cast<int>(animationSprites.size())) {
        ShowFrame();
        return;
    }
    // With three pictures this runs when frameIndex reaches 3. isLoop is read afterwards, so the
    // callback can still change it.
    if (callBack) callBack(userData);
    if (isLoop) {
        frameIndex = 0;
        ShowFrame();
        return;
    }
    // The last frame stays on screen.
    frameIndex = static_cast<int>(animationSprites.size()) - 1;
    isPlaying = false;
    if (autoRemove) RemoveSelf();
}

void FrameAnimature::RemoveSelf() {
    frameIndex = 0;
    lastChangeTime = Time::unscaledTimeAsDouble();
    // Cleared before pooling, so the next user of the object does not inherit them.
    userData.reset();
    callBack = nullptr;
    FrameAnimateFactory::I().RecoveryToPool(gameObject());
}

void FrameAnimature::ShowFrame() {
    if (!render || animationSprites.empty()) return;
    const size_t i = static_cast<size_t>(frameIndex) % animationSprites.size();
    render->sprite = animationSprites[i];
}
