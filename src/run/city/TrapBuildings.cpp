/*
 * Lays a skeleton over a picture made transparent and turns the first hit on the building into a
 * reaction. UpdatePicture fetches the skeleton and starts the idle loop; Damage marks the building
 * and calls OnDamaged, where a subclass plays its hit animation or hides the object. For a
 * building that listens for completions, OnSpineOver passes the end of the hit animation on to
 * OnDamageAnimationOver.
 */
#include "run/city/TrapBuildings.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "res/SpineFactory.h"
#include "run/City.h"

SpineBuilding::SpineBuilding(BuildingType tp, const char* objectName, const std::string& spinePath,
                             bool listensForCompletion)
    : BuildingBase(tp), _objectName(objectName), _spinePath(spinePath), _listensForCompletion(listensForCompletion) {
    _explodeAble = false;
}

void SpineBuilding::NameObject(const TableBuild*) { Rename(_objectName); }

void SpineBuilding::UpdatePicture(std::string_view suffix) {
    BuildingBase::UpdatePicture(suffix);
    // Fetched only while there is none, so a repeated picture update neither takes a second
    // skeleton nor registers a second callback.
    if (!_spine) {
        _spine = SpineFactory::I().GetSpineAnimation(_spinePath, _obj);
        if (_spine && _listensForCompletion) _spine->OnComplete([this](const std::string& name) { OnSpineOver(name); });
    }
    if (_sp->sprite) _sp->color.a = 0;  // only the skeleton shows
    SetAnimation(IdleAnimation(), true);
}

void SpineBuilding::UpdatePosition() {
    BuildingBase::UpdatePosition();
    if (!_spine) return;
    GameObject* o = _spine->gameObject();
    Vector3 p = o->localPosition();
    // Half the texture height below the origin: a height of 2 puts the skeleton at y -1.
    p.y = -_texHeight * 0.5f;
    o->SetLocalPosition(p);
}

void SpineBuilding::SetAnimation(const std::string& aniName, bool loop) {
    if (!_spine) return;
    _spine->SetToSetupPose();
    _spine->ClearTracks();
    _spine->SetAnimation(0, aniName, loop);
}

bool SpineBuilding::Damage() {
    if (_damaged) return false;
    // Marked before the hook runs, so a hit arriving from inside OnDamaged is already refused.
    _damaged = true;
    OnDamaged();
    return true;
}

void SpineBuilding::OnSpineOver(const std::string& animationName) {
    // The name check keeps a completed idle animation from counting as the end of a hit.
    if (_obj->activeInHierarchy() && animationName == DamageAnimation()) OnDamageAnimationOver();
}

TrapSpring::TrapSpring() : SpineBuilding(BuildingType::SPRING, "trap_spring", City::RES_BUILDING_TRAPSPRING, true) {}
void TrapSpring::OnDamaged() { SetAnimation(ANI_DAMAGE, false); }
void TrapSpring::OnDamageAnimationOver() { SetAnimation(ANI_IDLE, true); }

BananaBuilding::BananaBuilding()
    : SpineBuilding(BuildingType::BANANA, "trap_banana", City::RES_BUILDING_TRAPBANANA, true) {}
void BananaBuilding::SetAnimation(const std::string& aniName, bool loop) {
    // The end of the hit animation hides the skeleton, so any new animation has to show it again
    // first.
    if (_spine) _spine->gameObject()->SetActive(true);
    SpineBuilding::SetAnimation(aniName, loop);
}
void BananaBuilding::OnDamaged() { SetAnimation(ANI_DAMAGE, false); }
void BananaBuilding::OnDamageAnimationOver() { _spine->gameObject()->SetActive(false); }

AccelerateBuild::AccelerateBuild()
    : SpineBuilding(BuildingType::ACCELERATE, "trap_accelerate", City::RES_BUILDING_ACCELERATE, false) {}

EnergyGiant::EnergyGiant()
    : SpineBuilding(BuildingType::GIANT_ENERGY, "energy_giant", City::RES_BUILDING_ENERGY_GIANT, false) {}
void EnergyGiant::OnDamaged() { _obj->SetActive(false); }

EnergyZRush::EnergyZRush()
    : SpineBuilding(BuildingType::Z_ENERGY, "energy_z", City::RES_BUILDING_ENERGY_ZRUSH, false) {}
void EnergyZRush::OnDamaged() { _obj->SetActive(false); }
