#pragma once
// One square road tile. Its picture (straight, corner, T or crossroad, and its rotation) follows
// from which neighbours it links to.
#include "run/city/BuildingBase.h"

#include <array>

enum class RoadDir { VERTICAL = 0, HORIZONTAL = 1 };
enum class LinkDir { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

class Road : public BuildingBase {
public:
    Road();

    void ResetData() override;
    bool IsRoad() const override { return true; }
    void SetBuildingData(const TableBuild* cfg) override;
    void UpdatePicture(std::string_view suffix) override;
    std::string PictureName() const override;
    void UpdateOrderInStage(int stegeIdx) override;

    void SetRoadDiretion(RoadDir dir) { _dir = dir; }
    void SetLinkState(LinkDir dir, bool state) { _link[static_cast<int>(dir)] = state; }
    bool Linked(LinkDir dir) const { return _link[static_cast<int>(dir)]; }
    void RefreshLinkState(Stage* stage, Stage* preStage);
    void ResetTextureWithLinkState();

    // The picture suffix and rotation in degrees chosen by the last ResetTextureWithLinkState.
    const std::string& suffix() const { return _suffix; }
    float angle() const { return _angle; }

    RoadDir _dir = RoadDir::VERTICAL;
    std::array<bool, 4> _link{};
    int _continueNum = 0;

protected:
    void NameObject(const TableBuild* cfg) override;

private:
    std::string _suffix;
    float _angle = 0;
};
