#pragma once
// The debug panel: the developer switches, GM commands with their answers as tips, the log, and
// the way back to the login (wiping the stored user first when asked).
#include "ui/UIWindow.h"

class GMNode;
class LogPrint;

class DebugUI : public UIWindow {
public:
    static constexpr const char* SUCCESS_TEXT = "操作成功";

    GButton* clearBtn = nullptr;  // wipe the stored user on the way back to the login
    GMNode* gmNode = nullptr;
    LogPrint* logPrint = nullptr;

    void OnClickBackLogin();

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

private:
    void ShowSwitches();
    void OnGMBack(const QEventArgPtr& arg);
};
