#pragma once
// The main screen's offline-gold counter: counts the waiting gold up locally each period between
// server updates and, on a tap, collects it plainly or offers the doubled collection once the
// last collection is old enough.
#include <cstdint>

#include "core/QEventMgr.h"
#include "engine/gui/Gui.h"

class CollectBtn {
public:
    explicit CollectBtn(GButton* button);
    ~CollectBtn();
    CollectBtn(const CollectBtn&) = delete;
    CollectBtn& operator=(const CollectBtn&) = delete;

    void Update(float dt);
    void UpdateUI();
    // `actionsOver`: no enter/leave motion of the main screen runs.
    void OnTouchCollect(bool actionsOver);
    void SetTipPage(int page);

    GButton* button() const { return _button; }
    std::int64_t curValue() const { return _curValue; }

private:
    void OnNetBack(const QEventArgPtr& arg);
    void ShowValue();

    GButton* _button;
    GImage* imgCircle = nullptr;
    GObject* goldIcon = nullptr;
    Controller* tipVisble = nullptr;
    float leftTime = 0;
    std::int64_t _curValue = -1;  // nothing shown yet
    std::int64_t baseGold = 0;
    int CollectionTime;
};
