#pragma once
// The items: adding, taking, and composing an item from materials.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

#include <vector>

class CompBag : public StoredComp<CompBag> {
public:
    std::vector<ItemInfo> items;  // in the order of first gaining; a count of 0 leaves the list

    static constexpr auto Fields() {
        using R = CompBag;
        return std::tuple{Field{"items", &R::items}};
    }

    ItemInfo* GetItem(int id);
    // The number added: 0 for a count of 0 or less or an item without a row; a count stops at the
    // 64-bit maximum.
    std::int64_t AddItem(int id, std::int64_t num);
    // 1 when taken; 0 (nothing taken) when the bag holds fewer than `num` or `num` is not positive.
    int SubItem(int id, std::int64_t num);
    bool ComposeItem(LocalUser& user, int itemId, NetMessageBase& response);
    void OpenAllItem();

    void SetDefaultData(LocalUser& user) override;
    const char* Name() const override { return "CompBag"; }

protected:
    void FillClient(UserExtraInfo& extra) const override;
};
