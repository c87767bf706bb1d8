#pragma once
// Reading and writing the records that are stored or travel between server and client.
// Stored settings are outside input (an edited file, a rooted phone), so reading is strict: a
// member of the wrong kind throws RecordReadError, and the caller takes its parse-failure path.
// A member that is absent or null keeps the field's default, as the writers leave nulls out.
#include "core/DateTime.h"
#include "records/IntMap.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

using OJson = nlohmann::ordered_json;

struct RecordReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace RecordJson {

// Largest stored text and deepest nesting that we read at all.
inline constexpr size_t MAX_TEXT_BYTES = 4 * 1024 * 1024;
inline constexpr int MAX_DEPTH = 32;

// Parses text under the size and depth limits; throws RecordReadError.
OJson Parse(std::string_view text);

void Read(const OJson& v, int& out);
void Read(const OJson& v, std::int64_t& out);
void Read(const OJson& v, bool& out);
void Read(const OJson& v, std::string& out);
void Read(const OJson& v, DateTime& out);
void Read(const OJson& v, IntMap& out);

// Enumerations travel as their integer values.
template <class E>
requires std::is_enum_v<E>
void Read(const OJson& v, E& out) {
    int raw = 0;
    Read(v, raw);
    out = static_cast<E>(raw);
}

// One stored member of a record: its name in the text and the member that holds it.
template <class T, class M>
struct Field {
    const char* name;
    M T::*member;
};
template <class T, class M>
Field(const char*, M T::*) -> Field<T, M>;

// A record describes its stored members once, in the order of its text:
//     static constexpr auto Fields() { return std::tuple{Field{"id", &MonsterInfo::id}, ...}; }
// Reading, writing and the room a written object reserves all follow from that list.
template <class T>
concept Described = requires {
    std::tuple_size<decltype(T::Fields())>::value;
};

template <Described T>
inline constexpr size_t FIELD_COUNT = std::tuple_size_v<decltype(T::Fields())>;

template <Described T>
void ReadFields(const OJson& obj, T& record);

template <Described T>
void Read(const OJson& v, T& out) {
    if (!v.is_object()) throw RecordReadError("an object was expected");
    ReadFields(v, out);
}

template <class T>
void Read(const OJson& v, std::vector<T>& out) {
    if (!v.is_array()) throw RecordReadError("an array was expected");
    out.clear();
    out.reserve(v.size());
    for (const OJson& e : v) {
        T item{};
        Read(e, item);
        out.push_back(std::move(item));
    }
}

template <class T>
void Read(const OJson& v, std::optional<T>& out) {
    T value{};
    Read(v, value);
    out = std::move(value);
}

// Reads obj[name] into out; absent or null keeps out as it is.
template <class T>
void Member(const OJson& obj, const char* name, T& out) {
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return;
    try {
        Read(*it, out);
    } catch (const RecordReadError& e) {
        throw RecordReadError(std::string(name) + ": " + e.what());
    }
}

// Reads the described members of obj. They are read into a fresh record first, so a member
// that does not read throws and leaves `record` as it was; an absent member takes the fresh
// record's default. A record with an `OnRead()` member checks or bounds what was read there.
template <Described T>
void ReadFields(const OJson& obj, T& record) {
    T read{};
    std::apply([&](const auto&... f) { (Member(obj, f.name, read.*f.member), ...); }, T::Fields());
    if constexpr (requires { read.OnRead(); }) read.OnRead();
    std::apply([&](const auto&... f) { ((record.*f.member = std::move(read.*f.member)), ...); }, T::Fields());
}

// An empty object with room for `members`: growing an ordered object copies every member it
// already holds (its keys are const), so records reserve what they write.
inline OJson Object(size_t members) {
    OJson j = OJson::object();
    j.get_ref<OJson::object_t&>().reserve(members);
    return j;
}

OJson Write(const DateTime& v);
OJson Write(const IntMap& v);
inline OJson Write(int v) { return v; }
inline OJson Write(std::int64_t v) { return v; }
inline OJson Write(bool v) { return v; }
inline OJson Write(const std::string& v) { return v; }
template <class E>
requires std::is_enum_v<E> OJson Write(E v) { return static_cast<int>(v); }

template <Described T>
OJson Write(const T& record);

template <class T>
OJson Write(const std::vector<T>& list) {
    OJson a = OJson::array();
    a.get_ref<OJson::array_t&>().reserve(list.size());
    for (const T& e : list) a.push_back(Write(e));
    return a;
}

// Writes obj[name]; a null (absent optional) member is left out.
template <class T>
void Put(OJson& obj, const char* name, const T& value) {
    obj[name] = Write(value);
}
template <class T>
void Put(OJson& obj, const char* name, const std::optional<T>& value) {
    if (value) obj[name] = Write(*value);
}

template <Described T>
OJson Write(const T& record) {
    OJson j = Object(FIELD_COUNT<T>);
    std::apply([&](const auto&... f) { (Put(j, f.name, record.*f.member), ...); }, T::Fields());
    return j;
}

// The text of Write(value).dump(), appended to `out` without building the tree first: saves write
// the whole record on every request.
void AppendText(std::string& out, std::string_view v);
inline void AppendText(std::string& out, const std::string& v) { AppendText(out, std::string_view(v)); }
void AppendText(std::string& out, const DateTime& v);
void AppendText(std::string& out, const IntMap& v);
void AppendText(std::string& out, std::int64_t v);
inline void AppendText(std::string& out, int v) { AppendText(out, static_cast<std::int64_t>(v)); }
inline void AppendText(std::string& out, bool v) { out += v ? "true" : "false"; }
template <class E>
requires std::is_enum_v<E>
void AppendText(std::string& out, E v) { AppendText(out, static_cast<std::int64_t>(v)); }

template <Described T>
void AppendText(std::string& out, const T& record);

template <class T>
void AppendText(std::string& out, const std::vector<T>& list) {
    out += '[';
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        AppendText(out, list[i]);
    }
    out += ']';
}

// One `"name":value` of an object; an absent optional is left out, as Put leaves it.
template <class T>
void AppendMember(std::string& out, bool& first, const char* name, const T& value) {
    if (!first) out += ',';
    first = false;
    AppendText(out, std::string_view(name));
    out += ':';
    AppendText(out, value);
}
template <class T>
void AppendMember(std::string& out, bool& first, const char* name, const std::optional<T>& value) {
    if (value) AppendMember(out, first, name, *value);
}

template <Described T>
void AppendText(std::string& out, const T& record) {
    out += '{';
    bool first = true;
    std::apply([&](const auto&... f) { (AppendMember(out, first, f.name, record.*f.member), ...); }, T::Fields());
    out += '}';
}

}  // namespace RecordJson

using RecordJson::Field;
