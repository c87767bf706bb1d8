#pragma once
// One promotion link: a card advertising another of the makers' apps.
#include <string>

class LinkInfo {
public:
    explicit LinkInfo(std::string linkId);

    bool LoadOK = false;  // every picture is present
    std::string linkId;
    std::string appId;  // the promoted app's id at the backend
    std::string url;    // opened when the app is not installed
    std::string pkgName;
    std::string imgUrl;   // backend host + "/Link/"
    int imgCount = 0;     // rotating pictures 1..imgCount besides the main picture 0
    std::string mainImg;  // imgUrl + linkId + "/0.png"

    static constexpr int MAX_IMG_COUNT = 16;
};
