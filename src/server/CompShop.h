#pragma once
// Sells eggs and gold packs; remembers the egg articles bought.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

#include <vector>

class CompShop : public StoredComp<CompShop> {
public:
    std::vector<int> buyGoods;  // egg articles bought

    static constexpr auto Fields() {
        using R = CompShop;
        return std::tuple{Field{"buyGoods", &R::buyGoods}};
    }

    bool BuyGoods(LocalUser& user, int goodsId, NetMessageBase& response);
    // True when the article was not recorded yet.
    bool AddBuyGoods(int id);

    void SetDefaultData(LocalUser&) override { buyGoods.clear(); }
    const char* Name() const override { return "CompShop"; }

protected:
    void FillClient(UserExtraInfo& extra) const override { extra.buyGoods = buyGoods; }
};
