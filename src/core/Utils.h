#pragma once
// Scene and curve helpers shared by the run, the effects and the screens.

#include <deque>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Vector.h"
#include "engine/render/Sprite.h"

class Utils {
public:
    // A child of `father` at local position zero named `name` (or `img` when empty), drawing the
    // sprite at resource path `img` with sorting order `order`.
    static GameObject* NewSpriteObject(GameObject* father, const std::string& img, int order,
                                       const std::string& name = "");
    // The sprite at a resource path; none when missing.
    static SpritePtr GetSpriteByName(const std::string& img);

    static double GetDis(float toX, float toY, float fromX, float fromY);
    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2, z = 0.
    static Vector3 CalculateCubicBezierPoint(float t, Vector2 p0, Vector2 p1, Vector2 p2);
    // The curve's points for t = i / cnt, i = 1..cnt (the start point itself is left out).
    static std::deque<Vector2> GetBeizerQueue(Vector2 startPoint, Vector2 controlPoint, Vector2 endPoint, int cnt);
    static std::vector<Vector2> GetBeizerList(Vector2 startPoint, Vector2 controlPoint, Vector2 endPoint, int cnt);
};
