/*
 * Moves and fades one reusable sprite placed relative to the camera. Play restarts it with a fresh
 * random speed, size and lifetime, Process advances it, and Reset hides it. The owner learns from
 * IsPlaying that a flake has faded out or left the view and can be used again.
 */
#include "run/weather/SnowDrop.h"

#include "core/Util.h"
#include "core/Utils.h"
#include "engine/render/SpriteRenderer.h"
#include "run/City.h"

SnowDrop::SnowDrop(int picture, GameObject* camera) : _picture(picture) {
    const std::string n = std::to_string(picture);
    GameObject* obj = Utils::NewSpriteObject(camera, City::RES_WETHER_SNOW + n, City::Z_TOP, "snow" + n);
    _obj = obj;
    _sp = obj->GetComponent<SpriteRenderer>();
    obj->SetActive(false);
}

void SnowDrop::Play(float x, float y, float z) {
    GameObject* obj = _obj.Get();
    _step = 0;
    _isPlaying = true;
    _changeDirection = 0;
    obj->SetActive(true);
    obj->SetLocalPosition({x, y, z});
    _angleSpeed = Util::ParseFloat(Util::RandomFloatSimple(1, 5), 2);
    _lastsTime = Util::RandomFloatSimple(City::SNOW_LASTES_TIME - 1, City::SNOW_LASTES_TIME + 1);
    _dropSpeed = Util::RandomFloatSimple(0.005f, 0.025f);
    _dir = -1;
    _dirRand = 150;
    if (_sp) _sp->color.a = 0;
    const float s = Util::RandomInt(50, 100) / 100.0f;
    obj->SetLocalScale({s, s, 1});
}

void SnowDrop::Process(float halfWidth, float halfHeight, float cameraDy) {
    GameObject* obj = _obj.Get();
    if (!_isPlaying || !obj) return;
    Vector3 p = obj->localPosition();
    // With _dir at -1 a flake drifts left, so the right edge needs no test.
    if (p.y < -halfHeight || p.x < -halfWidth) {
        Reset();
        return;
    }
    if (_changeDirection > 0) {
        _changeDirection -= City::DELTA_TIME;
    } else {
        p.x += Util::RandomFloatSimple(0.003f, 0.006f) * _dir;
        // The chance of a pause grows as _dirRand falls from 150: no roll can beat it until it is
        // below 100, which takes at least 51 sideways moves. Then the drift rests for 0.3 and the
        // count starts over.
        --_dirRand;
        if (Util::RandomInt(0, 100) > _dirRand) {
            _dir = -1;
            _dirRand = 150;
            _changeDirection = 0.3f;
        }
    }
    // The camera's climb is taken off too, or flakes would rise with the view: a drop of 0.01 and
    // a climb of 0.05 move it down 0.06.
    p.y -= _dropSpeed + cameraDy;
    obj->SetLocalPosition(p);
    obj->SetLocalRotation(obj->localRotation() + _angleSpeed);
    if (!_sp) return;
    float& a = _sp->color.a;
    if (_step == 0) {
        a += City::SNOW_FADE_SPEED;
        if (a > 1) {
            a = 1;
            _step = 1;
        }
    } else if (_step == 1) {
        _lastsTime -= City::DELTA_TIME;
        if (_lastsTime < 0) _step = 2;
    } else {
        a -= City::SNOW_FADE_SPEED;
        if (a < 0) {
            a = 0;
            Reset();
        }
    }
}

void SnowDrop::Reset() {
    if (!_isPlaying) return;
    _isPlaying = false;
    if (GameObject* obj = _obj.Get()) obj->SetActive(false);
}
