#pragma once
// A synchronous message hub keyed by integer ids: Broadcast calls the handlers at once. One id has
// one handler list of one signature (none to three arguments); mixing signatures under one id is a
// programming error and throws ClientMsgMgr::InvalidCast.
//
//   ClientMsgMgr::AddListener(7, QBind(this, &Hud::OnScore));      // void OnScore(int)
//   ClientMsgMgr::Broadcast<int>(7, 120);

#include <algorithm>
#include <any>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/QCallback.h"
#include "core/QLog.h"

class ClientMsgMgr {
public:
    template <class... Args>
    using Callback = QCallback<Args...>;

    struct InvalidCast : std::logic_error {
        using std::logic_error::logic_error;
    };

    template <class... Args>
    requires(sizeof...(Args) <= 3) static void AddListener(int eventId, const Callback<Args...>& callback);
    template <class... Args>
    static void RemoveListener(int eventId, const Callback<Args...>& callback);
    static void RemoveListener(int eventId) { Table().erase(eventId); }
    static void CleanUp() { Table().clear(); }
    // The argument types are given explicitly (Broadcast<int, std::string>(id, 1, "a")), so a
    // literal never picks a signature nobody listens with.
    template <class... Args>
    static void Broadcast(int eventId, std::type_identity_t<Args>... args);

private:
    // An empty std::any is a list that has not been given a signature yet.
    static std::unordered_map<int, std::any>& Table();
    template <class... Args>
    static std::vector<Callback<Args...>>& ListOf(int eventId, std::any& entry);
    static const char* UnlistenedMessage(std::size_t arity);
};

template <class... Args>
std::vector<QCallback<Args...>>& ClientMsgMgr::ListOf(int eventId, std::any& entry) {
    using List = std::vector<Callback<Args...>>;
    if (!entry.has_value()) entry = List();
    List* list = std::any_cast<List>(&entry);
    if (!list) throw InvalidCast("listener of another signature for eventId=" + std::to_string(eventId));
    return *list;
}

template <class... Args>
requires(sizeof...(Args) <= 3) void ClientMsgMgr::AddListener(int eventId, const Callback<Args...>& callback) {
    std::any& entry = Table()[eventId];
    auto& list = ListOf<Args...>(eventId, entry);
    std::erase(list, callback);
    list.push_back(callback);
}

template <class... Args>
void ClientMsgMgr::RemoveListener(int eventId, const Callback<Args...>& callback) {
    auto it = Table().find(eventId);
    if (it == Table().end()) {
        QLog::LogError("Try to delete event listener before add for eventId={0}", eventId);
        return;
    }
    auto& list = ListOf<Args...>(eventId, it->second);
    auto last = std::find(list.rbegin(), list.rend(), callback);
    if (last != list.rend()) list.erase(std::next(last).base());
    if (list.empty()) Table().erase(it);
}

template <class... Args>
void ClientMsgMgr::Broadcast(int eventId, std::type_identity_t<Args>... args) {
    using List = std::vector<Callback<Args...>>;
    auto it = Table().find(eventId);
    const List* found = it == Table().end() ? nullptr : std::any_cast<List>(&it->second);
    if (!found || found->empty()) {
        QLog::LogError(UnlistenedMessage(sizeof...(Args)), eventId);
        return;
    }
    List handlers = *found;  // a handler may add or remove listeners of this id
    for (const auto& handler : handlers) handler(args...);
}
