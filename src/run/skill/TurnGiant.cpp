/*
 * Grows the monster in steps, widens the map edge and the camera, lets it run for a fixed time and
 * shrinks it again. Start saves the original scale and area and builds the growing sequence, whose
 * last callback is StartRunning. From then on Process moves the monster and counts down until
 * TurnBack builds the shrinking sequence, which ends in AllOver. AllOver restores the saved
 * values, on the normal way out as well as through StopAll.
 */
#include "run/skill/TurnGiant.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/StrFormat.h"
#include "engine/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "res/SpineFactory.h"
#include "run/BattleCtrl.h"
#include "run/CameraCtrl.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/IRunEffects.h"
#include "run/Monster.h"
#include "table/TableGene.h"

TurnGiant::~TurnGiant() { _ani.Kill(); }

void TurnGiant::InitConfig(const TableGene* skillCfg) {
    SkillEffectBase::InitConfig(skillCfg);
    _startRuning = false;
}

void TurnGiant::Start() {
    SkillEffectBase::Start();
    _startRuning = false;
    _canTickGameTime = false;
    _canChangeMonsterDir = false;
    // Counted down only while the monster runs, so growing and shrinking take extra time.
    _leftTime = City::SKILL_GIANT_LASTS;
    _run = RunRefs::Take();
    const TableGene& gene = *_skillConfig;  // the controller plays the giant only with its gene
    Monster& monster = *_run.monster;
    GameObject* obj = monster.gameObject();
    _turningTimes = gene.level;
    _effctNum = gene.effect;
    _origenScale = obj->localScale();
    _origenAreaX = monster._areaX;
    _origenAreaY = monster._areaY;
    // Two columns are added per point of value, e.g. value 2 adds 4.
    _destCol = City::GRID_COL + 2 * gene.value;
    _destAreaX = _origenAreaX + gene.level;
    _destAreaY = _origenAreaY + gene.level;

    monster.StopAnimation();
    const Vector3 p = monster.Position();
    IRunEffects::Current().PlayEffect(RunEffectType::CLOUD, p.x, p.y + monster._areaY * City::GRID_SIZE * 0.01f * 0.5f,
                                      10, 1);
    // The steps add up to the gene's effect minus 1: effect 2 in 4 steps would add 0.25 each and
    // take a scale of 1 to 2.
    const float step = (_effctNum - 1) / City::SKILL_GIANT_MONSTER_BIG_NUM;
    _ani.Kill();
    _ani = Tweens::NewSequence();
    for (int i = 1; i <= City::SKILL_GIANT_MONSTER_BIG_NUM; ++i) {
        const Vector3 to{_origenScale.x + step * i, _origenScale.y + step * i, _origenScale.z};
        _ani.Append(Tweens::Scale(obj, to, City::SKILL_GIANT_MONSTER_SCALE_TIEM).SetEase(Ease::OutBack));
    }
    _ani.AppendCallback([this] {
        _run.map->OnEdgeSizeChange(_destCol);
        _run.camera->SetCameraColumn(_destCol, City::SKILL_GIANT_CAMERA_TIME);
    });
    // The wait is as long as the camera's own change, so the run begins only when the wider view
    // is reached.
    _ani.AppendInterval(City::SKILL_GIANT_CAMERA_TIME);
    _ani.AppendCallback([this] { StartRunning(); });
}

void TurnGiant::StartRunning() {
    _startRuning = true;
    _canTickGameTime = true;
    _canChangeMonsterDir = true;
    Monster& monster = *_run.monster;
    // The larger area applies from here on, not while the monster is still growing.
    monster._areaX = _destAreaX;
    monster._areaY = _destAreaY;
    monster.StartToRun(monster.Direction());
    _spine = SpineFactory::I().GetSpineAnimation(City::RES_EFFECT_BIGSMOKE);
    if (!_spine) return;
    if (_spine->renderer()) _spine->renderer()->sortingOrder = City::Z_MONSTER + 2;
    _spine->SetAnimation(0, ANI_NAME, true);
    _spine->gameObject()->SetLocalScale(monster.gameObject()->localScale());
}

void TurnGiant::Process() {
    if (_isOver || !_startRuning) return;
    if (_spine) _spine->gameObject()->SetLocalPosition(_run.monster->Position());
    _run.map->MoveMonster(_run.ctrl->_curSpeed, 0.5f, true);
    _leftTime -= City::DELTA_TIME;
    if (_leftTime < 0) TurnBack();
}

void TurnGiant::TurnBack() {
    QEventMgr::I().dispatchEvent(GameEvent::HIDE_CLOUD);
    _canTickGameTime = false;
    // Stops Process, which would otherwise call TurnBack again on the next step, as the time left
    // is already below 0.
    _startRuning = false;
    ReleaseSmoke();
    _run.map->OnEdgeSizeChange(City::GRID_COL);
    _run.camera->SetCameraColumn(City::GRID_COL, City::SKILL_GIANT_CAMERA_TIME);
    GameObject* obj = _run.monster->gameObject();
    const float step = (_effctNum - 1) / City::SKILL_GIANT_MONSTER_REDUCE_NUM;
    const float top = step * City::SKILL_GIANT_MONSTER_BIG_NUM;
    _ani.Kill();
    _ani = Tweens::NewSequence();
    for (int i = 1; i <= City::SKILL_GIANT_MONSTER_REDUCE_NUM; ++i) {
        const float grown = top - step * i;
        const Vector3 to{_origenScale.x + grown, _origenScale.y + grown, _origenScale.z};
        _ani.Append(Tweens::Scale(obj, to, City::SKILL_GIANT_MONSTER_REDUCE_TIEM).SetEase(Ease::OutBack));
        _ani.AppendCallback([step] { QLog::Log("怪兽scale：" + ToText(step)); });
    }
    _ani.AppendCallback([this] { AllOver(); });
}

// Hands the smoke back to the pool. TurnBack and AllOver both call this, and clearing the pointer
// keeps the same object from being returned twice.
void TurnGiant::ReleaseSmoke() {
    if (_spine) SpineFactory::I().RecoveryToPool(_spine->gameObject());
    _spine = nullptr;
}

void TurnGiant::AllOver() {
    SkillEffectBase::AllOver();
    _startRuning = false;
    ReleaseSmoke();
    Monster& monster = *_run.monster;
    monster._areaX = _origenAreaX;
    monster._areaY = _origenAreaY;
    // Sets the saved scale outright, since a stopped effect can be at any size.
    monster.gameObject()->SetLocalScale(_origenScale);
    monster.StartToRun(monster.Direction());
}

void TurnGiant::StopAll() {
    // The saved scale and area are valid only once Start has run.
    if (!_started) return;
    // Killed first, so that no later callback of the sequence can follow AllOver.
    _ani.Kill();
    AllOver();
}
