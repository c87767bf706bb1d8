#pragma once
// Snow: drifting flakes over the view, thicker in the heavy phase, which freezes the monster.
// Idle flakes are shared by every snow weather and reused, oldest first.
#include "run/weather/SnowDrop.h"
#include "run/weather/WeatherBase.h"

#include <memory>
#include <vector>

class WeatherSnow : public WeatherBase {
public:
    WeatherSnow();
    ~WeatherSnow() override;

    void Process() override;
    void ChangeHeavy(bool isHeavy) override;
    void CleanUp() override;
    void ResetData() override;

    int MaxDrops() const { return _maxDrops; }
    size_t DropCount() const { return _drops.size(); }

private:
    void AddDrop();
    void RemoveAllDrops();
    SnowDrop* TakeIdle();

    static std::vector<SnowDrop*> _freeList;
    static std::vector<std::unique_ptr<SnowDrop>> _allDrops;

    int _maxDrops = 0;
    std::vector<SnowDrop*> _drops;
    float _lastCameraY = 0;
};
