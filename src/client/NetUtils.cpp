/*
 * Turns typed calls into what the local server takes: an action number and a list of strings.
 * Numbers and flags become text through the Arg overloads, strings go in as they are, and Send
 * passes it all to LocalData before it returns. The methods give nothing back, so a caller cannot
 * tell from the call whether its request succeeded.
 */
#include "client/NetUtils.h"

#include "core/StrFormat.h"
#include "records/ServerTypes.h"
#include "server/LocalData.h"

#include <vector>

namespace {

void Send(ActionType type, std::vector<std::string> args = {}) {
    LocalData::I().HandleAction(static_cast<int>(type), args);
}

std::string Arg(int value) { return std::to_string(value); }
// Flags need their own overload: a bool would otherwise convert to int and be sent as "1" or "0"
// instead of in ToText's form.
std::string Arg(bool value) { return ToText(value); }

}  // namespace

void NetUtils::AccountLogin(const std::string& account) { Send(ActionType::Login, {account}); }
void NetUtils::UpgradeEvolution(int type, bool free) { Send(ActionType::Evolution, {Arg(type), Arg(free)}); }
void NetUtils::ChangeCity(int cityId) { Send(ActionType::ChangeCity, {Arg(cityId)}); }
void NetUtils::SelectMonster(int monsterId) { Send(ActionType::SelectMonster, {Arg(monsterId)}); }
void NetUtils::UpgradeMonster(int monsterId) { Send(ActionType::UpgradeMonster, {Arg(monsterId)}); }
void NetUtils::FeedMonster(int monsterId, int index) { Send(ActionType::FeedMonster, {Arg(monsterId), Arg(index)}); }
void NetUtils::ComposeItem(int id) { Send(ActionType::ComposeItem, {Arg(id)}); }
void NetUtils::GetOfflineGold(bool isDouble) { Send(ActionType::GetOfflineGold, {Arg(isDouble)}); }
void NetUtils::SendGameStart(int cityId) { Send(ActionType::BattleStart, {Arg(cityId)}); }
void NetUtils::SendGameOver(const BattleResult& result) {
    Send(ActionType::BattleOver, {RecordJson::Write(result).dump()});
}
void NetUtils::SendReadMail(int id, int type) { Send(ActionType::ReadUserMsg, {Arg(id), Arg(type)}); }
void NetUtils::GameRecieveReward(int type, const std::string& etc) {
    Send(ActionType::RecieveReward, {Arg(type), etc});
}
void NetUtils::BuyItem(int id) { Send(ActionType::Buy, {Arg(id)}); }
// The parameters go out in reverse: SendOpeEgg(2, 15) sends ["15", "2"]. Both are ints, so the
// compiler cannot catch a mix-up.
void NetUtils::SendOpeEgg(int type, int eggId) { Send(ActionType::OpeEgg, {Arg(eggId), Arg(type)}); }
void NetUtils::CheckGiftInfo() { Send(ActionType::CheckGift); }
void NetUtils::Guide(int guideType) { Send(ActionType::Guide, {Arg(guideType)}); }
void NetUtils::SendGM(const std::string& msg) { Send(ActionType::GM, {msg}); }
