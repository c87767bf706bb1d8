/*
 * Either button closes the prompt; the like button closes it first and then hands GameCfg::GP_URL
 * to DeviceMgr::MakeScore. The guide report goes out in OnShown, whatever the player picks.
 */
#include "ui/LikeUI.h"

#include "client/NetUtils.h"
#include "core/QLog.h"
#include "records/ServerTypes.h"
#include "sdk/DeviceMgr.h"
#include "table/GameCfg.h"

void LikeUI::OnInit() {
    UIWindow::OnInit();
    AddButtonEvent("btn_like", EventCallback0([this] {
                       CloseSelf();
                       QLog::Log("跳转评价界面");
                       DeviceMgr::MakeScore(GameCfg::GP_URL);
                   }));
    AddButtonEvent("btn_dislike", EventCallback0([this] { CloseSelf(); }));
}

// The prompt counts as shown as soon as it appears.
void LikeUI::OnShown() { NetUtils::Guide(static_cast<int>(GuideType::Like)); }
