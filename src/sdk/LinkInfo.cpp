/*
 * Fixes a link's picture addresses at construction, from the backend host of that moment.
 */
#include "sdk/LinkInfo.h"

#include "sdk/BackendConfig.h"

LinkInfo::LinkInfo(std::string id) : linkId(std::move(id)) {
    imgUrl = BackendConfig::Host() + "/Link/";
    mainImg = imgUrl + linkId + "/0.png";
}
