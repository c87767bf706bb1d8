/*
 * Asks CompReward for the gift offer; the list and the new-offer flag collected by CheckGiftList
 * enter the answer only on success.
 */
#include "server/ActionGift.h"

#include "server/ActionCommon.h"
#include "server/CompReward.h"

void ActionGift::TakeAction() {
    std::vector<RewardInfo> list;
    bool isNew = false;
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response&) { return user.Extra().GetComp<CompReward>().CheckGiftList(user, list, isNew); },
        [&](LocalUser&, Response& r) {
            r.isNew = isNew;
            r.list = list;
        });
}
