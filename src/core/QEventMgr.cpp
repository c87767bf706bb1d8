/*
 * Keeps handlers by event type and target, and delivers queued events to them once per Update.
 * Each type in _dic holds a list of bridges, one per target, and each bridge holds the slots of
 * that target's handlers. Dispatching appends to _newEvents; Update moves those into _events and
 * passes them one by one to Deliver, which calls handlers from a snapshot. Slots are shared
 * between bridge and snapshot, so clearing a slot's alive flag also stops a delivery in progress.
 */
#include "core/QEventMgr.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "core/QLog.h"

// ---- QEventBridge ----

namespace {

// Searches from the back, so the latest equal registration goes. An unknown callback changes
// nothing.
template <class Slot, class Callback>
void RemoveLastEqual(std::vector<std::shared_ptr<Slot>>& slots, const Callback& callback) {
    auto it = std::find_if(slots.rbegin(), slots.rend(), [&](const auto& s) { return s->callback == callback; });
    if (it == slots.rend()) return;
    (*it)->alive = false;
    // base() of a reverse iterator points one element past it, hence the step first: for the last
    // of 3 slots, std::next(it).base() is index 2, while it.base() would be the end.
    slots.erase(std::next(it).base());
}

// A handler added again moves to the end; it stays the same registration, so a delivery under
// way still calls it.
template <class Slot, class Callback>
void AddAtEnd(std::vector<std::shared_ptr<Slot>>& slots, const Callback& callback) {
    auto it = std::find_if(slots.rbegin(), slots.rend(), [&](const auto& s) { return s->callback == callback; });
    if (it != slots.rend()) {
        // Hold the slot before erasing, because erase drops the vector's reference and invalidates
        // the iterator.
        std::shared_ptr<Slot> slot = *it;
        slots.erase(std::next(it).base());
        slots.push_back(std::move(slot));
    } else if (callback) {
        // An empty callback is not stored, so delivery can call a live slot without testing its
        // callback.
        slots.push_back(std::make_shared<Slot>(callback));
    }
}

template <class Slot>
void KillAll(std::vector<std::shared_ptr<Slot>>& slots) {
    // The flags must change before the clear, since a running snapshot still owns these slots and
    // would otherwise call them.
    for (auto& s : slots) s->alive = false;
    slots.clear();
}

}  // namespace

void QEventBridge::Add(const QEventCallback0& callback) { AddAtEnd(_callback0, callback); }
void QEventBridge::Add(const QEventCallback1& callback) { AddAtEnd(_callback1, callback); }
void QEventBridge::Remove(const QEventCallback0& callback) { RemoveLastEqual(_callback0, callback); }
void QEventBridge::Remove(const QEventCallback1& callback) { RemoveLastEqual(_callback1, callback); }

void QEventBridge::Clear() {
    KillAll(_callback0);
    KillAll(_callback1);
    _target = nullptr;
}

// ---- QEventMgr: registration ----

template <class Callback>
void QEventMgr::AddCallback(const std::string& strType, const void* target, const Callback& callback) {
    if (strType.empty()) throw std::invalid_argument("event type can not be null");
    if (!target) throw std::invalid_argument("event target can not be null");
    BridgeList& list = _dic[strType];
    auto it = std::find_if(list.begin(), list.end(), [target](const auto& b) { return b->target() == target; });
    // A new target goes to the end, which gives the order of first registration.
    if (it == list.end()) it = list.insert(list.end(), std::make_shared<QEventBridge>(target));
    (*it)->Add(callback);
}

template <class Callback>
void QEventMgr::RemoveCallback(const std::string& strType, const void* target, const Callback& callback) {
    // The bridge stays even when its last handler goes, so the target keeps its place in the
    // delivery order if it registers again.
    if (QEventBridge* bridge = FindBridge(strType, target)) bridge->Remove(callback);
}

void QEventMgr::addEvent(const std::string& strType, const void* target, const QEventCallback0& callback) {
    AddCallback(strType, target, callback);
}

void QEventMgr::addEvent(const std::string& strType, const void* target, const QEventCallback1& callback) {
    AddCallback(strType, target, callback);
}

QEventBridge* QEventMgr::FindBridge(const std::string& strType, const void* target) {
    auto entry = _dic.find(strType);
    if (entry == _dic.end() || !target) return nullptr;
    for (auto& bridge : entry->second)
        if (bridge->target() == target) return bridge.get();
    return nullptr;
}

void QEventMgr::removeEvent(const void* target) { removeAllEvent(target); }

void QEventMgr::removeEvent(const std::string& strType, const void* target) {
    auto entry = _dic.find(strType);
    if (entry == _dic.end() || !target) return;
    BridgeList& list = entry->second;
    auto it = std::find_if(list.begin(), list.end(), [target](const auto& b) { return b->target() == target; });
    if (it == list.end()) return;
    (*it)->Clear();
    list.erase(it);
}

void QEventMgr::removeEvent(const std::string& strType, const void* target, const QEventCallback0& callback) {
    RemoveCallback(strType, target, callback);
}

void QEventMgr::removeEvent(const std::string& strType, const void* target, const QEventCallback1& callback) {
    RemoveCallback(strType, target, callback);
}

// Erases from the lists inside _dic but not from _dic itself, which keeps the loop over the map
// valid.
void QEventMgr::removeAllEvent(const void* target) {
    if (!target) return;
    for (auto& [type, list] : _dic) {
        auto it = std::find_if(list.begin(), list.end(), [target](const auto& b) { return b->target() == target; });
        if (it == list.end()) continue;
        (*it)->Clear();
        list.erase(it);
    }
}

void QEventMgr::removeAllEvent() {
    for (auto& [type, list] : _dic)
        for (auto& bridge : list) bridge->Clear();
    // Queued events are left alone; one whose type has no entry when its turn comes is discarded
    // by Deliver.
    _dic.clear();
}

// ---- QEventMgr: dispatch and delivery ----

void QEventMgr::dispatchEvent(const std::string& strType) {
    // Removing a type's last target leaves an empty list in _dic, so this holds only before the
    // first registration or after removeAllEvent().
    if (_dic.empty()) return;
    _newEvents.emplace_back(false, strType, nullptr);
}

void QEventMgr::dispatchEvent(const std::string& strType, QEventArgPtr data) {
    if (_dic.empty()) return;
    _newEvents.emplace_back(true, strType, std::move(data));
}

// Takes an earlier queuedCount() and drops what was added since: with 3 queued then and 5 now, the
// last 2 go. A count at or above the present size drops nothing.
void QEventMgr::dropQueuedFrom(std::size_t count) {
    if (count < _newEvents.size())
        _newEvents.erase(_newEvents.begin() + static_cast<std::ptrdiff_t>(count), _newEvents.end());
}

void QEventMgr::Update() {
    // A nested call would clear the snapshot that Deliver is still looping over.
    if (_delivering || (_events.empty() && _newEvents.empty())) return;
    if (_events.empty()) {
        _events.swap(_newEvents);
    } else {
        // Events left by a failed delivery are older, so the new ones go behind them.
        std::move(_newEvents.begin(), _newEvents.end(), std::back_inserter(_events));
        _newEvents.clear();
    }
    // Whatever escapes (a log hook that throws while the failure is logged), the next frame
    // delivers again.
    struct DeliveryScope {
        QEventMgr& mgr;
        explicit DeliveryScope(QEventMgr& m) : mgr(m) { mgr._delivering = true; }
        ~DeliveryScope() {
            // Releases the slots, so handlers removed during delivery are not kept alive until the
            // next event.
            mgr._snapshot.clear();
            mgr._delivering = false;
        }
    } scope(*this);
    while (!_events.empty()) {
        // Taken off the queue before delivery, so an event whose handler throws is not retried;
        // its remaining handlers are skipped and later events stay in _events.
        QEventData event = std::move(_events.front());
        _events.pop_front();
        try {
            Deliver(event);
        } catch (const std::exception& e) {
            QLog::LogError("event {0} handler failed: {1}", event._eventType, e.what());
            return;
        } catch (...) {
            QLog::LogError("event {0} handler failed", event._eventType);
            return;
        }
    }
}

void QEventMgr::Deliver(const QEventData& event) {
    auto entry = _dic.find(event._eventType);
    if (entry == _dic.end()) return;
    // Snapshot the handlers in delivery order; the list may change under the handlers' feet.
    _snapshot.clear();
    // Each snapshot entry fills one of its two pointers, and Deliver calls whichever is set.
    for (const auto& bridge : entry->second) {
        for (const auto& s : bridge->callbacks0()) _snapshot.push_back({s, nullptr});
        for (const auto& s : bridge->callbacks1()) _snapshot.push_back({nullptr, s});
    }
    // A one-argument handler still receives an event dispatched without data, as a null pointer.
    static const QEventArgPtr kNoData;
    const QEventArgPtr& data = event._hasParam ? event._data : kNoData;
    // From here on `entry` is not used, because a handler may add or remove types and invalidate
    // it. The alive flag is read just before each call, so a removal by an earlier handler takes
    // effect at once.
    for (const auto& item : _snapshot) {
        if (item.slot0 && item.slot0->alive) item.slot0->callback();
        else if (item.slot1 && item.slot1->alive) item.slot1->callback(data);
    }
}
