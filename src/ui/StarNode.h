#pragma once
// A monster's level as six stars; an upgrade pops in the star of the level reached.
#include <vector>

#include "engine/gui/Gui.h"

class StarNode : public GComponent {
public:
    static constexpr const char* URL = "ui://Monster/StarNode";
    ~StarNode() override;
    void OnConstruct() override;

    // Levels 1 to 6; other values are ignored.
    void SetStar(int level);
    int Star() const;

private:
    Controller* starCtr = nullptr;
    std::vector<Transition*> trans;  // "t1".."t6", one per level
};
