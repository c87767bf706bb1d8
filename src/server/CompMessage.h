#pragma once
// The user messages, kept until the client acknowledges them; every login announces them again.
#include "server/IUserComp.h"

#include <optional>
#include <vector>

class CompMessage : public StoredComp<CompMessage> {
public:
    int messageId = 0;   // the last id given
    int lastSendId = 0;  // the highest id announced to the client
    std::vector<DataMsgInfo> msgs;

    static constexpr auto Fields() {
        using R = CompMessage;
        return std::tuple{Field{"messageId", &R::messageId}, Field{"lastSendId", &R::lastSendId},
                          Field{"msgs", &R::msgs}};
    }

    // Unacknowledged messages kept at most: a client that never reads them must not grow the
    // record past what loads back. The balances live in the record, so dropping a notice loses none.
    static constexpr size_t MAX_KEPT = 1000;

    // Keeps the message under the next id, dropping the oldest beyond MAX_KEPT.
    void Add(DataMsgInfo info);
    void Read(LocalUser& user, int id, MsgType type);
    // The messages not announced yet (their ids above lastSendId), or none.
    std::optional<std::vector<DataMsgInfo>> GetMsgListSend(LocalUser& user);

    void FreshOnLogin(LocalUser&) override { lastSendId = 0; }
    void ParseToClient(LocalUser&, UserExtraInfo&) override {}
    const char* Name() const override { return "CompMessage"; }

protected:
    void ReadStored(const OJson& j) override;
    // A member that does not read leaves the constructed state.
    void OnParseFailed(LocalUser&) override {}
};
