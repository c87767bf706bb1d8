/*
 * Runs the countdown, speed-up and finish of one incubator. SetInfo takes an egg and derives the
 * times from the clock, the egg table and the egg's own speed-ups; UpdateContainer then counts
 * them down each frame and picks the page. Taps send requests and set requestPending, which
 * OnEggRep clears when the answer for this egg arrives. Egg records are looked up by id at each
 * use, never kept as pointers.
 */
#include "ui/EggContainer.h"

#include <algorithm>
#include <cmath>

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/StrFormat.h"
#include "core/Util.h"
#include "records/ServerTypes.h"
#include "run/City.h"
#include "sdk/ADMgr.h"
#include "sdk/SdkMgr.h"
#include "sdk/VideoPosition.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "ui/CommonSpine.h"
#include "ui/UIManager.h"

bool EggContainer::isGuideEgg = false;

namespace {
constexpr const char* kVideoPos = "EggUI";

std::string TwoDigits(std::int64_t v) { return StrFormat("{0:D2}", v); }
}  // namespace

// Hours appear from 3600 on: 3599 gives "59:59" and 3600 gives "01:00:00".
std::string EggContainer::TimeDis(std::int64_t s) {
    s = std::max<std::int64_t>(0, s);
    if (s / 3600 != 0) return TwoDigits(s / 3600) + ":" + TwoDigits(s % 3600 / 60) + ":" + TwoDigits(s % 60);
    return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

// The listeners capture this, so they must go before the object does.
EggContainer::~EggContainer() { QEventMgr::I().removeEvent(this); }

void EggContainer::OnConstruct() {
    stateCtr = GetController("state");
    timeText = GetChildAs<GTextField>("title");
    btnSpeedUp = GetChildAs<GButton>("btn_speed_up");
    btnFinish = GetChildAs<GButton>("btn_finish");
    eggLoader = GetChildAs<GLoader>("egg_loader");
    txtCd = GetChildAs<GTextField>("txt_cdtime");
    lessTime = GetChildAs<CommonSpine>("less_time");
    if (eggLoader) {
        eggLoader->SetPivot(0.5f, 0.5f);
        eggLoader->SetScale(EGG_SCALE, EGG_SCALE);
    }
    if (btnSpeedUp) btnSpeedUp->AddClick([this] { OnTouchSpeedUp(); });
    if (btnFinish) btnFinish->AddClick([this] { OnTouchFinish(); });
    auto& ev = QEventMgr::I();
    ev.addEvent(GameEvent::UIEggFinishTip, this, QEventCallback0([this] { UpdateContainer(0); }));
    ev.addEvent(GameEvent::NetEggRep, this, QEventCallback1([this](const QEventArgPtr& a) { OnEggRep(a); }));
    ev.addEvent(GameEvent::UIUpdateVideo, this, QEventCallback0([this] { ComputeVideoCoolDown(); }));
}

const EggInfo* EggContainer::eggInfo() const { return eggId ? ClientData::I().GetEggInfo(eggId) : nullptr; }

// leftTime falls below zero once the cool-down is over; callers only test whether it is positive.
void EggContainer::ComputeVideoCoolDown() {
    adDiff = Util::Now() - ClientData::I().LastWatchSpeedTime;
    leftTime = GameCfg::WATCH_VIDEO_CD - adDiff;
}

void EggContainer::SetInfo(const EggInfo* egg) {
    ComputeVideoCoolDown();
    const int previous = eggId;
    eggId = egg ? egg->id : 0;
    // OnEggRep ignores answers for an egg no longer shown, so a lock left from the previous egg
    // would never be released.
    if (eggId != previous) requestPending = false;
    if (!egg) {
        if (eggLoader) eggLoader->Clear();
        return;
    }
    diff = Util::Now() - egg->startTime;
    if (eggLoader) eggLoader->SetURL(std::string(GameCfg::EGG_ICON_PATH_2) + std::to_string(egg->id));
    const TableEgg* row = DataCache::I().GetById<TableEgg>(egg->id);
    // Time left before speed-ups, from whole seconds elapsed: a table time of 3600 and a diff of
    // 100.7 give 3500. Without a table row the base is 0.
    const std::int64_t t = (row ? row->time : 0) - std::int64_t(std::floor(diff));
    // A newly shown egg starts from its own speed-ups; the same egg again keeps what was shown,
    // so a fresh speed-up runs down from the old time.
    if (eggId != previous) reduceTime = egg->reduceTime;
    // The two differ only while a speed-up has not been shown yet. With t 3500, 0 reflected so far
    // and 1800 on the egg, preTime is 3500 and costTime 1700; UpdateContainer then shows 2900,
    // 2300 and 1700 on successive frames.
    preTime = t - reduceTime;
    costTime = t - egg->reduceTime;
    if (txtCd) txtCd->SetText(TimeDis(std::int64_t(std::ceil(leftTime))));
}

void EggContainer::UpdateContainer(float dt) {
    const EggInfo* egg = eggInfo();
    if (!egg) {
        SetPage(PAGE_EMPTY);
        return;
    }
    if (egg->state == EggState::Running) {
        // The second of slack covers a tick of costTime since preTime was set. Once they are two
        // apart, the other branch pulls preTime level again.
        if (preTime - 1 <= costTime) {
            TimeSwitch = true;
            // Taken over only when the run-down is done, so a later SetInfo for the same egg does
            // not replay it.
            reduceTime = egg->reduceTime;
        } else {
            // A speed-up came in: run the shown time down to the new time left, never past it.
            TimeSwitch = false;
            preTime = std::max(preTime - SPEED_UP_STEP, costTime);
            ShowTime(preTime);
        }
    }
    if (egg->state == EggState::Finish) {
        SetPage(PAGE_READY);
        return;
    }
    time += dt;
    if (time >= 1) {
        // Between calls of SetInfo the time left is counted here in whole seconds, and only for a
        // running egg.
        if (egg->state == EggState::Running) --costTime;
        time = 0;
    }
    leftTime -= dt;
    timer += dt;
    // The local count can reach zero before the egg's record says Finish; the ready page shows in
    // both cases.
    if (costTime <= 0) {
        SetPage(PAGE_READY);
        return;
    }
    // The guide comes before the cool-down because its speed-up needs no video.
    if (isGuideEgg) SetPage(PAGE_GUIDE);
    else if (leftTime > 0) SetPage(PAGE_COOLING);
    else SetPage(PAGE_RUNNING);
    if (leftTime > 0 && timer >= 1) {
        if (txtCd) txtCd->SetText(TimeDis(std::int64_t(std::ceil(leftTime))));
        timer = 0;
    }
    // While a speed-up runs down, the title already holds preTime and must not be overwritten.
    if (TimeSwitch) ShowTime(costTime);
}

void EggContainer::ShowTime(std::int64_t seconds) {
    shownSeconds = std::max<std::int64_t>(0, seconds);
    if (timeText) timeText->SetText(TimeDis(shownSeconds));
}

void EggContainer::SetPage(int page) {
    // Called every frame, so the controller is touched only when the page changes.
    if (stateCtr && stateCtr->selectedIndex() != page) stateCtr->SetSelectedIndex(page);
}

void EggContainer::OnTouchSpeedUp() {
    const EggInfo* egg = eggInfo();
    if (!egg || requestPending) return;
    // The id is copied because the record may be replaced while the video plays.
    const int id = egg->id;
    if (isGuideEgg) {
        // Cleared before sending, so the free speed-up is used once and later taps go through the
        // video.
        isGuideEgg = false;
        SendSpeedUp(id);
        return;
    }
    if (GameCfg::OPEN_VEDIO_TEST) {
        UIManager::I().ShowUI(UIId::TestVedio, {}, [this, id](const std::any& result) {
            // The pointer form of any_cast gives null for a result of another type, which then
            // counts as not watched.
            const bool* ok = std::any_cast<bool>(&result);
            if (ok && *ok) SendSpeedUp(id);
        });
        return;
    }
    SdkMgr::I().LogRequsetVideo(VideoPosition::Speed);
    ADMgr::I().PlayVedio(kVideoPos, [this, id](bool success) {
        if (success) SendSpeedUp(id);
    });
}

void EggContainer::SendSpeedUp(int id) {
    // The video may end after the egg left this incubator: speed up only the egg still shown.
    if (id != eggId || requestPending) return;
    requestPending = true;
    NetUtils::SendOpeEgg(static_cast<int>(EggOpeType::Speed), id);
}

void EggContainer::OnTouchFinish() {
    const EggInfo* egg = eggInfo();
    if (!egg || requestPending) return;
    requestPending = true;
    NetUtils::SendOpeEgg(static_cast<int>(EggOpeType::Finish), egg->id);
    UIManager::I().HideUI(UIId::Guide);
    isGuideEgg = false;
}

void EggContainer::OnEggRep(const QEventArgPtr& arg) {
    const auto* rep = QEventCast<S2CEggResponse>(arg);
    // The event reaches every container, so each picks out its own egg. Without the zero test an
    // empty container would match an answer carrying id 0.
    if (!rep || rep->eggId != eggId || eggId == 0) return;
    const auto ope = static_cast<EggOpeType>(rep->opeType);
    // Released before the result is checked, so a refused request can be tried again.
    if (ope == EggOpeType::Speed || ope == EggOpeType::Finish) requestPending = false;
    if (rep->result != 0) return;
    if (ope == EggOpeType::Speed && lessTime) {
        // Back to the pool after its one pass, outside the skeleton's own completion call.
        lessTime->ShowSpine(City::RES_SPINE_EGGTIME, false,
                            [this] { GRoot::I().Defer([this] { lessTime->HideSpine(); }); });
        lessTime->Play("animation");
    }
    if (ope == EggOpeType::Finish) reduceTime = 0;
}
