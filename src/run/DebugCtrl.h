#pragma once
// The battle manager's hooks for developer tools; both do nothing in the shipped game.
class DebugCtrl {
public:
    void OnGameStart() {}
    void Process() {}
};
