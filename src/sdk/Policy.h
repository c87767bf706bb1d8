#pragma once
// Applies the backend's login answer: the advert network, the access id with its heartbeat, and
// the promotion links the main screen shows.
#include "core/QEventMgr.h"
#include "core/QSingleton.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/HeartTick.h"
#include "sdk/LinkInfo.h"

struct LoginResponse;

class Policy : public QSingleton<Policy> {
    friend class QSingleton<Policy>;

public:
    static constexpr const char* LINK_FILE_KEY = "link_file";

    void setNetData(const LoginResponse& msg);
    void setAccessId(const std::string& accId);
    void ParseLinkJson();
    std::shared_ptr<LinkInfo> RandomLinkInfo();
    std::shared_ptr<LinkInfo> GetInfoById(const std::string& linkId);
    void touchLinkId(const std::string& linkId, const std::string& ui);
    void startTick(bool reset);
    void stopTick();

    bool OpenFirstLink() const { return _openFirstLink; }
    bool AutoVedio() const { return _autoVedio; }
    bool MainExtendShow = false;

    std::string m_accessId;
    std::unique_ptr<HeartTick> m_heartTick;
    // Insertion-ordered: the weighted walk and the file order depend on it.
    std::vector<std::pair<std::string, std::shared_ptr<LinkInfo>>> linkInfoMap;
    std::vector<std::pair<std::string, int>> linkWeightMap;
    std::string m_curLinkId;
    long long m_sumWeight = -1;
    std::vector<int> heartVec;
    long long sendTime = 0;
    long long pauseTime = 0;
    int index = 0;

    // Back to the empty policy of a fresh start (tests, a new account).
    void Reset();

protected:
    void Init() override;

private:
    Policy() = default;
    void parseHeart(const std::string& accPlane);
    void parseLinkWeight(const std::vector<std::pair<std::string, int>>& weights);
    void parseExtra(const std::string& userData);
    void setLinkFile(const std::string& name);
    void RandomLinkId();
    void DropLinkList(const std::string& why);
    void OnLinkJsonLoaded();
    void OnAppPause();
    void OnAppResume();

    bool _openFirstLink = false;
    bool _autoVedio = false;
};
