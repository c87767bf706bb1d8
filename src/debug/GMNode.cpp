/*
 * Sends the typed text through NetUtils from either the button or a submit, and answers empty
 * input with a tip.
 */
#include "debug/GMNode.h"

#include "client/NetUtils.h"
#include "ui/UIManager.h"

void GMNode::OnConstruct() {
    txtInput = GetChildAs<GTextInput>("txt_input");
    sendBtn = GetChildAs<GButton>("btn_send");
    if (sendBtn) sendBtn->AddClick([this] { Send(); });
    if (txtInput) txtInput->onSubmit.Add([this] { Send(); });
}

void GMNode::Send() {
    // A missing input field counts as empty text and gets the tip.
    const std::string text = txtInput ? txtInput->text() : std::string();
    if (text.empty()) {
        UIManager::I().ShowTip(EMPTY_TIP);
        return;
    }
    NetUtils::SendGM(text);
}

void GMNode::Reset() {
    if (txtInput) txtInput->SetText("");
}
