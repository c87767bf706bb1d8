#pragma once
// The skill a monster carries at its level: the skill's name and what it does.
#include <string>

#include "engine/gui/Gui.h"

class SkillTip : public GLabel {
public:
    static constexpr const char* URL = "ui://Monster/SkillTip";
    void OnConstruct() override;

    void SetMonsterId(int id);
    void HideText();

    std::string skillDesc, skillName;

private:
    void Show();
    GTextField* nameText = nullptr;
};
