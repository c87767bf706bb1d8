/*
 * Decides item drops in one of two modes, fixed or weighted. SetDropAbleList must come before a
 * run: it picks the mode from the game number and clears the marks of that mode. TryDrop then
 * takes the current distance and goes to FixedDrop or to the chance rolls and Drop, both of which
 * record the item in _curDrops.
 */
#include "run/DropCtrl.h"

#include "core/QLog.h"
#include "core/Util.h"
#include "run/City.h"

#include <charconv>

namespace {

// The whole text must be a number: "12" parses, while "12a" and an empty text give nothing.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t pos; (pos = text.find(sep, start)) != std::string::npos; start = pos + 1)
        parts.push_back(text.substr(start, pos - start));
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

std::optional<FixedDropStruct> FixedDropStruct::ParseFromString(const std::string& strInfo) {
    if (strInfo.empty()) return std::nullopt;
    const auto parts = Split(strInfo, '_');
    // Further parts are ignored: "300_12_5" reads as distance 300 and item 12.
    if (parts.size() < 2) return std::nullopt;
    const auto distance = ParseInt(parts[0]);
    const auto id = ParseInt(parts[1]);
    if (!distance || !id) {
        QLog::LogWarning("fixed drop '{0}' is not distance_itemId", strInfo);
        return std::nullopt;
    }
    FixedDropStruct s;
    s.distance = *distance;
    s.id = *id;
    return s;
}

nlohmann::json DropItemInfo::ToJson() const { return {{"id", id}, {"worldPos", {worldPos.x, worldPos.y, worldPos.z}}}; }

DropCtrl::DropCtrl() {
    for (int i = 0; i < City::DROP_COUNT; ++i)
        _dropState.push_back({City::DROP_DISTANCE[i], City::DROP_CHANCE[i] / 10.0f, 0});
    for (const std::string& text : City::DROP_FIXED_ITEMS) {
        auto& list = _fixedCfgList.emplace_back();
        // The empty list stays in place, so later lists keep matching their game numbers; that
        // game drops nothing.
        if (text.empty()) continue;
        for (const std::string& piece : Split(text, ','))
            if (auto s = FixedDropStruct::ParseFromString(piece)) list.push_back(*s);
    }
}

void DropCtrl::SetDropAbleList(int gameTimes, const std::vector<int>& ids) {
    QLog::Log("开始第 " + std::to_string(gameTimes) + " 局游戏");
    _curDrops.clear();
    // With three lists, games 1 to 3 use lists 0 to 2 and game 4 goes over to weighted drops.
    if (static_cast<int>(_fixedCfgList.size()) >= gameTimes) {
        _isFixedDrop = true;
        _usingFixedList = &_fixedCfgList[gameTimes > 0 ? gameTimes - 1 : 0];
        for (auto& s : *_usingFixedList) s.state = 0;
        return;
    }
    _isFixedDrop = false;
    _usingFixedList = nullptr;
    _dropAbles.clear();
    for (auto& mark : _dropState) mark.state = 0;
    for (int id : ids) _dropAbles.emplace_back(id);
}

bool DropCtrl::TryDrop(int distance, int& itemId) {
    itemId = 0;
    if (_isFixedDrop) return FixedDrop(distance, itemId);
    if (_dropAbles.empty()) return false;
    for (auto& mark : _dropState) {
        if (distance < mark.distance || mark.state != 0) continue;
        // The mark is spent before the roll, so a failed roll is not repeated; the loop then tries
        // the next mark already reached.
        mark.state = 1;
        const float r = Util::RandomFloatSimple(0, 100);
        if (r < mark.dropChance) {
            itemId = Drop();
            return itemId > 0;
        }
    }
    return false;
}

int DropCtrl::Drop() {
    int total = 0;
    for (const auto& w : _dropAbles) total += w.weight;
    // With weights 100 and 50, a roll of 120 passes the first item and leaves 20, below 50, so the
    // second drops and its weight becomes 25. Whole-number halving takes 100 to 0 after seven
    // drops, and the item is then out.
    const int r = Util::RandomInt(0, total);
    int before = 0;
    for (auto& w : _dropAbles) {
        if (r - before < w.weight) {
            w.weight /= 2;
            _curDrops.push_back(w.id);
            return w.id;
        }
        before += w.weight;
    }
    return 0;
}

bool DropCtrl::FixedDrop(int distance, int& itemId) {
    itemId = 0;
    if (!_usingFixedList || _usingFixedList->empty()) return false;
    for (auto& s : *_usingFixedList) {
        // One call gives one item, the first unspent entry in list order; others already reached
        // wait for later calls.
        if (s.distance > distance || s.state != 0) continue;
        s.state = 1;
        _curDrops.push_back(s.id);
        itemId = s.id;
        return itemId > 0;
    }
    return false;
}
