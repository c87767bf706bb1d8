/*
 * Shows the content of the CommonPopData in _initParam, if there is one, as the frame's title.
 */
#include "ui/CommonPopUI.h"

#include "ui/PopFrame.h"

void CommonPopUI::OnShown() {
    const auto* pop = std::any_cast<CommonPopData>(&_initParam);
    if (pop && _popFrame) _popFrame->SetTitle(pop->content);
}
