#pragma once
// A message pop-up: a new monster (hatching out of its egg), a new egg, doubled gold, or the gold
// earned while away (with a video to double it, counting up while it is open).
#include "records/UserRecords.h"
#include "ui/UIWindow.h"
#include "ui/WindowParam.h"

class CommonSpine;
class MonsterSpine;
class SkeletonAnimation;

class GetItemSimple : public UIWindow {
public:
    static constexpr const char* ANI_NAME = "animation";
    static constexpr float INCUBATION_SCALE = 0.7f;

    void OnVedioResult(bool success) override;

    Controller* type = nullptr;
    MonsterSpine* monsterSpine = nullptr;
    GTextField* textGold = nullptr;
    GLoader* loaderEgg = nullptr;
    GLoader* loaderIncu = nullptr;
    SkeletonAnimation* _spineIncu = nullptr;
    GGraph* node = nullptr;
    CommonSpine* bgSpine = nullptr;
    Controller* shade = nullptr;

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

private:
    void ShowEgg(const DataMsgInfo& msg);
    void ShowMonster(const DataMsgInfo& msg);
    void ShowOffline(const DataMsgInfo& msg);
    void ShowGlow();
    void OnHatched();
    void ReturnHatching();
    void SetGoldText(std::int64_t amount);
    void OnReceive();
    void OnDoubleReceive();

    DataMsgInfo _msg;
    RewardOnce _reward;
};
