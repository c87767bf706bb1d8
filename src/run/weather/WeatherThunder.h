#pragma once
// Thunder: a warning area waits ahead of the monster; running into it brings lightning, a short
// stop and maybe a paralysis. Between runs the idle monster is struck now and then as scenery.
#include "engine/Vector.h"
#include "run/weather/WeatherBase.h"

class SkeletonAnimation;

class WeatherThunder : public WeatherBase {
public:
    static constexpr const char* ANI_LIGHTING = "animation";
    static constexpr const char* ANI_WARNING = "animation";

    WeatherThunder();
    ~WeatherThunder() override;

    void Process() override;
    void CleanUp() override;
    void ResetData() override;
    void OnGameStart() override;
    void ShowMaskEffect(bool isIn) override;

    void RandThunderPosition();
    bool CheckMonsterInThunderArea() const;
    void StartLighting();
    void OnLightingOver(const std::string& animation);

    Vector3 WarningPosition() const { return _warnPos; }
    bool IsShowingWarning() const { return _isShowingWarning; }
    bool IsShocking() const { return _isShocking; }
    bool AlreadyShock() const { return _alreadyShock; }
    float OutsideLeftLightingTime() const { return _OutsideLeftLightingTime; }
    float Width() const { return _width; }
    float Height() const { return _height; }

private:
    void ProcessInGame();
    void ProcessOutside();
    void PlaceSkeletons(Vector3 p);
    void ShowWarning(bool visible);
    void ShowLighting(bool visible);
    void ReleaseSkeletons();

    SkeletonAnimation* _warning = nullptr;
    SkeletonAnimation* _lighting = nullptr;
    float _width = 0;
    float _height = 0;
    bool _alreadyShock = false;
    bool _isShocking = false;
    bool _isShowingWarning = false;
    float _OutsideLeftLightingTime = 0;
    Vector3 _warnPos;
};
