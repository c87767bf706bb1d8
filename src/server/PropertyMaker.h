#pragma once
// The property changes of one request that the client has not been sent yet.
#include "records/UserRecords.h"

#include <cstdint>
#include <vector>

class LocalUser;

class PropertyMaker {
public:
    // A balance: replaces a pending entry of its type. Gold, Diamond and None only.
    void AddProp(PropertyType type, std::int64_t balance);
    // A client view: always appended, so one batch can hold several entries of a type.
    void AddProp(PropertyType type, const UserExtraInfo& value);

    bool IsDirty() const { return !_datas.empty(); }
    bool IsEmpty() const { return _datas.empty(); }
    void Clear() { _datas.clear(); }
    const std::vector<PropInfo>& Datas() const { return _datas; }
    // Dispatches "NetPropChange" with the pending list and clears it.
    void Send(LocalUser& user);

private:
    std::vector<PropInfo> _datas;
};
