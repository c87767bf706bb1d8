/*
 * Wires up the debug panel's window. OnInit finds the parts and binds the buttons, each showing
 * reloads the switches from storage and listens for GM answers, and the end of hiding resets the
 * command line. Children that are missing or of another type become null, and the code here checks
 * before using them.
 */
#include "debug/DebugUI.h"

#include "core/GameEvent.h"
#include "debug/DebugBoxButton.h"
#include "debug/GMNode.h"
#include "debug/LogPrint.h"
#include "server/LocalData.h"
#include "server/S2CResponses.h"
#include "ui/UIManager.h"

void DebugUI::OnInit() {
    UIWindow::OnInit();
    clearBtn = GetButton("btn_clear_data");
    gmNode = dynamic_cast<GMNode*>(GetChildByName("gmNode"));
    logPrint = dynamic_cast<LogPrint*>(GetChildByName("logPrint"));
    AddButtonEvent("btn_ok", [this] { CloseSelf(); });
    AddButtonEvent("btn_back_login", [this] { OnClickBackLogin(); });
    ShowSwitches();
}

void DebugUI::OnShown() {
    ShowSwitches();  // a switch may have changed since (the command line's --profile)
    AddCustomEvent(GameEvent::NetGMRep, QEventCallback1([this](const QEventArgPtr& a) { OnGMBack(a); }));
}

void DebugUI::OnHideEnd() {
    if (gmNode) gmNode->Reset();
}

// Child i of the options list is the switch of DebugType i.
void DebugUI::ShowSwitches() {
    auto* options = dynamic_cast<GComponent*>(GetChildByName("debugOptions"));
    auto* list = options ? options->GetChildAs<GComponent>("list") : nullptr;
    if (!list) return;
    // Other kinds of children are skipped but still use up their index, so the list's order must
    // match DebugType.
    for (int i = 0; i < list->numChildren(); ++i)
        if (auto* box = dynamic_cast<DebugBoxButton*>(list->GetChildAt(i))) box->SetIndex(DebugType(i));
}

void DebugUI::OnGMBack(const QEventArgPtr& arg) {
    const auto* rep = QEventCast<S2CGMResponse>(arg);
    if (!rep) return;
    // A result of zero means success; anything else shows the response's own message.
    const std::string outcome = rep->result != 0 ? rep->errMsg : SUCCESS_TEXT;
    UIManager::I().ShowTip("[ " + rep->gmMsg + " ] " + outcome);
}

void DebugUI::OnClickBackLogin() {
    // The wipe comes first, so the loading window opens after ClearData has run.
    if (clearBtn && clearBtn->selected()) LocalData::I().ClearData();
    UIManager::I().HideAllUI();
    UIManager::I().ShowUI(UIId::Loading, true);
}
