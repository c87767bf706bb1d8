/*
 * Shows or clears the steering hand whenever SHOW_GUIDE_CTRL arrives, reading the guide state from
 * BattleMgr at that moment.
 */
#include "ui/BattleGuide.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "ui/CommonSpine.h"
#include "ui/CompLookup.h"

namespace {
constexpr float kGuideScale = 100;
}

// The listener is registered under this object; left behind, it would let a later event call into
// a destroyed component.
BattleGuide::~BattleGuide() { QEventMgr::I().removeAllEvent(this); }

void BattleGuide::OnConstruct() {
    spineObj = CompLookup::Typed<CommonSpine>(this, "commonSpine", "CommonSpine");
    guideCtrl = CompLookup::Ctrl(this, "guidestate");
    QEventMgr::I().addEvent(GameEvent::SHOW_GUIDE_CTRL, this, QBind(this, &BattleGuide::AddCtrlGuide));
}

void BattleGuide::AddCtrlGuide() {
    BattleMgr& battle = BattleMgr::I();
    if (!battle.IsInGuide() || battle.clearGuide) {
        if (guideCtrl) guideCtrl->SetSelectedIndex(0);
        if (spineObj) spineObj->RemoveSpine();
        return;
    }
    if (spineObj) {
        spineObj->ShowSpine(City::RES_SPINE_GUIDE, kGuideScale, nullptr, true);
        spineObj->Play("animation");
        // The hand keeps moving while the run's time is slowed for the guide.
        spineObj->SetUnscaledByGlobalTimeScale(true);
    }
    // The status value is used directly as the page index, so its numbering must match the
    // controller's pages.
    if (guideCtrl) guideCtrl->SetSelectedIndex(static_cast<int>(battle.guideStatus));
}
