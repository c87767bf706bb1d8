/*
 * Plays each tip on a free line of a growing pool, so several can be visible at once. setTip gets
 * a line from FreeItem, puts its view on the content pane and starts playAction, whose end frees
 * the line and takes the view off again.
 */
#include "ui/CommonTip.h"

#include "ui/UIManager.h"

TipItem::TipItem(GComponent* view) : _view(view) {
    tipTxt = view->GetChildAs<GTextField>("txt_title");
    transition = view->GetTransition("t1");
}

void TipItem::playAction(const std::string& tip, std::function<void()> callback) {
    _view->SetVisible(true);
    // This keeps FreeItem from handing out the line while it plays.
    playOver = false;
    if (tipTxt) tipTxt->SetText(tip);
    auto finish = [this, callback = std::move(callback)] {
        playOver = true;
        _view->SetVisible(false);
        if (callback) callback();
    };
    // A view without the transition must finish too, or its line would never become free.
    if (transition) transition->Play(finish);
    else GRoot::I().Defer(finish);
}

CommonTip::~CommonTip() {
    // Lines off the content are owned here; the ones on it go with the content.
    for (auto& item : itemList)
        if (!item->view()->parent()) delete item->view();
}

TipItem* CommonTip::FreeItem() {
    for (auto& item : itemList)
        if (item->playOver) return item.get();
    auto* view = dynamic_cast<GComponent*>(UIPackage::CreateObjectFromURL(TipItem::URL));
    if (!view) return nullptr;
    itemList.push_back(std::make_unique<TipItem>(view));
    return itemList.back().get();
}

void CommonTip::setTip(const std::string& tip) {
    if (!isShowing()) {
        SetSortingOrder(UIManagerBase::GetSortOrderByType(_uiType));
        Show();
        // The notices must not catch taps meant for the screen beneath.
        SetTouchable(false);
    }
    TipItem* item = FreeItem();
    if (!item || !contentPane()) return;
    GComponent* view = item->view();
    contentPane()->AddChild(view);
    view->SetXY(GRoot::kWidth * 0.5f - view->width() * 0.5f, GRoot::kHeight * 0.25f - view->height() * 0.5f);
    item->playAction(tip, [view] { view->RemoveFromParent(); });
}
