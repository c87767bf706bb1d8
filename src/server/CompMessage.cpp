/*
 * Numbers user messages, hands the client those above lastSendId and forgets them when they are
 * read. Announcing does not delete a message; only Read or the size limit does.
 */
#include "server/CompMessage.h"

#include "server/CompEgg.h"
#include "server/CompMonster.h"
#include "server/LocalUser.h"

#include <algorithm>
#include <limits>

void CompMessage::Add(DataMsgInfo info) {
    // Ids restart at 1 after the int maximum, which avoids signed overflow.
    messageId = messageId < std::numeric_limits<int>::max() ? messageId + 1 : 1;
    info.id = messageId;
    msgs.push_back(std::move(info));
    if (msgs.size() > MAX_KEPT) msgs.erase(msgs.begin(), msgs.end() - MAX_KEPT);
}

std::optional<std::vector<DataMsgInfo>> CompMessage::GetMsgListSend(LocalUser&) {
    if (lastSendId >= messageId) return std::nullopt;
    std::vector<DataMsgInfo> list;
    int highest = lastSendId;
    for (const DataMsgInfo& m : msgs) {
        // Example: with lastSendId 3 and kept ids 2, 4 and 5, the list gets 4 and 5, and
        // lastSendId becomes 5.
        if (m.id <= lastSendId) continue;
        list.push_back(m);
        highest = std::max(highest, m.id);
    }
    lastSendId = highest;
    return list;
}

// The meaning of id depends on type: an egg id, a monster id or a message id. The first two clear
// the isNew mark and report only if it was set; the last removes the message.
void CompMessage::Read(LocalUser& user, int id, MsgType type) {
    switch (type) {
        case MsgType::Egg: {
            CompEgg& eggs = user.Extra().GetComp<CompEgg>();
            EggInfo* egg = eggs.GetEggInfo(id);
            if (egg && egg->isNew) {
                egg->isNew = false;
                user.ChangedProperty(PropertyType::Egg, eggs.GetClientInfo());
            }
            break;
        }
        case MsgType::Monster: {
            CompMonster& monsters = user.Extra().GetComp<CompMonster>();
            MonsterInfo* monster = monsters.GetMonsterInfo(id);
            if (monster && monster->isNew) {
                monster->isNew = false;
                user.ChangedProperty(PropertyType::Monster, monsters.GetClientInfo());
            }
            break;
        }
        case MsgType::Normal: {
            auto it = std::find_if(msgs.begin(), msgs.end(), [id](const DataMsgInfo& m) { return m.id == id; });
            if (it != msgs.end()) msgs.erase(it);
            break;
        }
        default: break;
    }
}

void CompMessage::ReadStored(const OJson& j) {
    // Must run before the reset, because lastSendId is one of the stored fields.
    StoredComp::ReadStored(j);
    lastSendId = 0;  // a load announces every kept message again
}
