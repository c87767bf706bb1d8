#pragma once
// The ground under the city, on the city map's child "ground": a grass picture and a column of
// ground tiles that wrap around as the camera moves.
#include "engine/Behaviour.h"
#include "run/City.h"

#include <array>

class GameObject;
class SpriteRenderer;

class GroundRoot : public Cloneable<GroundRoot, Behaviour> {
public:
    GroundRoot() = default;
    GroundRoot(const GroundRoot&) : Cloneable() {}  // a copy starts without its tiles

    void InitCompnent();
    void ResetData() { ResetPosition(); }
    void ResetTexture(const std::string& cityPath);
    void ResetPosition();
    void CircleGrounds(bool isScrollToUp);

    GameObject* _grass = nullptr;
    std::array<GameObject*, City::GROUND_NUM> _grounds{};
    float _grassHeight = 0;
    float _groundHeight = 0;
    float _groundStartY = 0;

private:
    void SetTileY(GameObject* tile, float y);
};
