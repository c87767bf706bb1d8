#pragma once
// The weather of the current city, driven by the city map every frame in and out of runs.
#include "run/IWeatherCtrl.h"
#include "run/weather/WeatherBase.h"

#include <memory>

class WeatherCtrl : public IWeatherCtrl {
public:
    ~WeatherCtrl() override;

    void ResetWeather(int weather) override;
    void ResetData() override;
    void Process() override;
    void DealGameStart() override;
    void DealGameOver() override;
    bool MonsterRunAble() const override;

    WeatherBase* Current() const { return _weather.get(); }

private:
    std::unique_ptr<WeatherBase> _weather;
};
