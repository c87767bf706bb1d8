/*
 * Reads a finished run from its JSON text and has CompBattle settle it through the shared action
 * steps. The response is not handed to BattleOver, so a refusal goes out with the general error
 * code.
 */
#include "server/ActionBattleOver.h"

#include "records/BattleResult.h"
#include "server/ActionCommon.h"
#include "server/CompBattle.h"

std::optional<ActionBattleOver::MessageData> ActionBattleOver::MessageData::From(const ActionArgs& args) {
    std::optional<std::string> text = args.Text(0);
    if (!text) return std::nullopt;
    BattleResult result;
    try {
        RecordJson::Read(RecordJson::Parse(*text), result);
    } catch (const RecordReadError&) {
        // A result that cannot be read becomes an empty optional here, so the exception does not
        // reach the caller.
        return std::nullopt;
    }
    MessageData m;
    m.cityId = result.city;
    m.coin = result.coin;
    m.distance = result.distance;
    m.drops = std::move(result.drops);
    m.damages = std::move(result.damages);
    return m;
}

void ActionBattleOver::TakeAction(const MessageData& message) {
    ActionCommon::Run(
        EVENT, Response{},
        [&](LocalUser& user, Response&) {
            return user.Extra().GetComp<CompBattle>().BattleOver(user, message.cityId, message.coin, message.distance,
                                                                 message.drops, message.damages);
        },
        [&](LocalUser& user, Response& r) {
            r.coin = message.coin;
            r.drops = message.drops;
            // Read after BattleOver has succeeded, so the answer carries the progress as it stands
            // after this run.
            r.progress = user.Extra().GetComp<CompBattle>().superProgress;
            r.cityId = message.cityId;
        });
}
