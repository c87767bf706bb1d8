/*
 * Creates a new finish picture at each run's start, places it by the city's target distance, and
 * hands it over for delayed removal on reset.
 */
#include "run/FinilyLine.h"

#include "core/Utils.h"
#include "engine/GameObject.h"
#include "run/CityMap.h"
#include "run/city/BuildingBase.h"

void FinilyLine::UpdateLine(CityMap* map, int cityDistance) {
    _map = map;
    objSp = Utils::NewSpriteObject(map->gameObject(), "city/other/finish", 0);
    pos = objSp->localPosition();
    pos.z = BuildingBase::GetRoadZOrder() - 0.01f;
    // A city without a target distance has no line to show.
    if (cityDistance <= 0) {
        objSp->SetActive(false);
        return;
    }
    pos.y = map->GetScoreTruePositionY(cityDistance);
    objSp->SetActive(true);
    objSp->SetLocalPosition({0, pos.y, pos.z});
}

void FinilyLine::CleanSp() {
    if (!objSp) return;
    GameObject::Destroy(objSp, 2.0f);
    // Forgetting the picture at once makes a second call harmless and leaves the next run's
    // picture alone.
    objSp = nullptr;
}
