/*
 * Builds a grass picture and a column of ground tiles, then keeps the column around the camera by
 * moving end tiles to the other end. InitCompnent must run before ResetTexture, which uses the
 * objects it makes and measures the pictures; scrolling does nothing until a tile height is known.
 * _grounds stays sorted from bottom to top, and the wrapping relies on that.
 */
#include "run/city/GroundRoot.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "table/GameCfg.h"

#include <algorithm>

void GroundRoot::InitCompnent() {
    if (_grass) return;
    _grass = GameObject::Create("grass", gameObject());
    _grass->AddComponent<SpriteRenderer>();
    _grass->SetLocalPosition({0, 0, (City::Z_MAX - City::Z_GROUND) * 0.01f});
    for (int i = 0; i < City::GROUND_NUM; ++i) {
        GameObject* tile = GameObject::Create("ground" + std::to_string(i), gameObject());
        tile->AddComponent<SpriteRenderer>();
        tile->SetLocalPosition({0, 0, (City::Z_MAX - City::Z_GROUND - 1) * 0.01f});
        _grounds[i] = tile;
    }
    const float H = 2 * Camera::main()->orthographicSize;
    // Turns a height on the design screen into a world y for a camera at 0: with H = 10 and a
    // start a quarter of the way up, 2.5 - 5 = -2.5.
    _groundStartY = H * (static_cast<float>(City::GROUND_START_HEIGHT) / GameCfg::SCREEN_HEIGHT) - H * 0.5f;
}

void GroundRoot::ResetTexture(const std::string& cityPath) {
    auto* grass = _grass->GetComponent<SpriteRenderer>();
    grass->SetSprite(cityPath + "ground_1");
    _grassHeight = grass->sprite ? grass->sprite->height() * 0.01f : 0;
    for (GameObject* tile : _grounds) {
        auto* sr = tile->GetComponent<SpriteRenderer>();
        sr->SetSprite(cityPath + "ground_2");
        _groundHeight = sr->sprite ? sr->sprite->height() * 0.01f : 0;
    }
    ResetPosition();
}

void GroundRoot::SetTileY(GameObject* tile, float y) {
    Vector3 p = tile->localPosition();
    p.y = y;
    tile->SetLocalPosition(p);
}

void GroundRoot::ResetPosition() {
    if (!_grass) return;
    SetTileY(_grass, _groundStartY - _grassHeight * 0.5f);
    // Places tiles by array index, so the order is right again however often they have wrapped.
    // With tiles 4 high the centres lie 2, 6, 10 and so on above the start.
    for (int i = 0; i < City::GROUND_NUM; ++i) SetTileY(_grounds[i], _groundStartY + _groundHeight * (i + 0.5f));
}

void GroundRoot::CircleGrounds(bool isScrollToUp) {
    if (!_grass || _groundHeight <= 0) return;
    const Camera* cam = Camera::main();
    const float C = cam->position().y, S = cam->orthographicSize, g = _groundHeight;
    if (isScrollToUp) {
        // The limit is on the tile's centre, so its top edge is more than one tile below the view
        // when it moves. The loop catches up when the camera jumps several tiles.
        while (_grounds.front()->localPosition().y < C - S - 1.5f * g) {
            SetTileY(_grounds.front(), _grounds.front()->localPosition().y + g * City::GROUND_NUM);
            std::rotate(_grounds.begin(), _grounds.begin() + 1, _grounds.end());
        }
        return;
    }
    const float lastY = _grounds.back()->localPosition().y;
    const float d = lastY - g * City::GROUND_NUM;
    // The first test stops the column from going below its starting place: the tile under the
    // lowest starting one would have its centre half a tile below _groundStartY. At most one tile
    // moves down per call.
    if (d >= _groundStartY && lastY > C + S + 1.5f * g) {
        SetTileY(_grounds.back(), d);
        std::rotate(_grounds.rbegin(), _grounds.rbegin() + 1, _grounds.rend());
    }
}
