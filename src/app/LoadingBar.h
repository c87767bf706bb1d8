#pragma once
// A plain loading bar drawn with sprites while the start-up runs; the loading screen of the UI
// takes its place once the screens exist.
#include "engine/Behaviour.h"

class SpriteRenderer;

class LoadingBar : public Behaviour {
public:
    void Start() override;
    void Update() override;
    void Finish() { _finished = true; }

private:
    SpriteRenderer* _fill = nullptr;
    float _progress = 0;
    bool _finished = false;
};
