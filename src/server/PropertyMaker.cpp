/*
 * Collects property changes and hands them to the client as one batch.
 */
#include "server/PropertyMaker.h"

#include "core/GameEvent.h"
#include "server/LocalUser.h"
#include "server/S2CResponses.h"

#include <algorithm>
#include <string>

void PropertyMaker::AddProp(PropertyType type, std::int64_t balance) {
    auto it = std::find_if(_datas.begin(), _datas.end(), [type](const PropInfo& p) { return p.propType == type; });
    // Balances are absolute, so the newest replaces the pending one: 70 and then 75 leaves just
    // 75.
    if (it != _datas.end()) it->value = std::to_string(balance);
    else _datas.push_back({type, std::to_string(balance)});
}

void PropertyMaker::AddProp(PropertyType type, const UserExtraInfo& value) {
    _datas.push_back({type, RecordJson::Write(value).dump()});
}

void PropertyMaker::Send(LocalUser& user) {
    S2CSyncProperty sync;
    sync.list = std::move(_datas);
    // Emptied before sending, so a change made while the batch is delivered starts the next one.
    _datas.clear();
    user.SendMessage(GameEvent::NetPropChange, sync);
}
