/*
 * Records the outcome of a request and passes a currency limit or a text for the player on to the
 * UI.
 */
#include "server/NetMessageBase.h"

#include "core/GameEvent.h"
#include "core/QLog.h"
#include "core/Services.h"
#include "records/ServerTypes.h"

void NetMessageBase::SetActionError(int code, const std::string& msg, bool showTip) {
    result = code;
    errMsg = msg;
    if (code == ActionErrorCode::LimitDiamond) QEventMgr::I().dispatchEvent(GameEvent::UIDiamondLimit);
    else if (code == ActionErrorCode::LimitGold) QEventMgr::I().dispatchEvent(GameEvent::UIGoldLimit);
    // showTip holds back only the tip; the code, the text and the currency event are dealt with
    // before.
    if (!msg.empty() && showTip) {
        if (const auto& show = Services::I().showTip) show(msg);
        else QLog::Log(msg);
    }
}
