#pragma once
// Named game events between subsystems. Dispatching only queues an event; Update(), called once at
// the start of every frame, delivers the queued events in dispatch order, to each type's targets in
// the order in which they first registered, and for one target its no-argument handlers before its
// one-argument ones. An event dispatched during delivery waits for the next frame.
//
//   QEventMgr::I().addEvent("NetLoginRep", this, QBind(this, &LoadingWin::OnLogin));
//   QEventMgr::I().dispatchEvent("NetLoginRep", MakeEventArg(42));
//   QEventMgr::I().removeEvent(this);   // when the listener goes away
//
// Delivery is robust against its handlers: each event is delivered over a snapshot of its
// registrations (a handler removed meanwhile does not fire, one added meanwhile waits for the
// next event), and a handler that throws is logged with the event type; the events after it are
// delivered next frame even when nothing new is dispatched.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/QCallback.h"
#include "core/QSingleton.h"

// ---- Payloads ----

// Base of every record that travels as an event payload; ToJson lets a console print it.
struct QEventArg {
    virtual ~QEventArg() = default;
    virtual nlohmann::json ToJson() const { return nullptr; }
};
using QEventArgPtr = std::shared_ptr<const QEventArg>;

// A plain value (an int, a text ...) as a payload.
template <class T>
struct QValueArg : QEventArg {
    explicit QValueArg(T v) : value(std::move(v)) {}
    nlohmann::json ToJson() const override {
        if constexpr (std::is_constructible_v<nlohmann::json, const T&>) return nlohmann::json(value);
        else return nullptr;
    }
    T value;
};

template <class T>
QEventArgPtr MakeEventArg(T value) {
    return std::make_shared<QValueArg<std::decay_t<T>>>(std::move(value));
}
inline QEventArgPtr MakeEventArg(const char* value) { return MakeEventArg(std::string(value ? value : "")); }

// The payload as a record type, or nullptr when absent or of another type.
template <class T>
const T* QEventCast(const QEventArgPtr& data) {
    return dynamic_cast<const T*>(data.get());
}
// The value inside a QValueArg<T>, or nullptr.
template <class T>
const T* QEventValue(const QEventArgPtr& data) {
    const auto* arg = dynamic_cast<const QValueArg<T>*>(data.get());
    return arg ? &arg->value : nullptr;
}

// ---- Handlers (see core/QCallback.h; made with QBind or from a lambda) ----

using QEventCallback0 = QCallback<>;
using QEventCallback1 = QCallback<const QEventArgPtr&>;

// ---- Queue records and registrations ----

struct QEventData {
    QEventData(bool hasParam, std::string eventType, QEventArgPtr data)
        : _eventType(std::move(eventType)), _data(std::move(data)), _hasParam(hasParam) {}
    std::string _eventType;
    QEventArgPtr _data;
    bool _hasParam;
};

// One handler as registered; `alive` turns false when it is removed, so a delivery already under
// way skips it.
template <class Callback>
struct QEventSlot {
    explicit QEventSlot(Callback cb) : callback(std::move(cb)) {}
    Callback callback;
    bool alive = true;
};
using QEventSlot0 = QEventSlot<QEventCallback0>;
using QEventSlot1 = QEventSlot<QEventCallback1>;

// One target's registration under one event type. The manager delivers over a snapshot of the
// slots, so the bridge itself only keeps them in order.
class QEventBridge {
public:
    explicit QEventBridge(const void* target) : _target(target) {}

    void Add(const QEventCallback0& callback);
    void Add(const QEventCallback1& callback);
    void Remove(const QEventCallback0& callback);
    void Remove(const QEventCallback1& callback);
    void Clear();

    const void* target() const { return _target; }
    const std::vector<std::shared_ptr<QEventSlot0>>& callbacks0() const { return _callback0; }
    const std::vector<std::shared_ptr<QEventSlot1>>& callbacks1() const { return _callback1; }

private:
    const void* _target;
    std::vector<std::shared_ptr<QEventSlot0>> _callback0;
    std::vector<std::shared_ptr<QEventSlot1>> _callback1;
};

// ---- The manager ----

class QEventMgr : public QSingleton<QEventMgr> {
public:
    // Throw std::invalid_argument for an empty type ("event type can not be null") or a null
    // target ("event target can not be null").
    void addEvent(const std::string& strType, const void* target, const QEventCallback0& callback);
    void addEvent(const std::string& strType, const void* target, const QEventCallback1& callback);

    void removeEvent(const void* target);  // every registration of `target`
    void removeEvent(const std::string& strType, const void* target);
    void removeEvent(const std::string& strType, const void* target, const QEventCallback0& callback);
    void removeEvent(const std::string& strType, const void* target, const QEventCallback1& callback);
    void removeAllEvent(const void* target);
    void removeAllEvent();

    // Queue an event for the next Update. Dropped while no event type is registered at all.
    void dispatchEvent(const std::string& strType);
    void dispatchEvent(const std::string& strType, QEventArgPtr data);

    // Deliver what is queued; once per frame, before anything else of the frame. A call from inside
    // a handler does nothing.
    void Update();

    std::size_t pendingCount() const { return _events.size() + _newEvents.size(); }
    // Events queued for the next Update; a request that is undone takes back what it queued.
    std::size_t queuedCount() const { return _newEvents.size(); }
    void dropQueuedFrom(std::size_t count);

private:
    using BridgeList = std::vector<std::shared_ptr<QEventBridge>>;
    struct SnapshotEntry {
        std::shared_ptr<QEventSlot0> slot0;
        std::shared_ptr<QEventSlot1> slot1;
    };

    template <class Callback>
    void AddCallback(const std::string& strType, const void* target, const Callback& callback);
    template <class Callback>
    void RemoveCallback(const std::string& strType, const void* target, const Callback& callback);
    QEventBridge* FindBridge(const std::string& strType, const void* target);
    void Deliver(const QEventData& event);

    std::unordered_map<std::string, BridgeList> _dic;
    std::deque<QEventData> _events;
    std::deque<QEventData> _newEvents;
    std::vector<SnapshotEntry> _snapshot;  // reused between events
    bool _delivering = false;
};
