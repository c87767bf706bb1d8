#pragma once
// Where a rewarded video was asked for, as analytics positions.
struct VideoPosition {
    static constexpr const char* SettleReceive = "结算Receive";
    static constexpr const char* SettleReward = "结算SuperReward";
    static constexpr const char* AddDiamond = "增加钻石";
    static constexpr const char* OpenContainer = "开启孵化器";
    static constexpr const char* Speed = "加速孵化";
    static constexpr const char* Gift = "获得礼包";
    static constexpr const char* DoubleGold = "双倍离线金币";
};
