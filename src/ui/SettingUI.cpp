/*
 * Shows the stored settings in the pop-up and writes changes back. OnInit looks up the parts once
 * and ties the clicks; OnShown copies the stored mute, shake and steering values from QStorage
 * onto the buttons and the page controller. A click goes the other way: its handler stores the new
 * value and, for sound and steering, also hands it to AudioMgr, GRoot or BattleMgr so that it
 * applies without a restart.
 */
#include "ui/SettingUI.h"

#include "core/AudioMgr.h"
#include "core/QStorage.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "server/LocalKey.h"
#include "ui/CommonBack.h"
#include "ui/IDebugPanel.h"

int SettingUI::_debugTouchTimes = 0;

namespace {
constexpr int kPageTwoTouch = 0, kPageOneTouch = 1;
}

void SettingUI::OnInit() {
    UIWindow::OnInit();
    chBtn = GetButton("btn_ch");
    enBtn = GetButton("btn_en");
    voiceBtn = GetButton("btn_sound");
    shakeBtn = GetButton("btn_shake");
    oneBtn = GetButton("btn_onetouch");
    twoBtn = GetButton("btn_twotouch");
    touchCtrl = getController("ctrl");
    if (voiceBtn) voiceBtn->AddClick([this] { OnSound(); });
    if (shakeBtn) shakeBtn->AddClick([this] { OnShake(); });
    if (oneBtn) oneBtn->AddClick([this] { SetControl(GameControl::ONECTRL); });
    if (twoBtn) twoBtn->AddClick([this] { SetControl(GameControl::TWOCTRL); });
    if (chBtn) chBtn->AddClick([this] { selectLanguage = Language::CH; });
    if (enBtn) enBtn->AddClick([this] { selectLanguage = Language::EN; });
    if (GObject* bg = contentPane()->GetChild("bg"))
        bg->AddClick([] {
            ++_debugTouchTimes;
            IDebugPanel::Current().CheckTapCounters(CommonBack::_debugTouchTimes, _debugTouchTimes);
        });
    if (GObject* close = contentPane()->GetChild("btn_close")) close->AddClick([this] { CloseSelf(); });
}

void SettingUI::OnShown() {
    QStorage& store = QStorage::I();
    const bool muted = store.getBool(LocalKey::MUTED);
    if (voiceBtn) voiceBtn->SetSelected(muted);
    AudioMgr::I().setMuted(muted);
    if (shakeBtn) shakeBtn->SetSelected(store.getBool(LocalKey::DISABLE_SHAKE));
    const int control = store.getInt(LocalKey::CONTROL_KEY, 0);
    // Never chosen: the designed page stays.
    if (touchCtrl && control == int(GameControl::ONECTRL)) touchCtrl->SetSelectedIndex(kPageOneTouch);
    if (touchCtrl && control == int(GameControl::TWOCTRL)) touchCtrl->SetSelectedIndex(kPageTwoTouch);
}

void SettingUI::OnSound() {
    const bool muted = voiceBtn->selected();
    QStorage::I().setBool(LocalKey::MUTED, muted);
    // UIManager::InitOtherAssets derives this volume from the same MUTED flag at start, so both
    // places must keep one rule: 0 when muted, 1 when not.
    GRoot::I().soundVolume = muted ? 0.0f : 1.0f;
    AudioMgr::I().setMuted(muted);
    if (!muted) AudioMgr::I().PlayBGM(City::MUSIC_BGM_MAIN, true);
}

void SettingUI::OnShake() { QStorage::I().setBool(LocalKey::DISABLE_SHAKE, shakeBtn->selected()); }

void SettingUI::SetControl(GameControl control) {
    // The page index and the stored value are separate numbers: the page comes from the two
    // constants above, while storage holds the enum's own value, which OnShown compares against.
    if (touchCtrl) touchCtrl->SetSelectedIndex(control == GameControl::ONECTRL ? kPageOneTouch : kPageTwoTouch);
    QStorage::I().setInt(LocalKey::CONTROL_KEY, int(control));
    BattleMgr::I().controlMode = QStorage::I().getInt(LocalKey::CONTROL_KEY, 0);
}
