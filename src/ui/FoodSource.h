#pragma once
// Where a food comes from: the cities whose runs drop it (the unlocked ones first, the farthest
// first; then the locked ones in order) and the gift when it holds the food.
#include <vector>

#include "ui/UIWindow.h"

class FoodSource : public UIWindow {
public:
    static constexpr float ENTRY_SCALE = 0.8f;
    static constexpr float ENTRY_WIDTH = 200;

    // The entries for an item: city ids in the order above, -1 for the gift at the front.
    static std::vector<int> SourcesOf(int itemId, int farCity);

    const std::vector<int>& entries() const { return list; }

protected:
    void OnInit() override;
    void OnShown() override;

private:
    void FillList(int itemId);
    void RenderEntry(int index, GObject* entry);
    void OnChangeCity(const QEventArgPtr& arg);

    GButton* item = nullptr;
    GTextField* foodId = nullptr;
    GList* listGetCity = nullptr;
    std::vector<int> list;
    int farCity = 0;
};
