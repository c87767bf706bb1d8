/*
 * Counts down to the next diamond video and claims its reward. OnShown picks the wait from
 * ClientData and sets the stateButton page; Update runs the clock while that page is WAITING and
 * flips it to MAY_WATCH at zero. A finished video arrives in OnVedioResult, which claims _reward,
 * requests the diamonds and closes the window.
 */
#include "ui/JewelCD.h"

#include <cmath>

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/StrFormat.h"
#include "core/Util.h"
#include "records/ServerTypes.h"
#include "table/GameCfg.h"

namespace {
enum StatePage { WAITING = 0, MAY_WATCH = 1 };
}

std::string JewelCD::TimeText(double seconds) {
    // Fractions are cut and negatives become 0: 3725.9 gives "01:02:05", 65.5 gives "01:05", -0.2
    // gives "00:00".
    const int64_t whole = std::max<int64_t>(0, int64_t(seconds));
    const int64_t h = whole / 3600, m = whole % 3600 / 60, s = whole % 60;
    if (h > 0) return StrFormat("{0:D2}:{1:D2}:{2:D2}", h, m, s);
    return StrFormat("{0:D2}:{1:D2}", m, s);
}

void JewelCD::OnInit() {
    UIWindow::OnInit();
    txtCount = GetTextField("txt_count");
    txtTime = GetTextField("txt_time");
    stateButton = getController("stateButton");
    AddButtonEvent("btn_close", EventCallback0([this] { CloseSelf(); }));
    AddButtonEvent("n9", EventCallback0([this] {
                       if (!_reward.paid()) OnClickWatchVedio();
                   }));
}

void JewelCD::OnShown() {
    _reward.Reset();
    timer = 0;
    const ClientData& client = ClientData::I();
    const DateTime now = Util::Now();
    diff = now - client.LastWatchTime;
    if (txtCount) txtCount->SetText(std::to_string(client.LimitWatchTime));
    if (client.LimitWatchTime <= 0) {
        // Seconds left until midnight: at 23:59:30 this is 86400 - 82800 - 3540 - 30 = 30.
        leftTime = SECONDS_PER_DAY - now.Hour() * 3600 - now.Minute() * 60 - now.Second();
        ShowLeftTime();
        if (stateButton) stateButton->SetSelectedIndex(leftTime > 0 ? WAITING : MAY_WATCH);
        return;
    }
    if (diff < GameCfg::WATCH_VIDEO_CD) {
        leftTime = GameCfg::WATCH_VIDEO_CD - diff;
        ShowLeftTime();
        if (stateButton) stateButton->SetSelectedIndex(WAITING);
    } else if (stateButton) {
        stateButton->SetSelectedIndex(MAY_WATCH);
    }
}

void JewelCD::ShowLeftTime() {
    if (txtTime) txtTime->SetText(TimeText(leftTime));
}

void JewelCD::Update(float dt, float, int64_t) {
    if (!stateButton || stateButton->selectedIndex() != WAITING) return;
    leftTime -= dt;
    timer += dt;
    if (timer >= 1) {
        // Subtracting 1 instead of zeroing keeps the leftover fraction, so the text refresh
        // doesn't drift behind leftTime.
        timer -= 1;
        ShowLeftTime();
    }
    if (leftTime <= 0) stateButton->SetSelectedIndex(MAY_WATCH);
}

void JewelCD::OnVedioResult(bool success) {
    // Take() stands last, so a failed video or a closing window never reaches it.
    if (!success || !isShowing() || closing() || !_reward.Take()) return;
    NetUtils::GameRecieveReward(static_cast<int>(RecieveRewardType::Diamond), "");
    CloseSelf();
}
