#include "server/ServerConsole.h"

#include "client/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QStorage.h"
#include "core/StrFormat.h"
#include "core/Util.h"
#include "server/LocalData.h"
#include "server/NetMessageBase.h"

#include <nlohmann/json.hpp>

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
std::string Dump(const OJson& j) { return j.dump(-1, ' ', false, OJson::error_handler_t::replace); }

struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Records keep their member order; plain values print as themselves.
std::string PayloadText(const QEventArgPtr& data) {
    if (!data) return "null";
    if (const auto* record = dynamic_cast<const NetMessageBase*>(data.get())) return Dump(record->Write());
    return Dump(data->ToJson());
}

// A request argument in the text form the server reads.
std::string ArgumentText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return ToText(v.get<bool>());
    if (v.is_null()) return "";
    return Dump(v);
}

class Console {
public:
    explicit Console(std::ostream& out) : _out(out) {
        for (const char* name : GameEvent::ALL) {
            std::string event = name;
            QEventMgr::I().addEvent(event, this, QEventCallback1([this, event](const QEventArgPtr& data) {
                _out << "{\"event\": " << Dump(Json(event)) << ", \"data\": " << PayloadText(data) << "}\n";
            }));
        }
    }
    ~Console() { QEventMgr::I().removeEvent(this); }

    void HandleLine(const std::string& line) {
        try {
            Run(line);
            QEventMgr::I().Update();
        } catch (const std::exception& e) {
            _out << "{\"error\": " << Dump(Json(std::string(e.what()))) << "}\n";
        }
        _out << "{\"done\": true}\n" << std::flush;
    }

private:
    void Run(const std::string& line) {
        const Json command = Json::parse(line, nullptr, false);
        if (command.is_discarded() || !command.is_object()) throw BadLine("not a JSON object");
        if (command.contains("action")) return Request(command);
        if (command.contains("clock")) return PinClock(command["clock"]);
        if (command.contains("advance")) return Advance(command["advance"]);
        if (command.contains("seed")) return Seed(command["seed"]);
        if (command.contains("restart")) return LocalData::I().Reset();
        if (command.contains("get")) return Get(command["get"]);
        if (command.contains("set")) return Set(command["set"], command.value("value", Json()));
        throw BadLine("unknown command");
    }

    void Request(const Json& command) {
        const Json& code = command["action"];
        if (!code.is_number_integer()) throw BadLine("action must be an integer");
        std::vector<std::string> args;
        if (command.contains("args")) {
            const Json& list = command["args"];
            if (!list.is_array()) throw BadLine("args must be an array");
            for (const Json& v : list) args.push_back(ArgumentText(v));
        }
        LocalData::I().HandleAction(code.get<int>(), args);
    }

    static void PinClock(const Json& value) {
        if (!value.is_string()) throw BadLine("clock must be a date-time text");
        std::optional<DateTime> time = DateTime::Parse(value.get<std::string>());
        if (!time) throw BadLine("clock is not an ISO 8601 date-time");
        Util::PinClock(*time);
    }

    static void Advance(const Json& value) {
        if (!value.is_number() || value.get<double>() < 0) throw BadLine("advance must be a number of seconds >= 0");
        Util::AdvanceClock(value.get<double>());
    }

    static void Seed(const Json& value) {
        if (!value.is_number_unsigned()) throw BadLine("seed must be a whole number >= 0");
        Util::SetSeed(static_cast<std::uint32_t>(value.get<std::uint64_t>()));
    }

    void Get(const Json& key) {
        if (!key.is_string()) throw BadLine("get must name a key");
        const std::string name = key.get<std::string>();
        const Json value = QStorage::I().hasKey(name) ? Json(QStorage::I().getString(name)) : Json();
        _out << "{\"value\": " << Dump(value) << "}\n";
    }

    static void Set(const Json& key, const Json& value) {
        if (!key.is_string() || !value.is_string()) throw BadLine("set needs a key and a text value");
        QStorage::I().setString(key.get<std::string>(), value.get<std::string>());
    }

    std::ostream& _out;
};

}  // namespace

int RunServerConsole(std::istream& in, std::ostream& out) {
    Console console(out);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        console.HandleLine(line);
    }
    return 0;
}
