#pragma once
// The run's scene pieces that skills, traps and weather act on, looked up when an effect starts:
// the map of Services::sceneMap when a tool or test drives its own, else the battle manager's. Any of them may be missing before the run scene is built.
class BattleCtrl;
class CameraCtrl;
class CityMap;
class GameObject;
class Monster;
class StageRoot;

struct RunRefs {
    CityMap* map = nullptr;
    CameraCtrl* camera = nullptr;
    Monster* monster = nullptr;
    BattleCtrl* ctrl = nullptr;
    StageRoot* stage = nullptr;

    static RunRefs Take();
    bool complete() const { return map && camera && monster && ctrl && stage; }
    GameObject* monsterObject() const;
    float CameraY() const;
};
