/*
 * Describes the GM request, whose one argument is the entire command line, split only when
 * TakeAction runs.
 */
#pragma once
#include "server/ActionArgs.h"
#include "server/S2CResponses.h"

#include <optional>
#include <string>

// Runs a developer's GM command line ("addGold 500", "addItem 3001 5", "openAllCity" ...).
class LocalUser;

class ActionGM {
public:
    struct MessageData : NetMessageBase {
        std::string gmMsg;
        static std::optional<MessageData> From(const ActionArgs& args);
    };
    using Response = S2CGMResponse;
    static constexpr const char* EVENT = "NetGMRep";

    static void TakeAction(const MessageData& message);

private:
    // Returns true when the command was carried out; on false, response may already hold a more
    // exact error.
    static bool Execute(LocalUser& user, const std::string& command, int id, int num, Response& response);
};
