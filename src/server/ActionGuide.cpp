/*
 * Reads a guide type and has CompGuide advance that guide, answering with the position reached.
 */
#include "server/ActionGuide.h"

#include "server/ActionCommon.h"
#include "server/CompGuide.h"

std::optional<ActionGuide::MessageData> ActionGuide::MessageData::From(const ActionArgs& args) {
    std::optional<int> guideType = args.Int(0);
    if (!guideType) return std::nullopt;
    MessageData m;
    m.guideType = *guideType;
    return m;
}

void ActionGuide::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response& r) {
            return user.Extra().GetComp<CompGuide>().GuideNext(user, message.guideType, r);
        },
        [&](LocalUser& user, Response& r) {
            // Fetched again after GuideNext has returned true, so guideIndex and guideOver show
            // the state after the step and not the one before it.
            const CompGuide& guide = user.Extra().GetComp<CompGuide>();
            r.guideType = message.guideType;
            r.guideIndex = guide.guideIndex;
            r.guideOver = guide.guideOver;
        });
}
