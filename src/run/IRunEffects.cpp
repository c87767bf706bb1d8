#include "run/IRunEffects.h"

#include "core/Services.h"

namespace {
class NoRunEffects : public IRunEffects {
public:
    void PrepareAllEffectCache() override {}
    void DropEffectCache() override {}
    void Process(CityMap*) override {}
    void ResetAll() override {}
    void PlaySpeedEffect() override {}
    void HideSpeedEffect() override {}
    void ChangeGhostTexture(const std::string&) override {}
    void PlayEffect(int, float, float, int, int) override {}
    GameObject* CacheRoot() override { return nullptr; }
    void SetEffectLutWeather(int) override {}
    void ChangeLayerToGuide(GameObject*) override {}
    void PlayShock(Vector3, float, float) override {}
    void AddEffectSoaking(GameObject*) override {}
    void RemoveEffectSoaking(GameObject*) override {}
    void Update(float) override {}
};
}  // namespace

IRunEffects& IRunEffects::Current() {
    // Shared by all calls and built on first use. The services are asked anew each time, so
    // effects installed later take over at the next call.
    static NoRunEffects none;
    IRunEffects* installed = Services::I().effects;
    return installed ? *installed : none;
}
