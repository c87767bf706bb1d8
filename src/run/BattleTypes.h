#pragma once
// The states and records shared by the battle manager, the city map and its battle controller.
#include <vector>

class CityMap;

enum class BattleStatus { PREPARE = 0, RUNNING = 1, OVER = 2 };

// The stored control mode.
enum class GameControl { NULL_CTRL = 0, ONECTRL = 1, TWOCTRL = 2 };

// The rating of a run's start, from the arrow's angle.
enum class GameStartMode { UMM = 0, NICE = 1, GRATE = 2, PERFECT = 3 };

// Built by the city map when a run starts, read by its battle controller.
struct BattleStartParam {
    CityMap* map = nullptr;
    int gameTimes = 0;
    float rotate = 0;  // the arrow's angle in degrees when the run started
    float power = 1;   // upgrade factors of this city
    float speed = 1;
    float coin = 1;
    float skillSpeed = 0;     // speed bonus for the city's time of day, as a fraction
    float skillCoin = 0;      // gold bonus, as a fraction
    float skillObstacle = 0;  // obstacle defence, percent
    std::vector<int> drops;   // items this city can drop
    int cfgDistance = 0;
    int hisDistance = 0;
};
