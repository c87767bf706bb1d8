#pragma once
// The player's monster on the city map's child "monster": a skeleton that runs diagonally up the
// city, turns at the side edges, carries at most one weather debuff and shows attached effects.
// Its position is its object's local position in the city map's frame; the body footprint in
// cells is what sweeps the buildings.
#include "engine/Behaviour.h"
#include "engine/Vector.h"

#include <functional>
#include <map>
#include <string>

class GameObject;
class IDebuff;
class SkeletonAnimation;
class SpriteRenderer;
struct TableMonster;

enum class MonsterEffectType { NONE = 0, PERFECT = 1 };

struct MonsterEffectStruct {
    using Callback = std::function<void(const std::string& animation)>;

    bool visible = false;
    std::string aniName;
    Vector3 offset;
    MonsterEffectType effType = MonsterEffectType::NONE;
    SkeletonAnimation* spine = nullptr;
    Callback callback;

    void OnEffComplete(const std::string& animation) {
        if (callback) callback(animation);
    }
};

class Monster : public Behaviour {
public:
    static constexpr const char* ANIATION_IDLE = "loading";
    static constexpr const char* ANIATION_RUN = "run";
    static constexpr const char* ANIATION_LIGHT = "lighting";
    static constexpr const char* ANIATION_ROLL = "roll";

    ~Monster() override;

    void InitCompnent();
    void ChangeMonster(const TableMonster* cfg);
    void ResetAnimation();
    void Process();
    void SetEdge(float size);
    void StartToRun(int dir);
    void StopRunning();
    void SetMonsterDirection(int dir);
    void ChangeAnimation(std::string name, bool loop);  // a copy: callers may pass the pending name
    void StopAnimation();
    float GetFactScaleX(float wantScaleX) const;
    bool Run(float dt, float speedX, float speedY, float ratio);
    bool CheckEdge();
    void RunToPos(float x, float y);

    void SetDebuff(IDebuff* debuff);
    void RemoveDebuff();
    bool DebuffRunAble() const;
    IDebuff* GetDebuff() const { return _debuff; }

    // False when the effect cannot be shown (no art for it): its callback will never come.
    bool ShowEffect(MonsterEffectType effType, bool loop, MonsterEffectStruct::Callback callback);
    void HideEffect(MonsterEffectType effType);
    void HideAllEffect();

    void AddGuideNode();
    void RemoveGuideNode();

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    int Direction() const { return _dir; }

    bool _inited = false;
    SpriteRenderer* _shaddow = nullptr;
    GameObject* _body = nullptr;
    SkeletonAnimation* _skeleton = nullptr;
    GameObject* _guideObj = nullptr;
    std::string _curSkeName, _curAniName;
    std::string _nextSkeName, _nextAniName;
    const TableMonster* _cfg = nullptr;
    int _areaX = 0;
    int _areaY = 0;
    float _width = 0;
    float _height = 0;
    int _dir = 0;
    int _skeDir = 1;
    float _edge = 0;
    Vector3 _origenPos;
    // The skeleton of the current monster could not be loaded: it runs without a body.
    bool _bodyMissing = false;

private:
    void CheckSkeletonChange();
    void ChangeSkeleton(std::string name);
    void ClearAnimation();
    void ProcessEffect();

    IDebuff* _debuff = nullptr;
    std::map<MonsterEffectType, MonsterEffectStruct> _effects;
};
