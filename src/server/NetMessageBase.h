#pragma once
// The base of every request and response record. Responses travel as event payloads, so the base
// is an event argument whose JSON is the record itself.
#include "core/QEventMgr.h"
#include "records/RecordJson.h"

#include <string>

struct NetMessageBase : QEventArg {
    int result = 0;
    std::string errMsg;

    // Sets the result; a missing currency also tells the currency header, and a text meant for
    // the player is shown at once (through Services::showTip, which the UI installs).
    void SetActionError(int code, const std::string& msg, bool showTip);

    static constexpr auto Fields() {
        using R = NetMessageBase;
        return std::tuple{Field{"result", &R::result}, Field{"errMsg", &R::errMsg}};
    }
    // The record with its members in order; derived records append their own.
    virtual OJson Write() const { return RecordJson::Write(*this); }
    std::string ToString() const { return Write().dump(); }
    nlohmann::json ToJson() const override { return nlohmann::json(Write()); }
};

// Queues a record as the payload of the event `title`.
template <class T>
void SendRecord(const std::string& title, const T& record) {
    QEventMgr::I().dispatchEvent(title, std::make_shared<const T>(record));
}
