#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>
#include <string>

// Loads the account's user (a new one when nothing is stored), counts the login and answers with
// the whole state; the messages not yet acknowledged follow the answer.
class ActionLogin {
public:
    struct MessageData : NetMessageBase {
        std::string account;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CLoginResponse;
    static constexpr const char* EVENT = "NetLoginRep";

    static void TakeAction(const MessageData& message);
};
