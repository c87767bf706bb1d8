#pragma once
// One incubator of the egg screen: its egg, the time left counted down once a second, the
// speed-up by video with its cool-down, and the finish button once the egg is ready. A container
// keeps its fields and listeners for the life of the program.
#include <cstdint>
#include <string>

#include "core/QEventMgr.h"
#include "engine/gui/Gui.h"
#include "records/UserRecords.h"

class CommonSpine;

class EggContainer : public GComponent {
public:
    static constexpr const char* URL = "ui://Egg/EggContainer";
    // Pages of "state".
    static constexpr int PAGE_EMPTY = 0, PAGE_RUNNING = 1, PAGE_READY = 2, PAGE_COOLING = 3, PAGE_GUIDE = 4;
    // Seconds the shown time runs down per frame while a speed-up is being shown.
    static constexpr int SPEED_UP_STEP = 600;
    static constexpr float EGG_SCALE = 0.7f;

    // The guide's egg was just put into an incubator and its free speed-up is pending.
    static bool isGuideEgg;

    // "02:05:09" with hours, "45:00" under an hour; a negative time shows as zero.
    static std::string TimeDis(std::int64_t seconds);

    ~EggContainer() override;
    void OnConstruct() override;

    // Shows `egg` (nullptr empties the incubator, shown at the next update).
    void SetInfo(const EggInfo* egg);
    // One frame of the countdown; dt 0 only re-evaluates the page.
    void UpdateContainer(float dt);

    // The egg shown, looked up afresh: the client data replaces its egg records on every change.
    const EggInfo* eggInfo() const;
    int page() const { return stateCtr ? stateCtr->selectedIndex() : PAGE_EMPTY; }
    std::int64_t shownTime() const { return shownSeconds; }

    Controller* stateCtr = nullptr;
    GTextField* timeText = nullptr;
    GButton* btnSpeedUp = nullptr;
    GButton* btnFinish = nullptr;
    GLoader* eggLoader = nullptr;
    GTextField* txtCd = nullptr;
    CommonSpine* lessTime = nullptr;

    float time = 0;               // seconds toward the next whole second
    std::int64_t costTime = 0;    // seconds left to hatching, as counted here
    std::int64_t reduceTime = 0;  // seconds of speed-up already reflected in the display
    std::int64_t preTime = 0;     // the time shown while a speed-up runs down
    double diff = 0;              // seconds since the egg started, when last filled
    bool TimeSwitch = true;       // the title shows costTime
    double adDiff = 0;            // seconds since the last speed-up video
    double leftTime = 0;          // seconds of video cool-down left
    float timer = 0;              // seconds since txt_cdtime was last written

private:
    void OnTouchSpeedUp();
    void OnTouchFinish();
    void SendSpeedUp(int eggId);
    void OnEggRep(const QEventArgPtr& arg);
    void ComputeVideoCoolDown();
    void ShowTime(std::int64_t seconds);
    void SetPage(int page);

    int eggId = 0;                // 0: no egg
    bool requestPending = false;  // a speed-up or finish is on its way: further taps wait for its answer
    std::int64_t shownSeconds = 0;
};
