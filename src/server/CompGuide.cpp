/*
 * Advances the tutorial, the two one-time guides and the like prompt stage, one step per GuideNext
 * call, and reports the new state after each accepted step. CompCity reads showLikeTime and raises
 * showLikePlayNum between prompts.
 */
#include "server/CompGuide.h"

#include "server/LocalUser.h"
#include "table/GameCfg.h"

bool CompGuide::GuideNext(LocalUser& user, int guideType, NetMessageBase& response) {
    switch (static_cast<GuideType>(guideType)) {
        case GuideType::Normal:
            if (guideOver) {
                response.SetActionError(1, "引导已结束", false);
                return false;
            }
            guideIndex += 1;
            // With a GUIDE_MAX of 5, the fifth step ends the guide and a sixth is refused.
            if (guideIndex >= GameCfg::GUIDE_MAX) guideOver = true;
            break;
        case GuideType::Offline:
            // A one-time guide already done is refused without an error text or a report.
            if (guideOffline) return false;
            guideOffline = true;
            break;
        case GuideType::Egg:
            if (guideEgg) return false;
            guideEgg = true;
            break;
        case GuideType::Like:
            showLikeTime += 1;
            // The runs for the next prompt are counted from zero.
            showLikePlayNum = 0;
            break;
        default: return false;
    }
    user.ChangedProperty(PropertyType::Guide, GetClientInfo());
    return true;
}

void CompGuide::SetDefaultData(LocalUser&) {
    guideOver = GameCfg::CLOSE_GUIDE;
    guideIndex = 0;
    showLikeTime = 0;
    showLikePlayNum = 0;
    guideOffline = false;
    guideEgg = false;
}

void CompGuide::FillClient(UserExtraInfo& extra) const {
    extra.guideOver = guideOver;
    extra.guideIndex = guideIndex;
    extra.showLikeTime = showLikeTime;
    extra.showLikePlayNum = showLikePlayNum;
    extra.guideOffline = guideOffline;
    extra.guideEgg = guideEgg;
}

void CompGuide::OnRead() {
    // An index of 0 means the guide was not begun, so it may still start after loading.
    if (guideIndex > 0 || GameCfg::CLOSE_GUIDE) guideOver = true;
}
