#pragma once
// The run's scene pieces that skills, traps and weather act on, looked up from the battle
// manager when an effect starts. Any of them may be missing before the run scene is built.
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

    // The city map the pieces act on: the battle manager's, unless a tool or test drives its own.
    static CityMap* sceneMap;

    static RunRefs Take();
    bool complete() const { return map && camera && monster && ctrl && stage; }
    GameObject* monsterObject() const;
    float CameraY() const;
};
