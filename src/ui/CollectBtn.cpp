/*
 * Keeps a running count of offline gold between server updates. UpdateUI takes the amount from
 * ClientData, while Update, which the owner must call with the elapsed time, adds baseGold
 * whenever leftTime fills a period. OnTouchCollect uses the age of the last collection to choose
 * between a plain request and the doubled offer, and OnNetBack flies the coins once a reply
 * reports success.
 */
#include "ui/CollectBtn.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QLog.h"
#include "core/StrFormat.h"
#include "core/Util.h"
#include "effects/EffectManager.h"
#include "records/ServerTypes.h"
#include "records/UserRecords.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "server/S2CResponses.h"
#include "table/GameCfg.h"
#include "ui/MainUI.h"
#include "ui/UIManager.h"

CollectBtn::CollectBtn(GButton* button) : _button(button), CollectionTime(City::COLLECT_TIME) {
    imgCircle = _button->GetChildAs<GImage>("img_circle");
    goldIcon = _button->GetChild("icon");
    tipVisble = _button->GetController("visble");
    SetTipPage(0);
    if (imgCircle) imgCircle->fillAmount = 0;
    QEventMgr::I().addEvent(GameEvent::UIUpdateOffline, this, QEventCallback0([this] { UpdateUI(); }));
    QEventMgr::I().addEvent(GameEvent::NetOfflineRep, this,
                            QEventCallback1([this](const QEventArgPtr& a) { OnNetBack(a); }));
    // _curValue starts at -1, so even an amount of 0 differs from it and gets drawn.
    UpdateUI();
}

// The handlers capture this object, so they must be removed before it is gone.
CollectBtn::~CollectBtn() { QEventMgr::I().removeEvent(this); }

void CollectBtn::SetTipPage(int page) {
    if (tipVisble) tipVisble->SetSelectedIndex(page);
}

void CollectBtn::ShowValue() {
    _button->SetTitle(Util::NumberToString(_curValue));
    // Nothing to collect: the button stays but does not invite a tap.
    _button->SetGrayed(_curValue < 1);
}

void CollectBtn::UpdateUI() {
    const ClientData& cd = ClientData::I();
    baseGold = cd.GetOfflineAddition();
    // When the shown amount already matches, the running period in leftTime is left alone.
    // baseGold is taken before this check, so a changed rate still counts.
    if (_curValue == cd.OfflineGold) return;
    _curValue = cd.OfflineGold;
    ShowValue();
    // A clock set back before the last collection starts the period afresh.
    const double since = Util::Now() - cd.LastCollectTime;
    const auto whole = since > 0 ? static_cast<std::int64_t>(since) : 0;
    // The remainder is the part of the current period already past. If the period were 60, an
    // elapsed 130 would give 10, and the circle would start a sixth full.
    leftTime = float(whole % GameCfg::OFFLINE_SPACE);
    if (imgCircle) imgCircle->fillAmount = leftTime / GameCfg::OFFLINE_SPACE;
}

void CollectBtn::Update(float dt) {
    leftTime += dt;
    if (leftTime >= GameCfg::OFFLINE_SPACE) {
        leftTime = 0;
        // A negative count, such as the starting -1, is taken as 0 so that it does not reduce the
        // gold added.
        _curValue = std::max<std::int64_t>(_curValue, 0) + baseGold;
        ShowValue();
        QEventMgr::I().dispatchEvent(GameEvent::UIRefreshOfflineGold, MakeEventArg(_curValue));
    }
    if (imgCircle) imgCircle->fillAmount = leftTime / GameCfg::OFFLINE_SPACE;
}

void CollectBtn::OnTouchCollect(bool actionsOver) {
    if (!BattleMgr::I().IsOutSide() || !actionsOver) return;
    const ClientData& cd = ClientData::I();
    // The guide step is reported before the amount is checked, so a first tap completes it even
    // when there is nothing to collect.
    if (!cd.GuideOffline) {
        QEventMgr::I().dispatchEvent(GameEvent::CLICK_OFFLINE);
        SetTipPage(2);
        NetUtils::Guide(static_cast<int>(GuideType::Offline));
    }
    const double d = Util::Now() - cd.LastCollectTime;
    if (_curValue < 1) return;
    if (d < CollectionTime) {
        QLog::Log(StrFormat("{0}普通领取", d));
        NetUtils::GetOfflineGold(false);
    } else if (d > CollectionTime) {
        QLog::Log(StrFormat("{0}双倍领取", d));
        DataMsgInfo msg;
        msg.id = -1;
        msg.proType = PropertyType::Offline;
        msg.currentV = _curValue;
        UIManager::I().ShowUI(UIId::NewMonsterTip, msg);
    }
}

void CollectBtn::OnNetBack(const QEventArgPtr& arg) {
    const auto* rep = QEventCast<S2COfflineResponse>(arg);
    if (!rep || rep->result != 0) return;
    // The coins start from the middle of the icon, or from the button's origin if it has no icon.
    const Vector2 from = goldIcon ? goldIcon->LocalToGlobal({goldIcon->width() / 2, goldIcon->height() / 2})
                                  : _button->LocalToGlobal({0, 0});
    EffectManager::I().Fly(from, MainUI::COIN_POS);
}
