#pragma once
// Whether breaking a big or small building drops an item, and which: each distance mark gets one
// chance roll per run, and an item's weight halves each time it drops. A player's first runs use
// fixed drops at fixed distances instead.
#include "core/QEventMgr.h"
#include "engine/Vector.h"

#include <optional>
#include <string>
#include <vector>

struct DropState {
    int distance = 0;
    float dropChance = 0;  // percent
    int state = 0;         // 1 once rolled in this run
};

struct DropWeight {
    explicit DropWeight(int dropId) : id(dropId) {}
    int id = 0;
    int weight = 100;
};

struct FixedDropStruct {
    int id = 0;
    int distance = 0;
    int state = 0;  // 1 once dropped in this run
    // "distance_itemId"; nothing for an empty text or one without two parts.
    static std::optional<FixedDropStruct> ParseFromString(const std::string& strInfo);
};

// Payload of "DROP_ITEM".
struct DropItemInfo : QEventArg {
    int id = 0;
    Vector3 worldPos;
    nlohmann::json ToJson() const override;
};

class DropCtrl {
public:
    DropCtrl();

    void SetDropAbleList(int gameTimes, const std::vector<int>& ids);
    bool TryDrop(int distance, int& itemId);
    int Drop();
    bool FixedDrop(int distance, int& itemId);

    const std::vector<int>& CurDrops() const { return _curDrops; }
    const std::vector<DropState>& DropStates() const { return _dropState; }
    const std::vector<DropWeight>& DropAbles() const { return _dropAbles; }
    bool IsFixedDrop() const { return _isFixedDrop; }

private:
    std::vector<DropState> _dropState;
    std::vector<DropWeight> _dropAbles;
    std::vector<int> _curDrops;
    bool _isFixedDrop = false;
    std::vector<std::vector<FixedDropStruct>> _fixedCfgList;
    std::vector<FixedDropStruct>* _usingFixedList = nullptr;
};
