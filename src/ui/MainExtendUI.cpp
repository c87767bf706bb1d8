/*
 * Loads the picture of the link passed as show parameter and owns that texture until the window
 * hides or is shown with another link. Once hidden, it runs CheckCacheReward, which
 * MainUI::CheckGuide leaves out when it opens this pop-up.
 */
#include "ui/MainExtendUI.h"

#include "client/ClientData.h"
#include "core/QLog.h"
#include "sdk/ADRes.h"
#include "sdk/Policy.h"

void MainExtendUI::OnInit() {
    UIWindow::OnInit();
    gameIcon = GetLoader("icon");
    ctr = getController("visible");
    AddButtonEvent("btn_close", EventCallback0([this] { CloseSelf(); }));
    AddButtonEvent("btn_play", EventCallback0([this] { OnClickPlay(); }));
}

void MainExtendUI::OnShown() {
    const auto* link = std::any_cast<std::shared_ptr<LinkInfo>>(&_initParam);
    _linkInfo = link ? *link : nullptr;
    if (ctr) ctr->SetSelectedIndex(2);
    // Set before the link is checked, so even a failed showing stops MainUI from opening the
    // pop-up again.
    Policy::I().MainExtendShow = true;
    if (!_linkInfo) {
        QLog::LogError("[" + _uiName + "] shown without a promotion link");
        return;
    }
    const std::string path = ADRes::I().GetLinkFile(*_linkInfo, 0).string();
    const std::string fileUrl = "file:///" + path;
    QLog::Log("file = " + fileUrl);
    ReleasePicture();
    _picture = Textures::LoadFromFile(fileUrl, path);
    if (!_picture) {
        QLog::LogError("加载失败！！");
        return;
    }
    if (gameIcon) gameIcon->SetTexture(_picture);
}

void MainExtendUI::OnClickPlay() {
    if (_linkInfo) Policy::I().touchLinkId(_linkInfo->linkId, "Loading");
}

void MainExtendUI::OnHideEnd() {
    _linkInfo.reset();
    ReleasePicture();
    ClientData::I().CheckCacheReward();
}

void MainExtendUI::ReleasePicture() {
    if (!_picture) return;
    // The loader lets go of the texture first, so it never points at a destroyed one.
    if (gameIcon) gameIcon->SetTexture({});
    Textures::Destroy(_picture);
    _picture = {};
}
