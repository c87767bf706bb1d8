#include "ui/ExtendNode.h"

#include "core/QLog.h"
#include "res/NTexturePool.h"
#include "sdk/ADRes.h"
#include "sdk/Policy.h"
#include "sdk/SDKEvent.h"

ExtendNode::~ExtendNode() {
    StopCycle();
    QEventMgr::I().removeEvent(this);
}

void ExtendNode::OnConstruct() {
    GLabel::OnConstruct();
    img = GetChildAs<GLoader>("icon");
    if (!img) QLog::LogError("[ExtendNode] has no loader named:[icon].");
    if (auto* play = GetChildAs<GButton>("btn_play")) play->AddClick([this] { OnClickPlay(); });
    SetVisible(false);
    _canShow = false;
    _index = 0;
    // For the life of the node: a link may finish downloading while its window is shown.
    QEventMgr::I().addEvent(SDKEvent::ADResDownSuccess, this,
                            QEventCallback1([this](const QEventArgPtr& arg) { OnLinkDownloaded(arg); }));
}

void ExtendNode::OnShow(const std::string& ui) {
    _belongUI = ui;
    _canShow = true;
    _linkInfo = Policy::I().RandomLinkInfo();
    if (_linkInfo) UpdateInfo();
    else OnHide(false);
}

void ExtendNode::OnHide(bool hideByUI) {
    if (hideByUI) _canShow = false;
    StopCycle();
    _linkInfo.reset();
    SetVisible(false);
}

void ExtendNode::Refresh() {
    if (auto link = Policy::I().RandomLinkInfo()) {
        _linkInfo = std::move(link);
        UpdateInfo();
    }
}

void ExtendNode::OnLinkDownloaded(const QEventArgPtr& arg) {
    const std::string* linkId = QEventValue<std::string>(arg);
    CheckLinkInfo(linkId ? *linkId : std::string());
}

void ExtendNode::CheckLinkInfo(const std::string& linkId) {
    if (!_canShow || visible() || linkId.empty() || _linkInfo) return;
    if (auto link = Policy::I().GetInfoById(linkId)) {
        _linkInfo = std::move(link);
        UpdateInfo();
    }
}

void ExtendNode::UpdateInfo() {
    SetVisible(true);
    _index = 1;
    StopCycle();
    _cycle = Routines::Start(PictureCycle(), this);
}

void ExtendNode::StopCycle() {
    if (_cycle) Routines::Stop(_cycle);
    _cycle = {};
}

Routine ExtendNode::PictureCycle() {
    // A link without rotating pictures has nothing to cycle; without this stop the loop below
    // would fail on picture 1 every frame.
    while (_linkInfo && _linkInfo->imgCount > 0) {
        const std::string path = ADRes::I().GetLinkFile(*_linkInfo, _index).string();
        const std::string fileUrl = "file:///" + path;
        TextureHandle texture = NTexturePool::I().GetTexture(fileUrl);
        if (!texture) texture = LoadPicture(fileUrl, path);
        if (texture) {
            if (img) img->SetTexture(texture);
            WaitSeconds shown{PICTURE_WAIT};
            co_await shown;
        } else {
            // Straight on to the next picture, but not within this frame: a link whose pictures
            // are all gone must not hold up the game.
            co_await WaitFrame{};
        }
        if (!_linkInfo) break;
        if (++_index > _linkInfo->imgCount) _index = 1;
    }
}

TextureHandle ExtendNode::LoadPicture(const std::string& fileUrl, const std::string& path) {
    const TextureHandle texture = Textures::LoadFromFile(fileUrl, path);
    if (!texture) {
        QLog::LogError("加载失败：" + fileUrl);
        return {};
    }
    NTexturePool::I().AddToPool(fileUrl, texture);
    return texture;
}

void ExtendNode::OnClickPlay() {
    if (_linkInfo) Policy::I().touchLinkId(_linkInfo->linkId, _belongUI);
}
