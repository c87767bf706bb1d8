#pragma once
// Floating notices: each tip rises and fades on its own line; lines are pooled. The window is
// shown once, outside the manager's table, and never closed.
#include <memory>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

class TipItem {
public:
    static constexpr const char* URL = "ui://Common/CommonTipItem";
    explicit TipItem(GComponent* view);
    void playAction(const std::string& tip, std::function<void()> callback);
    GComponent* view() const { return _view; }
    bool playOver = true;

private:
    GComponent* _view;
    GTextField* tipTxt = nullptr;
    Transition* transition = nullptr;
};

class CommonTip : public UIWindow {
public:
    ~CommonTip() override;
    void setTip(const std::string& tip);
    size_t poolSize() const { return itemList.size(); }

private:
    TipItem* FreeItem();
    std::vector<std::unique_ptr<TipItem>> itemList;
};
