#pragma once
// The client of the makers' backend: form posts to five endpoints, each answer handed to a fixed
// handler, the last good login answer kept in the settings store, and the promotion-link list
// downloaded into the data folder. Parameters travel DES-enciphered in the field "param".
#include "core/QMonoSingleton.h"
#include "engine/Routine.h"
#include "engine/net/WebRequest.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct LoginResponse;

class QNetHttp : public QMonoSingleton<QNetHttp> {
public:
    // Insertion-ordered parameters: the backend reads them in this order.
    using Params = std::vector<std::pair<std::string, std::string>>;
    using Response = std::function<void(const std::string& body)>;

    // Addresses: the backend host setting followed by the fixed paths.
    static std::string SERVER_URL();
    static std::string HELLO_URL();
    static std::string LOGIN_URL();
    static std::string LINK_JUMP_URL();
    static std::string ACCESS_URL();
    static std::string AD_RECORD_URL();
    static std::string LINK_DOWN_URL();
    static constexpr const char* LINK_FILE_NAME = "linkInfo.json";
    static constexpr const char* PARAM = "param";
    static constexpr const char* API = "api";
    static constexpr const char* NEW_API = "new";
    static constexpr const char* OLD_API = "old";
    static constexpr const char* LOCAL_KEY = "POLICY_KEY";

    void Hello();
    void Login(const std::string& gameId);
    void ClickLink(const std::string& gameId, const std::string& from);
    void SendHeart(long long time);
    void SendVedioEvent(const std::string& pos, const std::string& value);

    bool LoadLocalPolicy();
    void SaveLocalPolicy(const std::string& msg);
    static std::filesystem::path GetLinkFilePath();
    // Fetches the link list `name`; onSaved runs once the complete file is in place, before
    // "LinkJsonLoaded" is dispatched.
    void DownloadFile(const std::string& name, std::function<void()> onSaved = nullptr);

    // "k=v&k=v" in order, without escaping, then enciphered.
    static std::string EncodeDic(const Params& dic);

    // Developer switch: log every answer body (with the access id masked).
    bool openLog = false;
    // Transfer limits of API requests; tests shorten them.
    WebLimits limits = WebLimits::Api();

private:
    void Init();
    void OnLogin(const std::string& body);
    void OnClick(const std::string& body);
    void OnAccess(const std::string& body);
    void OnHello(const std::string& body);
    void Send(std::string url, std::optional<Params> dic, Response response);
    Routine SendRequest(std::string url, std::optional<Params> dic, Response response);
    Routine Download(std::string name, std::function<void()> onSaved);
    static std::string DeviceId();

    Response _loginRep, _clickRep, _accessRep, _vedioRep, _helloRep;
    bool _init = false;
};
