#pragma once
// The effects outside the run pools: the colour grading by a city's time of day, the camera
// shockwave, the soaked monster seen through a render-to-texture camera, the guide layer, and the
// entry points of the reward screens' gold flight (the screens provide the flight itself).
#include "core/QSingleton.h"
#include "effects/GameEffectType.h"
#include "engine/GameObject.h"
#include "engine/Vector.h"

#include <memory>

class EffectRenderToTexture;

// The reward screens' flying gold pieces, pooled by the UI.
class IGoldFlight {
public:
    virtual ~IGoldFlight() = default;
    virtual void InitGoldList(int count) = 0;
    virtual void Fly(Vector2 from, Vector2 to) = 0;
    virtual void Update(float dt) = 0;
};

class EffectManager : public QSingleton<EffectManager> {
    friend class QSingleton<EffectManager>;

public:
    static constexpr float PI_PER = 0.0174533f;  // degrees to radians
    static constexpr int SOAK_LAYER = 8;
    static constexpr int GUIDE_LAYER = 9;
    static constexpr const char* LUT_EVENING = "Texture/lut/lut_noon0";
    static constexpr const char* LUT_NIGHT = "Texture/lut/lut_night0";

    void InitGoldList(int count);
    void Fly(Vector2 from, Vector2 to);
    void Update(float dt);
    void SetGoldFlight(std::unique_ptr<IGoldFlight> flight) { _gold = std::move(flight); }

    void SetEffectLutWeather(CityTimeType time);
    void PlayShock(Vector3 pos, float time, float radis);
    void ChangeLayerToGuide(GameObject* go);
    void ChangeLayerToDefault(GameObject* go);
    void AddEffectSoaking(GameObject* go);
    void RemoveEffectSoaking(GameObject* go);

    GameObject* CameraGo() const { return cameraGo.Get(); }
    GameObject* ShowSprite() const { return showSprite.Get(); }

private:
    EffectManager() = default;
    GameObject* MakeRtCamera();
    GameObject* MakeShowSprite();

    std::unique_ptr<IGoldFlight> _gold;
    GameObjectRef cameraGo;
    GameObjectRef showSprite;
};
