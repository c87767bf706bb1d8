/*
 * Creates sprite-bearing scene objects, measures distances and samples curves; the queue helper
 * copies the list helper's points, which come one by one from the point function.
 */
#include "core/Utils.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"

GameObject* Utils::NewSpriteObject(GameObject* father, const std::string& img, int order, const std::string& name) {
    GameObject* obj = GameObject::Create(name.empty() ? img : name, father);
    obj->SetLocalPosition({});
    auto* renderer = obj->AddComponent<SpriteRenderer>();
    renderer->sortingOrder = order;
    renderer->sprite = GetSpriteByName(img);
    return obj;
}

SpritePtr Utils::GetSpriteByName(const std::string& img) { return Sprites::Load(img); }

// Widens to double before subtracting, so squaring large coordinates does not overflow a float.
double Utils::GetDis(float toX, float toY, float fromX, float fromY) {
    double dx = static_cast<double>(toX) - fromX;
    double dy = static_cast<double>(toY) - fromY;
    return std::sqrt(dx * dx + dy * dy);
}

// One control point makes this curve quadratic; at t = 0.5 the weights are 0.25, 0.5 and 0.25.
Vector3 Utils::CalculateCubicBezierPoint(float t, Vector2 p0, Vector2 p1, Vector2 p2) {
    float u = 1 - t;
    Vector2 p = p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
    return {p.x, p.y, 0};
}

std::vector<Vector2> Utils::GetBeizerList(Vector2 startPoint, Vector2 controlPoint, Vector2 endPoint, int cnt) {
    std::vector<Vector2> points;
    // For cnt = 4, t runs 0.25, 0.5, 0.75, 1, so the last point is the end point; zero or less
    // gives no points.
    for (int i = 1; i <= cnt; ++i) {
        Vector3 p = CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(cnt), startPoint, controlPoint,
                                              endPoint);
        points.push_back({p.x, p.y});
    }
    return points;
}

std::deque<Vector2> Utils::GetBeizerQueue(Vector2 startPoint, Vector2 controlPoint, Vector2 endPoint, int cnt) {
    std::vector<Vector2> points = GetBeizerList(startPoint, controlPoint, endPoint, cnt);
    return {points.begin(), points.end()};
}
