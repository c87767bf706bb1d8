#pragma once
// The spring: the monster is thrown forward through the air without breaking anything, and its
// landing (with a spring gene) sends a shockwave and smashes the area. A trap or the weather may
// cut it short.
#include "engine/Vector.h"
#include "engine/tween/Tween.h"
#include "run/skill/SkillEffectBase.h"

class GameObject;

class SpringJump : public SkillEffectBase {
public:
    SpringJump() : SkillEffectBase(SkillType::TRAP_SPRING) {}
    ~SpringJump() override;

    void InitConfig(const TableGene* skillCfg) override;
    void Start() override;
    bool ForceStop() override;
    void Process() override;
    void StopAll() override;

    float speed = 0;  // pixels per second of the flight

private:
    void StartBodyAnimation();
    void StartShadowAnimation();
    void Landing();

    GameObject* _body = nullptr;
    GameObject* _shaddow = nullptr;
    Vector3 _bodyPrePos, _shaddowPrePos, _bodyPreScale, _shaddowPreScale;
    Sequence _bodyAni, _shaddowAni;
};
