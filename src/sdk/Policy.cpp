/*
 * Spreads one login answer over the advert manager, the heartbeat and the promotion links. The
 * link list may follow later: once QNetHttp has downloaded it, LinkJsonLoaded leads back to
 * ParseLinkJson. Links live in two separate lists, the weights from the login answer and the
 * details from the list file, joined only by link id at lookup. Pause and resume events stop and
 * rebuild the heartbeat timer, with index, sendTime and pauseTime carrying its progress across the
 * gap.
 */
#include "sdk/Policy.h"

#include "core/QLog.h"
#include "core/QStorage.h"
#include "core/Util.h"
#include "engine/BoundedJson.h"
#include "engine/Files.h"
#include "sdk/ADMgr.h"
#include "sdk/ADRes.h"
#include "sdk/DeviceMgr.h"
#include "sdk/LoginResponse.h"
#include "sdk/QNetHttp.h"
#include "sdk/QNetUtil.h"
#include "sdk/SDKEvent.h"
#include "sdk/SafeName.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

namespace {
// Accepts a text only when the whole of it is one number that fits long long: "120" gives 120,
// while "60s", " 60", an empty text or an overflowing number give nullopt. from_chars alone would
// read "60s" as 60, hence the check of ptr.
std::optional<long long> ParseDecimal(std::string_view text) {
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// A missing or non-text member reads as empty, so unlike a bad imgCount it does not cost the link
// its entry.
std::string TextMember(const nlohmann::ordered_json& o, const char* name) {
    const auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// "imgCount" comes as a number or as text.
std::optional<int> ImgCount(const nlohmann::ordered_json& o) {
    const auto it = o.find("imgCount");
    if (it == o.end()) return std::nullopt;
    std::optional<long long> n;
    if (it->is_number_integer()) n = it->get<long long>();
    else if (it->is_string()) n = ParseDecimal(it->get<std::string>());
    if (!n) return std::nullopt;
    // Clamped while still long long, so that the narrowing to int cannot wrap: -3 becomes 0, a
    // huge count MAX_IMG_COUNT.
    return int(std::clamp<long long>(*n, 0, LinkInfo::MAX_IMG_COUNT));
}
}  // namespace

void Policy::Init() {
    QEventMgr::I().addEvent(SDKEvent::LinkJsonLoaded, this, QBind(this, &Policy::OnLinkJsonLoaded));
    QEventMgr::I().addEvent(SDKEvent::OnAppPause, this, QBind(this, &Policy::OnAppPause));
    QEventMgr::I().addEvent(SDKEvent::OnAppResume, this, QBind(this, &Policy::OnAppResume));
}

void Policy::Reset() {
    // Comes first, because stopTick writes pauseTime and index, which are cleared below.
    stopTick();
    m_accessId.clear();
    linkInfoMap.clear();
    linkWeightMap.clear();
    m_curLinkId.clear();
    m_sumWeight = -1;
    heartVec.clear();
    sendTime = pauseTime = 0;
    index = 0;
    _openFirstLink = _autoVedio = false;
    MainExtendShow = false;
}

// The order matters. setAccessId may start the heartbeat, which needs heartVec filled; setLinkFile
// may parse a list already on disk and announce it within this call, so weights and switches must
// be set by then. parseExtra follows the first SetAdType, so a readable userData has the last word
// on the advert network.
void Policy::setNetData(const LoginResponse& msg) {
    if (const auto ad = ParseDecimal(msg.adPlatform)) {
        ADMgr::I().SetAdType(AdPlat(*ad));
        QLog::Log("总策略 Ad :" + AdPlatName(ADMgr::I().AdType()));
    } else {
        QLog::LogError("adPlatform is not a decimal number: \"{0}\"", msg.adPlatform);
    }
    parseHeart(msg.accPlane);
    setAccessId(msg.accId);
    parseLinkWeight(msg.linkWeight);
    parseExtra(msg.userData);
    setLinkFile(msg.linkFile);
}

void Policy::parseHeart(const std::string& accPlane) {
    // Rebuilt on every answer; only positive whole seconds, so a bad answer cannot make the
    // heartbeat fire every frame.
    heartVec.clear();
    size_t start = 0;
    while (start <= accPlane.size()) {
        size_t end = accPlane.find(',', start);
        if (end == std::string::npos) end = accPlane.size();
        std::string_view part(accPlane.data() + start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        // The upper bound of one year also keeps the cast to int in range. "60, 120,0,x" leaves
        // {60, 120}: 0 and x are logged and skipped, an empty piece is skipped silently.
        if (const auto v = ParseDecimal(part); v && *v > 0 && *v <= 86'400 * 365) heartVec.push_back(int(*v));
        else if (!part.empty()) QLog::LogWarning("heartbeat interval \"{0}\" ignored", std::string(part));
        start = end + 1;
    }
}

// Heartbeat answers arrive here too, through QNetHttp::OnAccess. A repeated id leaves the running
// timer alone; a new id, or any call while none is held, starts the heartbeat over.
void Policy::setAccessId(const std::string& accId) {
    if (m_accessId.empty() || m_accessId != accId) {
        m_accessId = accId;
        startTick(true);
    }
}

void Policy::parseLinkWeight(const std::vector<std::pair<std::string, int>>& weights) {
    linkWeightMap = weights;
    // A new weight list needs a new sum, or the walk would run on the old one.
    m_sumWeight = -1;
}

void Policy::parseExtra(const std::string& userData) {
    const auto extra = ExtraData::Parse(userData);
    // Unreadable text leaves the switches and the advert network as they were.
    if (!extra) return;
    _autoVedio = extra->playVideo;
    _openFirstLink = extra->openLink;
    QLog::Log("当前游戏广告策略：" + AdPlatName(AdPlat(extra->adPlatform)));
    ADMgr::I().SetAdType(AdPlat(extra->adPlatform));
}

void Policy::setLinkFile(const std::string& name) {
    if (!IsSafeBackendName(name)) {
        QLog::LogWarning("link list name refused; no promotion links");
        return;
    }
    const std::string saved = QStorage::I().getString(LINK_FILE_KEY);
    // The local path is the same for every list, so only the stored name tells which list the file
    // holds; a match saves the download.
    if (!saved.empty() && saved == name && Files::Exists(QNetHttp::GetLinkFilePath())) {
        ParseLinkJson();
        return;
    }
    // The name is recorded only once its complete file is in place.
    QNetHttp::I().DownloadFile(name, [name] { QStorage::I().setString(LINK_FILE_KEY, name); });
}

void Policy::DropLinkList(const std::string& why) {
    QLog::LogError("link list dropped: " + why);
    // File and key go together: with both left in place, setLinkFile would parse the same broken
    // file at each login instead of fetching it anew.
    Files::Delete(QNetHttp::GetLinkFilePath());
    QStorage::I().deleteKey(LINK_FILE_KEY);
    linkInfoMap.clear();
}

void Policy::ParseLinkJson() {
    const auto path = QNetHttp::GetLinkFilePath();
    if (!Files::Exists(path)) return;
    linkInfoMap.clear();
    const auto text = Files::ReadText(path);
    if (!text) return DropLinkList("cannot read the file");
    const auto json = BoundedJson::Parse<nlohmann::ordered_json>(*text);
    if (json.is_discarded() || !json.is_object()) return DropLinkList("not a JSON object");
    for (const auto& [id, entry] : json.items()) {
        const auto count = entry.is_object() ? ImgCount(entry) : std::nullopt;
        if (!IsSafeBackendName(id) || !count) {
            QLog::LogWarning("promotion link entry dropped: bad id or imgCount");
            continue;
        }
        auto info = std::make_shared<LinkInfo>(id);
        info->appId = TextMember(entry, "appId");
        info->url = TextMember(entry, "url");
        info->pkgName = TextMember(entry, "pkgName");
        info->imgCount = *count;
        linkInfoMap.emplace_back(id, info);
        ADRes::CheckAdRes(info);
    }
    // Also sent for an empty object or when every entry was dropped; a list given up through
    // DropLinkList sends nothing.
    QEventMgr::I().dispatchEvent(SDKEvent::ParseLinkSuccess);
}

std::shared_ptr<LinkInfo> Policy::RandomLinkInfo() {
    if (!_openFirstLink) return nullptr;
    RandomLinkId();
    // Empty when no link has been drawn yet. A drawn id can still lack an entry below, since
    // weights and details come from different answers.
    if (m_curLinkId.empty()) return nullptr;
    for (const auto& [id, info] : linkInfoMap)
        if (id == m_curLinkId) return info;
    return nullptr;
}

// Weighted draw that tries not to repeat the current link. With a:10, b:30, c:60 and r = 35 the
// running total reaches 40 at b, which is taken; if b is already current, the walk goes on to c. A
// current link at the end of the list is drawn again when r falls in its share, as nothing follows
// it.
void Policy::RandomLinkId() {
    if (m_sumWeight < 1) {
        m_sumWeight = 0;
        for (const auto& [id, weight] : linkWeightMap) m_sumWeight += weight;
        if (m_sumWeight < 1) return;
    }
    const int r = Util::RandomInt(1, int(std::min<long long>(m_sumWeight, std::numeric_limits<int>::max())));
    long long total = 0;
    // Without a stop the candidate is the last key walked.
    std::string candidate;
    for (const auto& [id, weight] : linkWeightMap) {
        total += weight;
        candidate = id;
        if (total >= r && (m_curLinkId.empty() || id != m_curLinkId)) break;
    }
    if (!candidate.empty()) m_curLinkId = candidate;
}

std::shared_ptr<LinkInfo> Policy::GetInfoById(const std::string& linkId) {
    if (!_openFirstLink) return nullptr;
    for (const auto& [id, info] : linkInfoMap)
        if (id == linkId) return info;
    return nullptr;
}

// Does nothing for an id outside the loaded list. The click is reported before the other
// application is opened.
void Policy::touchLinkId(const std::string& linkId, const std::string& ui) {
    for (const auto& [id, info] : linkInfoMap) {
        if (id != linkId) continue;
        QNetUtil::ClickLink(info->appId, ui);
        DeviceMgr::OpenApplication(info->pkgName, info->url);
        return;
    }
}

void Policy::startTick(bool reset) {
    // Stopping a live timer first saves its index and the time for the resume branch; if it is
    // already stopped, the values from the pause stay.
    stopTick();
    if (heartVec.empty()) return;
    if (reset) {
        index = 0;
        sendTime = 0;
        pauseTime = 0;
        m_heartTick = std::make_unique<HeartTick>(0, -1, heartVec);
    } else {
        // Past the end of the list the last interval repeats. The delay is what was left at the
        // pause: sent at 1000, interval 60, paused at 1020 leaves 40 seconds.
        const int interval = heartVec[size_t(std::min(index, int(heartVec.size()) - 1))];
        m_heartTick = std::make_unique<HeartTick>(index, sendTime + interval - pauseTime, heartVec);
    }
}

void Policy::stopTick() {
    if (!m_heartTick) return;
    QLog::Log("切到后台，暂停发送时长");
    pauseTime = Util::TimeToSeconds();
    index = m_heartTick->Index;
    m_heartTick->Stop();
    m_heartTick.reset();
}

void Policy::OnLinkJsonLoaded() { ParseLinkJson(); }

void Policy::OnAppPause() { stopTick(); }

void Policy::OnAppResume() {
    QLog::Log("回到游戏，开启心跳");
    startTick(false);
}
