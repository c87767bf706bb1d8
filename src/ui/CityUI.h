#pragma once
// The city screen: every city as a winding path of cells, three per row, left to right and then
// right to left; the chosen city in a frame below, whose button travels there and goes back to
// the screen the city screen was opened from.
#include <set>
#include <vector>

#include "table/TableMap.h"
#include "ui/UIWindow.h"

class CityCell;
class CityInfoFrame;

class CityUI : public UIWindow {
public:
    static constexpr int PER_ROW = 3;

    // The table index of the city at list position p (and the position of table index p: the
    // mapping is its own inverse).
    static int CityIndexOfPosition(int p);

    // Every cell drawn since the screen was shown, each once however often the list scrolls.
    std::set<CityCell*> cityList;
    CityInfoFrame* cityInfoFrame = nullptr;
    GList* list = nullptr;
    std::vector<const TableMap*> citys;
    int index = 0;

    void UpdateCityList();

protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;

private:
    void RenderItem(int p, GObject* item);
    void OnTouchCell(const std::any& row);
    void OnChangeCityBack(const QEventArgPtr& arg);
    void Travel(int cityId);
    bool changePending = false;  // a trip is on its way: one tap travels once
};
