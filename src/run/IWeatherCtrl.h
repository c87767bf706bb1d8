#pragma once
// What the city map asks of the weather of a run (rain, snow, thunder).
class IWeatherCtrl {
public:
    virtual ~IWeatherCtrl() = default;

    virtual void ResetWeather(int weatherType) = 0;
    virtual void ResetData() = 0;
    virtual void Process() = 0;
    virtual void DealGameStart() = 0;
    virtual void DealGameOver() = 0;
    virtual bool MonsterRunAble() const = 0;
};
