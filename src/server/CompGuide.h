#pragma once
// The progress of the tutorial guides and of the like prompts.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

class CompGuide : public StoredComp<CompGuide> {
public:
    bool guideOver = false;
    int guideIndex = 0;
    int showLikeTime = 0;     // like prompts shown
    int showLikePlayNum = 0;  // runs counted toward the next like prompt
    bool guideOffline = false;
    bool guideEgg = false;

    static constexpr auto Fields() {
        using R = CompGuide;
        return std::tuple{Field{"guideOver", &R::guideOver},       Field{"guideIndex", &R::guideIndex},
                          Field{"showLikeTime", &R::showLikeTime}, Field{"showLikePlayNum", &R::showLikePlayNum},
                          Field{"guideOffline", &R::guideOffline}, Field{"guideEgg", &R::guideEgg}};
    }
    // A normal guide left half-way is over after a restart.
    void OnRead();

    bool GuideNext(LocalUser& user, int guideType, NetMessageBase& response);

    void SetDefaultData(LocalUser& user) override;
    const char* Name() const override { return "CompGuide"; }

protected:
    void FillClient(UserExtraInfo& extra) const override;
};
