#pragma once
// The progress of the tutorial guides and of the like prompts.
#include "server/IUserComp.h"
#include "server/NetMessageBase.h"

class CompGuide : public IUserComp {
public:
    bool guideOver = false;
    int guideIndex = 0;
    int showLikeTime = 0;     // like prompts shown
    int showLikePlayNum = 0;  // runs counted toward the next like prompt
    bool guideOffline = false;
    bool guideEgg = false;

    bool GuideNext(LocalUser& user, int guideType, NetMessageBase& response);

    void SetDefaultData(LocalUser& user) override;
    OJson Write() const override;
    const char* Name() const override { return "CompGuide"; }

protected:
    void ReadStored(const OJson& j) override;
    void FillClient(UserExtraInfo& extra) const override;
};
