#pragma once
// One segment of an obstacle line; its picture is the left end, a middle piece or the right end.
#include "run/city/BuildingBase.h"
#include "run/city/Road.h"

#include <array>

class Obstacle : public BuildingBase {
public:
    Obstacle();

    void ResetData() override;
    void SetBuildingData(const TableBuild* cfg) override;
    void UpdatePicture(std::string_view suffix) override;
    std::string PictureName() const override;

    void SetLinkState(LinkDir dir, bool state) { _link[static_cast<int>(dir)] = state; }
    void ResetTextureWithLinkState();
    const std::string& suffix() const { return _suffix; }

    std::array<bool, 4> _link{};

protected:
    void NameObject(const TableBuild* cfg) override;

private:
    std::string _suffix;
};
