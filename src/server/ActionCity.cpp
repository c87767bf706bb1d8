/*
 * Reads a city id and asks CompCity to make the change. A false result from ChangeCity skips the
 * last step and the property changes, but an answer is still sent.
 */
#include "server/ActionCity.h"

#include "server/ActionCommon.h"
#include "server/CompCity.h"

std::optional<ActionCity::MessageData> ActionCity::MessageData::From(const ActionArgs& args) {
    std::optional<int> cityId = args.Int(0);
    if (!cityId) return std::nullopt;
    MessageData m;
    m.cityId = *cityId;
    return m;
}

void ActionCity::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response& r) {
            return user.Extra().GetComp<CompCity>().ChangeCity(user, message.cityId, r);
        },
        [&](LocalUser&, Response& r) { r.cityId = message.cityId; });
}
