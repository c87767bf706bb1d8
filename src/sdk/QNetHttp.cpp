/*
 * Turns each backend call into ordered parameters, a form post run as a coroutine, and one handler
 * that receives the body. An empty body is the failure signal, whether the backend is off or the
 * transfer failed. A good login answer is stored and applied through Policy; after a failed one
 * the stored answer is applied instead. The link list takes its own path, straight to a file, and
 * ends in an event rather than a body handler.
 */
#include "sdk/QNetHttp.h"

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/QStorage.h"
#include "engine/Paths.h"
#include "sdk/ADMgr.h"
#include "sdk/BackendConfig.h"
#include "sdk/Des.h"
#include "sdk/DeviceMgr.h"
#include "sdk/LoginResponse.h"
#include "sdk/Policy.h"
#include "sdk/RecordEvent.h"
#include "sdk/SDK.h"
#include "sdk/SDKEvent.h"
#include "sdk/SafeName.h"
#include "sdk/SdkMgr.h"
#include "table/GameCfg.h"

namespace {
// An empty host must give an empty address, not a bare path: Send and DownloadFile test for empty
// to tell that there is nowhere to go.
std::string Endpoint(const char* path) {
    const std::string host = BackendConfig::Host();
    return host.empty() ? std::string() : host + path;
}

}  // namespace

std::string QNetHttp::SERVER_URL() { return Endpoint("/DbCore/"); }
std::string QNetHttp::HELLO_URL() { return Endpoint("/DbCore/Hello"); }
std::string QNetHttp::LOGIN_URL() { return Endpoint("/DbCore/Login"); }
std::string QNetHttp::LINK_JUMP_URL() { return Endpoint("/DbCore/LinkJump"); }
std::string QNetHttp::ACCESS_URL() { return Endpoint("/DbCore/Access"); }
std::string QNetHttp::AD_RECORD_URL() { return Endpoint("/DbCore/AdRecord"); }
std::string QNetHttp::LINK_DOWN_URL() { return Endpoint("/Link/"); }

// Each request method calls this before it reads its handler member; until then the members are
// empty functions and an answer would be dropped. The flag makes repeated calls free of effect.
void QNetHttp::Init() {
    if (_init) return;
    _init = true;
    _loginRep = [this](const std::string& body) { OnLogin(body); };
    _clickRep = [this](const std::string& body) { OnClick(body); };
    _accessRep = [this](const std::string& body) { OnAccess(body); };
    _helloRep = [this](const std::string& body) { OnHello(body); };
    _vedioRep = nullptr;  // advert records need no answer
}

std::string QNetHttp::DeviceId() { return DeviceMgr::GetDeviceInfo(DeviceMgr::PhoneTag::UID); }

std::string QNetHttp::EncodeDic(const Params& dic) {
    std::string text;
    for (const auto& [key, value] : dic) {
        if (!text.empty()) text += '&';
        text += key;
        text += '=';
        text += value;
    }
    return Des::Encrypt(text);
}

void QNetHttp::Hello() {
    Init();
    Send(HELLO_URL(), std::nullopt, _helloRep);
}

void QNetHttp::Login(const std::string& gameId) {
    Init();
    // With LOGIN_SDK off, a usable stored answer replaces the request, and no login result event
    // is logged. Without one, as on a first run, the backend is asked all the same.
    if (!GameCfg::LOGIN_SDK && LoadLocalPolicy()) return;
    Params dic{{"appId", gameId},
               {"deviceId", DeviceId()},
               {"country", DeviceMgr::GetDeviceInfo(DeviceMgr::PhoneTag::COUNTRY)},
               {"mod", DeviceMgr::GetDeviceInfo(DeviceMgr::PhoneTag::MODEL)}};
    Send(LOGIN_URL(), std::move(dic), _loginRep);
}

// gameId is the link's target and travels as "to"; "appId" is this game. "pos" joins this game and
// the place of the click: "g1" and "main" give "g1_main".
void QNetHttp::ClickLink(const std::string& gameId, const std::string& from) {
    Init();
    const std::string appId = SDK::I().GameId;
    Params dic{{"appId", appId}, {"deviceId", DeviceId()}, {"pos", appId + "_" + from}, {"to", gameId}};
    Send(LINK_JUMP_URL(), std::move(dic), _clickRep);
}

// The advert figures are ADMgr's counters as they stand; nothing here resets them. The answer may
// carry a new access id, which makes Policy restart the heartbeat that led here.
void QNetHttp::SendHeart(long long time) {
    Init();
    const ADMgr& ad = ADMgr::I();
    Params dic{{"appId", SDK::I().GameId},
               {"deviceId", DeviceId()},
               {"time", std::to_string(time)},
               {"accId", Policy::I().m_accessId},
               {"bannerReq", std::to_string(ad.BannerReqTime)},
               {"bannerShow", std::to_string(ad.BannerShowTime)},
               {"bannerClk", std::to_string(ad.BannerOpenTime)},
               {"videoReq", std::to_string(ad.VideoReqTime)},
               {"videoOpen", std::to_string(ad.VideoOpenTime)},
               {"videoSucc", std::to_string(ad.VideoSuccessTime)}};
    Send(ACCESS_URL(), std::move(dic), _accessRep);
}

void QNetHttp::SendVedioEvent(const std::string& pos, const std::string& value) {
    Init();
    if (openLog) QLog::Log("视频事件：pos = " + pos + ",result = " + value);
    Params dic{{"appId", SDK::I().GameId}, {"pos", pos}, {"result", value}};
    Send(AD_RECORD_URL(), std::move(dic), _vedioRep);
}

void QNetHttp::Send(std::string url, std::optional<Params> dic, Response response) {
    // Without a configured backend (host, game id and key) nothing leaves the machine; the
    // handler hears a failure.
    if (url.empty() || !BackendConfig::IsEnabled()) {
        // Runs inside the caller's own call, not a frame later: with the backend off, Login has
        // logged its failure and tried the stored answer by the time it returns.
        if (response) response("");
        return;
    }
    Routines::Start(SendRequest(std::move(url), std::move(dic), std::move(response)), this);
}

// The parameters are taken by value because the coroutine outlives the call to Send; references
// would dangle after the first wait.
Routine QNetHttp::SendRequest(std::string url, std::optional<Params> dic, Response response) {
    WebRequest::Fields form;
    // Hello passes no parameters, so its form holds only the "api" field.
    if (dic) form.emplace_back(PARAM, EncodeDic(*dic));
    form.emplace_back(API, NEW_API);
    auto request = WebRequest::PostForm(
        url, form, {{"Charset", "UTF-8"}, {"Content-Type", "application/x-www-form-urlencoded"}}, limits);
    WaitUntil answered{request->Done()};  // named: g++ 12 mishandles non-trivial temporaries in co_await
    co_await answered;
    if (!request->succeeded()) {
        QLog::LogError(request->error());
        if (response) response("");
        co_return;
    }
    // Advert records have no handler, hence the test. A transfer that succeeds with an empty body
    // looks like a failure to the handlers.
    if (response) response(request->text());
    if (openLog) QLog::Log("请求返回！！！" + MaskedBody(request->text()));
}

void QNetHttp::OnHello(const std::string& body) {
    SdkMgr::I().LogEvent(body.empty() ? RecordEvent::HelloFailed : RecordEvent::HelloSucc);
}

// Only an answer that parses and has errCode 0 is stored, so a bad one cannot overwrite the last
// good one. Any other outcome, an empty body included, falls back to that stored answer.
void QNetHttp::OnLogin(const std::string& body) {
    if (!body.empty()) {
        const auto msg = LoginResponse::Parse(body);
        // The body carries the access id: only its shape is logged.
        QLog::Log("sdk 登录 返回结果！errCode = {0}, {1} bytes", msg ? std::to_string(msg->errCode) : "?", body.size());
        if (msg && msg->errCode == 0) {
            SaveLocalPolicy(body);
            Policy::I().setNetData(*msg);
            SdkMgr::I().LogEvent(RecordEvent::LoginSucc);
            return;
        }
    }
    SdkMgr::I().LogEvent(RecordEvent::LoginFailed);
    LoadLocalPolicy();
}

void QNetHttp::OnClick(const std::string&) {
    QLog::Log("sdk 跳转 返回！");
    SdkMgr::I().LogEvent(RecordEvent::ClickGameSuc);
}

void QNetHttp::OnAccess(const std::string& body) {
    const auto msg = BaseResponse::Parse(body);
    // Any other answer leaves the access id, and with it the running heartbeat, untouched.
    if (msg && msg->errCode == 0) {
        Policy::I().setAccessId(msg->accId);
        SdkMgr::I().LogEvent(RecordEvent::OnlineSucc);
    } else {
        SdkMgr::I().LogEvent(RecordEvent::OnlineFailed);
    }
}

// Stored text goes through the same parser and setNetData as a fresh answer, so it also sets the
// access id, heartbeat and link list. False means that nothing was applied: none stored,
// unreadable, or errCode not 0.
bool QNetHttp::LoadLocalPolicy() {
    const std::string stored = QStorage::I().getString(LOCAL_KEY);
    if (stored.empty()) return false;
    const auto msg = LoginResponse::Parse(stored);
    if (!msg || msg->errCode != 0) return false;
    Policy::I().setNetData(*msg);
    return true;
}

void QNetHttp::SaveLocalPolicy(const std::string& msg) { QStorage::I().setString(LOCAL_KEY, msg); }

std::filesystem::path QNetHttp::GetLinkFilePath() { return Paths::DataDir() / LINK_FILE_NAME; }

void QNetHttp::DownloadFile(const std::string& name, std::function<void()> onSaved) {
    // Checked here as well as in Policy, because the method is public and the name becomes part of
    // the address.
    if (!IsSafeBackendName(name)) {
        QLog::LogError("link list name refused: it must be 1-64 of A-Z a-z 0-9 _ . -");
        return;
    }
    if (LINK_DOWN_URL().empty()) return;
    Routines::Start(Download(name, std::move(onSaved)), this);
}

Routine QNetHttp::Download(std::string name, std::function<void()> onSaved) {
    const auto path = GetLinkFilePath();
    std::error_code ec;
    // The error_code overload does not throw on a filesystem error, and an existing folder is no
    // error.
    std::filesystem::create_directories(path.parent_path(), ec);
    // The name appears only in the address: "v12" asks for "linkInfo_v12.json", yet the result
    // lands in LINK_FILE_NAME. The timeouts are those of API requests, the size limit that of
    // files.
    auto request =
        WebRequest::GetToFile(LINK_DOWN_URL() + "linkInfo_" + name + ".json", path,
                              {limits.connectTimeoutMs, limits.totalTimeoutMs, WebLimits::File().maxBodyBytes});
    WaitUntil answered{request->Done()};  // named: g++ 12 mishandles non-trivial temporaries in co_await
    co_await answered;
    if (!request->succeeded()) {
        QLog::LogError(request->error());
        // Leaves without onSaved or the event, so the new name is not recorded and a later login
        // asks for the list again.
        co_return;
    }
    QLog::Log("json下载完成路径：" + path.string());
    // Has to precede the event: handling LinkJsonLoaded can end in Policy::DropLinkList, which
    // deletes the recorded name, and saving it afterwards would put it back.
    if (onSaved) onSaved();
    QEventMgr::I().dispatchEvent(SDKEvent::LinkJsonLoaded);
}
