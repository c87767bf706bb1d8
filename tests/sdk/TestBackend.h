/*
 * Passes each request to Answer, which records it, then tries an override, the GET files and
 * finally the form check with the endpoint answers. A test sets the replies first, lets the client
 * run, and then reads Calls for what was sent and Errors for breaches of the contract. Requests
 * can arrive while the test reads or changes this state, so both sides take the same mutex, and
 * the readers return copies. The private helpers take no lock because Answer already holds it.
 */
#pragma once
// The makers' backend as the tests need it, on 127.0.0.1: it deciphers "param", refuses a
// parameter order other than the client's contract, and answers login, heartbeat, link jump,
// advert record, the link list and its pictures. Any path can be made to fail instead.
#include "../net/LoopbackServer.h"  // relative: benchmarks have no tests/ include path
#include "sdk/Des.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// One recorded request. Fields and parameters are lists of pairs and not maps, because their order
// is part of what is checked and duplicates must stay visible.
struct BackendCall {
    std::string path;
    std::vector<std::pair<std::string, std::string>> form;    // the posted fields, in order
    std::string plain;                                        // "param" deciphered ("" when absent)
    std::vector<std::pair<std::string, std::string>> params;  // plain split at '&' and the first '='
    // Gives the first match. A missing key and an empty value both give "", so use Keys to tell
    // them apart.
    std::string Param(const std::string& key) const {
        for (const auto& [k, v] : params)
            if (k == key) return v;
        return {};
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& p : params) keys.push_back(p.first);
        return keys;
    }
};

class TestBackend {
public:
    // Only the eight signature bytes are real PNG. That is enough for a check of the file's start,
    // but the picture cannot be decoded.
    inline static const std::string PNG = std::string("\x89PNG\r\n\x1a\n", 8) + "picture";

    TestBackend() : _server([this](const HttpRequest& r) { return Answer(r); }) {}

    std::string Url() const { return _server.Url(); }

    // Replaces the answer of one path.
    void Override(const std::string& path, HttpReply reply) {
        std::lock_guard lock(_mutex);
        _overrides[path] = std::move(reply);
    }
    // An override answers every later request for its path, GET or POST, until it is removed here.
    void ClearOverride(const std::string& path) {
        std::lock_guard lock(_mutex);
        _overrides.erase(path);
    }
    // The body is sent exactly as given, so a test can also pass broken JSON.
    void SetLoginAnswer(std::string body) {
        std::lock_guard lock(_mutex);
        _login = std::move(body);
    }
    // Changes only the heartbeat's answer; the login answer carries an accId of its own. The text
    // is put into the JSON unescaped, so it must not contain quotes or backslashes.
    void SetAccessId(std::string accId) {
        std::lock_guard lock(_mutex);
        _accId = std::move(accId);
    }
    // Serves GET requests only, and comes before the built-in link list and pictures, so it can
    // replace them.
    void SetFile(const std::string& path, std::string body) {
        std::lock_guard lock(_mutex);
        _files[path] = std::move(body);
    }

    // An empty path selects the calls of all paths. The result is a copy, so it can be read while
    // more requests arrive.
    std::vector<BackendCall> Calls(const std::string& path = "") const {
        std::lock_guard lock(_mutex);
        std::vector<BackendCall> out;
        for (const auto& c : _calls)
            if (path.empty() || c.path == path) out.push_back(c);
        return out;
    }
    std::vector<std::string> Errors() const {
        std::lock_guard lock(_mutex);
        return _errors;
    }

    // userData is JSON inside a JSON string and has to be parsed a second time. Its adPlatform is
    // 2 while the outer one is "1", which lets a test see which of them took effect. The linkFile
    // value v1 leads to /Link/linkInfo_v1.json in Get.
    static std::string DefaultLogin() {
        return R"({"errCode":0,"errMsg":"","accId":"acc-1","adPlatform":"1","accPlane":"60,120,300",)"
               R"("userData":"{\"openLink\":true,\"playVideo\":false,\"adPlatform\":2}",)"
               R"("linkFile":"v1","linkWeight":{"A":1,"B":1}})";
    }
    // imgCount is a number for A and a text for B, so a reader has to accept both forms.
    static std::string DefaultLinks() {
        return R"({"A":{"appId":"app-a","url":"https://store.example/a","pkgName":"com.maker.a","imgCount":1},)"
               R"("B":{"appId":"app-b","url":"https://store.example/b","pkgName":"com.maker.b","imgCount":"0"}})";
    }

private:
    HttpReply Answer(const HttpRequest& r) {
        std::lock_guard lock(_mutex);
        BackendCall call;
        call.path = r.path;
        if (r.method == "POST") {
            call.form = ParseForm(r.body);
            // A text that cannot be deciphered becomes a marker without '='. It then splits into a
            // single unknown key, so CheckForm refuses the request and the marker appears in the
            // error.
            for (const auto& [k, v] : call.form)
                if (k == "param") call.plain = Des::Decrypt(v, Des::DEFAULT_DES_KEY).value_or("<undecipherable>");
            call.params = SplitPlain(call.plain);
        }
        // Recorded before any reply is chosen, so refused and overridden requests are in Calls
        // too.
        _calls.push_back(call);
        // Overrides come before the form check, so a request to such a path is not checked and
        // adds no error.
        if (auto it = _overrides.find(r.path); it != _overrides.end()) return it->second;
        if (r.method == "GET") return Get(r.path);
        // A POST to an unknown path fails here as well and gets 400, not 404.
        if (!CheckForm(call)) return {400, R"({"errCode":1})"};
        if (r.path == "/DbCore/Hello") return {200, "hello"};
        if (r.path == "/DbCore/Login") return {200, _login};
        if (r.path == "/DbCore/Access") return {200, R"({"errCode":0,"accId":")" + _accId + "\"}"};
        if (r.path == "/DbCore/LinkJump" || r.path == "/DbCore/AdRecord") return {200, R"({"errCode":0})"};
        return {404, ""};
    }

    HttpReply Get(const std::string& path) {
        if (auto it = _files.find(path); it != _files.end()) return {200, it->second};
        if (path == "/Link/linkInfo_v1.json") return {200, DefaultLinks()};
        if (path.rfind("/Link/", 0) == 0 && path.size() > 4 && path.substr(path.size() - 4) == ".png")
            return {200, PNG, "image/png"};
        return {404, ""};
    }

    // Values are not unescaped: "a=1&b=x&y=z" becomes a=1, b=x and y=z, even if "x&y=z" was meant
    // as one value.
    static std::vector<std::pair<std::string, std::string>> SplitPlain(const std::string& plain) {
        std::vector<std::pair<std::string, std::string>> out;
        if (plain.empty()) return out;
        size_t pos = 0;
        // The <= makes a final '&' give one more, empty pair: "a=1&" yields two entries, so the
        // key check notices the stray separator.
        while (pos <= plain.size()) {
            size_t end = plain.find('&', pos);
            if (end == std::string::npos) end = plain.size();
            const std::string pair = plain.substr(pos, end - pos);
            const auto eq = pair.find('=');
            // Only the first '=' separates, so "to=a=b" keeps "a=b" as its value. Without any '='
            // the whole piece is the key.
            out.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
            pos = end + 1;
        }
        return out;
    }

    // The contract: "param" (when there are parameters) then "api" = "new", and each endpoint's
    // parameters in this order.
    bool CheckForm(const BackendCall& call) {
        static const std::map<std::string, std::vector<std::string>> order{
            {"/DbCore/Hello", {}},
            {"/DbCore/Login", {"appId", "deviceId", "country", "mod"}},
            {"/DbCore/LinkJump", {"appId", "deviceId", "pos", "to"}},
            {"/DbCore/Access",
             {"appId", "deviceId", "time", "accId", "bannerReq", "bannerShow", "bannerClk", "videoReq", "videoOpen",
              "videoSucc"}},
            {"/DbCore/AdRecord", {"appId", "pos", "result"}},
        };
        const auto it = order.find(call.path);
        if (it == order.end()) return Fail(call.path + ": unknown endpoint");
        // Hello has no parameters and must be sent with the api field alone; the other endpoints
        // need exactly two fields.
        const bool hasParam = !it->second.empty();
        const size_t fields = hasParam ? 2 : 1;
        if (call.form.size() != fields || call.form.back() != std::make_pair(std::string("api"), std::string("new")) ||
            (hasParam && call.form.front().first != "param"))
            return Fail(call.path + ": form fields are not [param,] api=new");
        // The whole key list is compared, so a missing, extra or swapped parameter fails. Values
        // are not checked.
        if (call.Keys() != it->second) return Fail(call.path + ": parameters out of order: " + call.plain);
        return true;
    }

    // Returns false so that a check can record its reason and refuse in one statement.
    bool Fail(std::string why) {
        _errors.push_back(std::move(why));
        return false;
    }

    // Mutable, because the const readers Calls and Errors must lock it too.
    mutable std::mutex _mutex;
    std::vector<BackendCall> _calls;
    std::vector<std::string> _errors;
    std::map<std::string, HttpReply> _overrides;
    std::map<std::string, std::string> _files;
    std::string _login = DefaultLogin();
    std::string _accId = "acc-1";
    LoopbackServer _server;  // last: stops before the state its handler uses
};
