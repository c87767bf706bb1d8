#include "ui/CommonPopUI.h"

#include "ui/PopFrame.h"

void CommonPopUI::OnShown() {
    const auto* data = std::any_cast<CommonPopData>(&_initParam);
    if (data && _popFrame) _popFrame->SetTitle(data->content);
}
