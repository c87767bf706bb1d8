/*
 * Splits a command line at spaces, runs the command on the current user and answers with the
 * outcome. The answer starts as a failure and turns into a success only when Execute returns true.
 * Branches that change a component directly also register its new client state, which TakeAction
 * sends before the answer.
 */
#include "server/ActionGM.h"

#include "core/QLog.h"
#include "core/StrFormat.h"
#include "server/CompBag.h"
#include "server/CompCity.h"
#include "server/CompEgg.h"
#include "server/CompMonster.h"
#include "server/GMType.h"
#include "server/LocalData.h"

#include <charconv>
#include <vector>

namespace {

// "addItem 3001 5" gives three parts. An empty line gives one empty part, so the result has at
// least one element and TakeAction may read parts[0]. Two spaces in a row produce an empty part
// between them.
std::vector<std::string> SplitAtSpaces(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t pos; (pos = line.find(' ', start)) != std::string::npos; start = pos + 1)
        parts.push_back(line.substr(start, pos - start));
    parts.push_back(line.substr(start));
    return parts;
}

// A missing or unreadable number counts as 0.
int NumberPart(const std::vector<std::string>& parts, size_t index) {
    if (index >= parts.size()) return 0;
    const std::string& text = parts[index];
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns down partly numeric text: "12x" counts as 0, not 12.
    if (ec != std::errc() || end != text.data() + text.size()) {
        QLog::LogWarning("GM: {0} is not a number", text);
        return 0;
    }
    return value;
}

}  // namespace

std::optional<ActionGM::MessageData> ActionGM::MessageData::From(const ActionArgs& args) {
    std::optional<std::string> line = args.Text(0);
    if (!line) return std::nullopt;
    MessageData m;
    m.gmMsg = *line;
    return m;
}

void ActionGM::TakeAction(const MessageData& message) {
    S2CGMResponse response;
    // Failure is the starting state; Execute may replace it with a more exact code and message.
    response.SetActionError(1, "", false);
    response.gmMsg = message.gmMsg;
    LocalUser& user = LocalData::I().getUser("");
    const std::vector<std::string> parts = SplitAtSpaces(message.gmMsg);
    // Words after the third are ignored.
    if (Execute(user, parts[0], NumberPart(parts, 1), NumberPart(parts, 2), response)) {
        response.SetActionError(0, "", false);
        user.SendPropChange();
    }
    user.SendMessage(EVENT, response);
}

bool ActionGM::Execute(LocalUser& user, const std::string& command, int id, int num, Response& response) {
    LocalUserExtra& extra = user.Extra();
    if (command == GMType::AddGem || command == GMType::AddGold) {
        // The first number is the amount for these two commands: "addGold 500" grants 500 gold. A
        // missing amount reads as 0 and is refused.
        if (id <= 0) return false;
        extra.GainReward(command == GMType::AddGem ? RewardType::Diamond : RewardType::Gold, id, 1,
                         DataChangeReason::GM);
        return true;
    }
    if (command == GMType::AddItem) {
        // NumberPart gives 0 for a missing id, so this also covers a bare "addItem".
        if (id <= 0) {
            response.SetActionError(3, "输入道具id为空", false);
            return false;
        }
        CompBag& bag = extra.GetComp<CompBag>();
        // A missing count reads as 0 and is raised to 1, so "addItem 3001" adds one and "addItem
        // 3001 5" adds five. A result of 0 or less is reported as an unknown item.
        if (bag.AddItem(id, num < 2 ? 1 : num) <= 0) {
            response.SetActionError(2, StrFormat("道具 {0} 不存在", id), false);
            return false;
        }
        user.ChangedProperty(PropertyType::Tool, bag.GetClientInfo());
        return true;
    }
    if (command == GMType::OpenAllCity) {
        extra.GetComp<CompCity>().OpenAllCity();
        user.ChangedProperty(PropertyType::City, extra.GetComp<CompCity>().GetClientInfo());
        return true;
    }
    if (command == GMType::OpenAllEgg) {
        extra.GetComp<CompEgg>().OpenAllEgg();
        user.ChangedProperty(PropertyType::Egg, extra.GetComp<CompEgg>().GetClientInfo());
        return true;
    }
    if (command == GMType::OpenAllItem) {
        extra.GetComp<CompBag>().OpenAllItem();
        user.ChangedProperty(PropertyType::Tool, extra.GetComp<CompBag>().GetClientInfo());
        return true;
    }
    if (command == GMType::OpenAllMonster) {
        extra.GetComp<CompMonster>().OpenAllMonster();
        user.ChangedProperty(PropertyType::Monster, extra.GetComp<CompMonster>().GetClientInfo());
        return true;
    }
    // Reached only when no branch above matched; both messages share code 1.
    response.SetActionError(1, command == GMType::OpenBattleWin ? "暂不支持，后续添加" : "GM指令不存在", false);
    return false;
}
