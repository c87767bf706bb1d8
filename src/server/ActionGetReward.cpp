/*
 * Reads a reward type and an extra text, then has CompReward pay the reward. The payout and the
 * updated text travel through locals shared by the two steps, and reach the answer only on
 * success.
 */
#include "server/ActionGetReward.h"

#include "server/ActionCommon.h"
#include "server/CompReward.h"

std::optional<ActionGetReward::MessageData> ActionGetReward::MessageData::From(const ActionArgs& args) {
    std::optional<int> rewardType = args.Int(0);
    std::optional<std::string> ext = args.Text(1);
    if (!rewardType || !ext) return std::nullopt;
    MessageData m;
    m.rewardType = *rewardType;
    m.ext = *ext;
    return m;
}

void ActionGetReward::TakeAction(const MessageData& message) {
    // A failed answer still names the reward it was about.
    Response response;
    response.rewardType = message.rewardType;
    // A working copy, because the message is const; whatever RecieveReward leaves in it is
    // returned as extValue.
    std::string ext = message.ext;
    std::vector<RewardInfo> list;
    ActionCommon::Run(
        EVENT, response,
        [&](LocalUser& user, Response&) {
            return user.Extra().GetComp<CompReward>().RecieveReward(
                user, static_cast<RecieveRewardType>(message.rewardType), ext, list);
        },
        [&](LocalUser&, Response& r) {
            r.list = list;
            r.extValue = ext;
        });
}
