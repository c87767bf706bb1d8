#pragma once
// One flying coin of the reward screens: it bursts out to a point near where the gold was won,
// then travels in a straight Bezier path to the gold counter at about 1000 design pixels per
// second, and hands itself back to its pool when it arrives. Coordinates are root pixels.
#include <deque>
#include <functional>

#include "engine/Vector.h"
#include "engine/tween/Tween.h"

class GComponent;
class GGraph;
class SkeletonAnimation;

class GoldEffect {
public:
    static constexpr int SORTING_ORDER = 1000;
    static constexpr float BURST_TIME = 0.5f;
    static constexpr float PATH_SPEED = 1000;  // design pixels per second

    // Built at (x, y), off the root until SetPositon.
    GoldEffect(float x, float y, std::function<void(GoldEffect*)> onOver);
    ~GoldEffect();
    GoldEffect(const GoldEffect&) = delete;
    GoldEffect& operator=(const GoldEffect&) = delete;

    void SetPositon(float x, float y);
    void fly(float fromX, float fromY, float toX, float toY);
    void Update(float dt);

    bool ActionOver() const { return _actionOver; }
    void SetActionOver(bool over);
    GComponent* node() const { return guiNode; }
    size_t pathLeft() const { return posArr.size(); }
    bool onRoot() const;

    // Points of the path sampled for a frame time (a zero or negative frame counts as one frame
    // of the target rate, so the point count stays finite).
    static int PathPointCount(float distance, float frameTime);

private:
    void ComputePath();

    GComponent* guiNode = nullptr;
    GGraph* _spineNode = nullptr;
    SkeletonAnimation* _spine = nullptr;
    float fromX = 0, fromY = 0, toX = 0, toY = 0;
    std::deque<Vector2> posArr;
    bool _hasPath = false;
    Sequence goldAni;
    Vector2 curPos;
    bool _actionOver = false;
    std::function<void(GoldEffect*)> _onOver;
};
