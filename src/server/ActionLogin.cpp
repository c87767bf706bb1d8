/*
 * Checks the account name, then loads its user and answers with the full state. An invalid name
 * stops in From, before getUser is reached.
 */
#include "server/ActionLogin.h"

#include "core/QLog.h"
#include "server/LocalData.h"

std::optional<ActionLogin::MessageData> ActionLogin::MessageData::From(const ActionArgs& args) {
    std::optional<std::string> account = args.Text(0);
    if (!account || !LocalData::IsValidAccount(*account)) return std::nullopt;
    MessageData m;
    m.account = *account;
    return m;
}

void ActionLogin::TakeAction(const MessageData& message) {
    LocalUser& user = LocalData::I().getUser(message.account);
    // Must precede the snapshots below, so that they include the counted login.
    user.Login();
    S2CLoginResponse response;
    response.SetActionError(0, "", false);
    response.info = user.ParseToUserInfo();
    response.extra = user.Extra().ToClient();
    user.SendMessage(EVENT, response);
    user.SendPropChange();
}
