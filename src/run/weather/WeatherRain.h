#pragma once
// Rain: falling drops over the view, thicker and faster in the heavy phase, which soaks the
// monster.
#include "run/weather/WeatherBase.h"

#include <vector>

class FrameAnimature;

class WeatherRain : public WeatherBase {
public:
    WeatherRain();
    ~WeatherRain() override;

    void Process() override;
    void ChangeHeavy(bool isHeavy) override;
    void CleanUp() override;
    void ResetData() override;

    int MaxDrops() const { return _maxDrops; }
    size_t DropCount() const { return _rainDrops.size(); }

private:
    void AddDrop();
    void RemoveAllDrops();

    int _maxDrops = 0;
    std::vector<FrameAnimature*> _rainDrops;
};
