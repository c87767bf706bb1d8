/*
 * Sends the monster up the map in zigzags between the side edges. BuildDash lays out the whole
 * path as one sequence at the start; its tweens move the monster and Turn flips the direction
 * after each leg. Process only reports the way covered to the map and plays the ghost effect, and
 * DashOver sets the monster running again.
 */
#include "run/skill/ZRush.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/IRunEffects.h"
#include "run/Monster.h"
#include "table/TableGene.h"

#include <cmath>

ZRush::~ZRush() { _ani.Kill(); }

void ZRush::InitConfig(const TableGene* skillCfg) { SkillEffectBase::InitConfig(skillCfg); }

void ZRush::Start() {
    SkillEffectBase::Start();
    _run = RunRefs::Take();
    _preDir = _run.monster->Direction();
    _run.monster->StopAnimation();
    BuildDash();
}

void ZRush::BuildDash() {
    Monster& monster = *_run.monster;
    _prePos = monster.Position();
    _preDir = monster.Direction();
    const int legs = _skillConfig->value;  // the controller plays the dash only with its gene
    const float fullWidth = City::GRID_COL_MAX * City::GRID_SIZE * 0.01f;
    float x = _prePos.x, y = _prePos.y;
    int dir = _preDir;
    _ani.Kill();
    _ani = Tweens::NewSequence();
    // The bound is inclusive: value 3 gives four legs, the first to the edge ahead and then three
    // crossings.
    for (int i = 0; i <= legs; ++i) {
        const float targetX = dir > 0 ? monster._edge : -monster._edge;
        const float d = std::fabs(targetX - x) * 0.5f;
        y += d;
        // Since d is half the sideways distance, a full-width leg lasts 0.5 * 0.6 = 0.3 seconds;
        // the first and last legs take double.
        const float t = d * 0.6f / fullWidth;
        float time = t;
        Ease ease = Ease::Linear;
        if (i == 0) {
            time = 2 * t;
            ease = Ease::InExpo;
        } else if (i == legs) {
            time = 2 * t;
            ease = Ease::OutExpo;
        }
        _ani.Append(Tweens::Move(monster.gameObject(), {targetX, y, _prePos.z}, time).SetEase(ease));
        // This also follows the last leg, so the monster runs on facing away from the edge it
        // reached.
        _ani.AppendCallback([this] { Turn(); });
        x = targetX;
        dir = -dir;
    }
    _ani.AppendCallback([this] { DashOver(); });
}

void ZRush::Turn() {
    _preDir = -_preDir;
    _run.monster->SetMonsterDirection(_preDir);
}

void ZRush::DashOver() {
    if (_isOver) return;
    _run.monster->StartToRun(_preDir);
    AllOver();
}

void ZRush::Process() {
    if (_isOver) return;
    Monster& monster = *_run.monster;
    const Vector3 cur = monster.Position();
    _run.map->OnMonsterMove(_prePos, cur, true);
    // The next reported stretch starts where this one ended, leaving no gap in the path.
    _prePos = cur;
    IRunEffects::Current().PlayEffect(RunEffectType::GHOST, cur.x,
                                      cur.y + monster._areaY * City::GRID_SIZE * 0.01f * 0.5f, 1, -_preDir);
}

void ZRush::StopAll() {
    if (!_started) return;
    // A dash cut off midway never reaches DashOver, so the run is restarted here.
    if (_ani.IsPlaying()) {
        _ani.Kill();
        _run.monster->StartToRun(_preDir);
    }
    AllOver();
}
