#pragma once
// What the city map asks of the bomb that a city can drop from the sky.
struct TableBuild;

class IBombTrap {
public:
    virtual ~IBombTrap() = default;

    virtual void Init() = 0;
    virtual void ResetData() = 0;
    // With the city's bomb row, or nullptr for a city without a bomb.
    virtual void DealGameStart(const TableBuild* buildCfg) = 0;
    virtual void DealGameOver() = 0;
    virtual void Process() = 0;
};
