#pragma once
// The user messages, kept until the client acknowledges them; every login announces them again.
#include "server/IUserComp.h"

#include <optional>
#include <vector>

class CompMessage : public IUserComp {
public:
    int messageId = 0;   // the last id given
    int lastSendId = 0;  // the highest id announced to the client
    std::vector<DataMsgInfo> msgs;

    void Add(DataMsgInfo info);
    void Read(LocalUser& user, int id, MsgType type);
    // The messages not announced yet (their ids above lastSendId), or none.
    std::optional<std::vector<DataMsgInfo>> GetMsgListSend(LocalUser& user);

    void FreshOnLogin(LocalUser&) override { lastSendId = 0; }
    void ParseToClient(LocalUser&, UserExtraInfo&) override {}
    OJson Write() const override;
    const char* Name() const override { return "CompMessage"; }

protected:
    void ReadStored(const OJson& j) override;
    // A member that does not read leaves the constructed state.
    void OnParseFailed(LocalUser&) override {}
};
