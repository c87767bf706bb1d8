#pragma once
// The large promotion pop-up: the main picture of one promotion link with a play button.
#include <memory>

#include "sdk/LinkInfo.h"
#include "ui/UIWindow.h"

class MainExtendUI : public UIWindow {
public:
    // The show parameter: std::shared_ptr<LinkInfo>.
    const std::shared_ptr<LinkInfo>& linkInfo() const { return _linkInfo; }
    TextureHandle picture() const { return _picture; }

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

private:
    void OnClickPlay();
    void ReleasePicture();

    std::shared_ptr<LinkInfo> _linkInfo;
    GLoader* gameIcon = nullptr;
    Controller* ctr = nullptr;
    TextureHandle _picture;
};
