/*
 * Runs JSON commands against the process-wide stores and answers in JSON lines. RunServerConsole
 * hands each input line to one Console, whose Run picks a handler by the member it finds. Handlers
 * refuse bad input by throwing, and HandleLine turns the exception into an error line. Events
 * reach the output by callbacks that the Console keeps registered for its whole life, and
 * HandleLine pumps the event manager after each command that did not throw.
 */
#include "server/ServerConsole.h"

#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QStorage.h"
#include "core/StrFormat.h"
#include "core/Util.h"
#include "engine/BoundedJson.h"
#include "server/LocalData.h"
#include "server/NetMessageBase.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

// Invalid UTF-8 is replaced rather than thrown on; the catch block of HandleLine also calls Dump,
// and an exception from there would escape. Indent -1 keeps each answer on one line.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
std::string Dump(const OJson& j) { return j.dump(-1, ' ', false, OJson::error_handler_t::replace); }

struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool FitsInt(const Json& v) {
    // Unsigned values are tested first because a huge one read as int64 would wrap:
    // 18446744073709551615 would turn into -1 and pass.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!v.is_number_integer()) return false;
    const std::int64_t n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// Records keep their member order; plain values print as themselves.
std::string PayloadText(const QEventArgPtr& data) {
    if (!data) return "null";
    if (const auto* record = dynamic_cast<const NetMessageBase*>(data.get())) return Dump(record->Write());
    return Dump(data->ToJson());
}

// A request argument in the text form the server reads.
std::string ArgumentText(const Json& v) {
    // Returned without Dump, which would put quotes around the text.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return ToText(v.get<bool>());
    // A null still fills its place, so the arguments after it keep their positions.
    if (v.is_null()) return "";
    return Dump(v);
}

// The registered callbacks hold this object's address, so it must stay where it was built until
// the destructor removes them.
class Console {
public:
    explicit Console(std::ostream& out) : _out(out) {
        for (const char* name : GameEvent::ALL) {
            std::string event = name;
            QEventMgr::I().addEvent(event, this, QEventCallback1([this, event](const QEventArgPtr& data) {
                                        _out << "{\"event\": " << Dump(Json(event))
                                             << ", \"data\": " << PayloadText(data) << "}\n";
                                    }));
        }
    }
    ~Console() { QEventMgr::I().removeEvent(this); }

    void HandleLine(const std::string& line) {
        try {
            Run(line);
            // Inside the try, so an exception from a callback also becomes an error line; it is
            // skipped when Run throws.
            QEventMgr::I().Update();
            // A script learns of its typo: the code ran no action.
            if (_savedOnly)
                _out << "{\"notice\": " << Dump(Json(StrFormat("action {0} has no handler: saved only", *_savedOnly)))
                     << "}\n";
        } catch (const std::exception& e) {
            _out << "{\"error\": " << Dump(Json(std::string(e.what()))) << "}\n";
        }
        // Written after success and failure alike, so a client can read up to it; the flush lets
        // one that waits on a pipe go on.
        _out << "{\"done\": true}\n" << std::flush;
    }

private:
    void Run(const std::string& line) {
        // Without the reset, the notice of an earlier request would be printed again after a later
        // clock or seed command.
        _savedOnly.reset();
        std::string error;
        const Json command = BoundedJson::Parse(line, &error);
        if (command.is_discarded()) throw BadLine("not JSON: " + error);
        if (!command.is_object()) throw BadLine("not a JSON object");
        // The first match wins: a line with both "action" and "clock" runs the request and leaves
        // the clock alone.
        if (command.contains("action")) return Request(command);
        if (command.contains("clock")) return PinClock(command["clock"]);
        if (command.contains("advance")) return Advance(command["advance"]);
        if (command.contains("seed")) return Seed(command["seed"]);
        if (command.contains("restart")) return LocalData::I().Reset();
        if (command.contains("get")) return Get(command["get"]);
        // A missing "value" becomes null, which Set refuses.
        if (command.contains("set")) return Set(command["set"], command.value("value", Json()));
        throw BadLine("unknown command");
    }

    void Request(const Json& command) {
        const Json& code = command["action"];
        if (!FitsInt(code)) throw BadLine("action must be a 32-bit integer");
        std::vector<std::string> args;
        if (command.contains("args")) {
            const Json& list = command["args"];
            if (!list.is_array()) throw BadLine("args must be an array");
            for (const Json& v : list) args.push_back(ArgumentText(v));
        }
        const int type = static_cast<int>(code.get<std::int64_t>());
        LocalData::I().HandleAction(type, args);
        // Set only after HandleAction returns, so a request that throws gives an error without the
        // notice.
        if (!LocalData::HasAction(type)) _savedOnly = type;
    }

    static void PinClock(const Json& value) {
        if (!value.is_string()) throw BadLine("clock must be a date-time text");
        std::optional<DateTime> time = DateTime::Parse(value.get<std::string>());
        if (!time) throw BadLine("clock is not an ISO 8601 date-time");
        // Clamped changes a time outside the limits, so a difference means out of range.
        if (*time != time->Clamped()) throw BadLine("clock must lie in the years 1970 to 9999");
        Util::PinClock(*time);
    }

    static void Advance(const Json& value) {
        if (!value.is_number() || value.get<double>() < 0) throw BadLine("advance must be a number of seconds >= 0");
        const double seconds = value.get<double>();
        // Checked before the clock moves, so a refused advance leaves it as it was; landing
        // exactly on Latest is allowed.
        if (Util::Now().AddSeconds(seconds) > DateTime::Latest())
            throw BadLine("advance would move the clock past the year 9999");
        Util::AdvanceClock(seconds);
    }

    static void Seed(const Json& value) {
        // The parser stores 5 as unsigned but not -1 or 5.0, so both are refused, as is
        // 4294967296.
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
            throw BadLine("seed must be a 32-bit whole number >= 0");
        Util::SetSeed(static_cast<std::uint32_t>(value.get<std::uint64_t>()));
    }

    void Get(const Json& key) {
        if (!key.is_string()) throw BadLine("get must name a key");
        const std::string name = key.get<std::string>();
        // An absent key prints null, which tells it apart from a stored empty text.
        const Json value = QStorage::I().hasKey(name) ? Json(QStorage::I().getString(name)) : Json();
        _out << "{\"value\": " << Dump(value) << "}\n";
    }

    static void Set(const Json& key, const Json& value) {
        if (!key.is_string() || !value.is_string()) throw BadLine("set needs a key and a text value");
        QStorage::I().setString(key.get<std::string>(), value.get<std::string>());
    }

    std::ostream& _out;
    std::optional<int> _savedOnly;  // the action code of a request that only saved
};

}  // namespace

int RunServerConsole(std::istream& in, std::ostream& out) {
    Console console(out);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the '\r' of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        console.HandleLine(line);
    }
    return 0;
}
