#pragma once
// Sells eggs and gold packs; remembers the egg articles bought.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

#include <vector>

class CompShop : public IUserComp {
public:
    std::vector<int> buyGoods;  // egg articles bought

    bool BuyGoods(LocalUser& user, int goodsId, NetMessageBase& response);
    // True when the article was not recorded yet.
    bool AddBuyGoods(int id);

    void SetDefaultData(LocalUser&) override { buyGoods.clear(); }
    OJson Write() const override;
    const char* Name() const override { return "CompShop"; }

protected:
    void ReadStored(const OJson& j) override;
    void FillClient(UserExtraInfo& extra) const override { extra.buyGoods = buyGoods; }
};
