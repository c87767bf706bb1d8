#pragma once
// The finish line of a run: a picture across the city at the map height where the run's distance
// reaches the city's target distance. Passing it does not end the run.
#include "engine/Vector.h"

class CityMap;
class GameObject;

class FinilyLine {
public:
    void UpdateLine(CityMap* map, int cityDistance);
    // The picture goes 2 seconds later; exactly this run's picture, whatever starts meanwhile.
    void CleanSp();

    GameObject* objSp = nullptr;
    Vector3 pos;
    CityMap* _map = nullptr;
};
