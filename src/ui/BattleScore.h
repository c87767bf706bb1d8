#pragma once
// A distance marker of the battle screen (the previous best or a new best) that stays at its
// height in the city while the camera moves. The marker's line is at its own y = 0.
#include "engine/gui/Gui.h"

class CityMap;

enum class ScoreMode { PRE = 0, NEW = 1 };

class BattleScore : public GComponent {
public:
    static constexpr const char* URL = "ui://Battle/BattleScore";

    void OnConstruct() override;
    void UpdateScore(int distance, ScoreMode scoremode);
    // Moves the marker to the screen height of that distance in the current run.
    void UpdatePosition(int distance);

    Controller* lineIsVisible = nullptr;
    GTextField* score1 = nullptr;
    GTextField* score2 = nullptr;
    CityMap* _map = nullptr;
    float yPosition = 0;  // root y of the marker's line
};
