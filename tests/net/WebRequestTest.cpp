/*
 * Checks WebRequest against real HTTP exchanges and UrlPolicy against a table of addresses. Each
 * WebRequest test starts its own LoopbackServer, whose handler picks the reply, often by path,
 * then starts requests and looks at their result, code, text or files. Wait comes before the
 * checks, except where a request must be done without it: after a refusal or after AbortAll. Tests
 * that write files work in a temporary folder of their own and remove it at the end.
 */
#include "engine/net/UrlPolicy.h"
#include "engine/net/WebRequest.h"
#include "net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// A file that can't be opened reads as an empty string, so comparing with the expected content
// also fails when the file is missing.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path TempDir(const std::string& name) {
    // The process id keeps test runs at the same time apart, and the name keeps the tests of one
    // run apart. What an earlier run left under the same name is removed first.
    fs::path dir = fs::temp_directory_path() / ("mega_net_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

TEST(WebRequest, PostsEscapedFieldsInOrderWithHeaders) {
    // Declared before the server so that it outlives the server's threads, which write to it.
    // Reading it after Wait is in order because the handler fills it before the reply goes out.
    HttpRequest seen;
    LoopbackServer server([&](const HttpRequest& r) {
        seen = r;
        return HttpReply{200, "pong"};
    });
    auto r = WebRequest::PostForm(server.Url() + "/DbCore/Login", {{"param", "A&B=C d"}, {"api", "new"}},
                                  {{"Charset", "UTF-8"}, {"Content-Type", "application/x-www-form-urlencoded"}});
    r->Wait();
    EXPECT_EQ(r->result(), WebResult::Success);
    EXPECT_EQ(r->text(), "pong");
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/DbCore/Login");
    // The separators inside the value are escaped, '&' as %26 and '=' as %3D, and the space
    // becomes %20 rather than '+'.
    EXPECT_EQ(seen.body, "param=A%26B%3DC%20d&api=new");
    EXPECT_EQ(seen.headers["charset"], "UTF-8");
    EXPECT_EQ(seen.headers["content-type"], "application/x-www-form-urlencoded");
    const auto fields = ParseForm(seen.body);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].second, "A&B=C d");
}

TEST(WebRequest, FailuresAreToldApart) {
    LoopbackServer server([](const HttpRequest& r) {
        if (r.path == "/500") return HttpReply{500, "boom"};
        if (r.path == "/redirect") return HttpReply{302, ""};
        if (r.path == "/garbage") return HttpReply{200, "\x01\x02 not http at all\r\n\r\n", "", 0, true};
        if (r.path == "/slow") return HttpReply{200, "late", "text/plain", 3000};
        if (r.path == "/big") return HttpReply{200, std::string(4096, 'x')};
        return HttpReply{404, ""};
    });
    // The code is 0 when no valid response came. For "/big" it is 200 although the request fails,
    // since the status arrives ahead of the body that breaks the limit; so the code alone doesn't
    // show success.
    struct Case {
        std::string path;
        WebResult result;
        long code;
    } cases[] = {
        {"/500", WebResult::HttpError, 500},      {"/redirect", WebResult::HttpError, 302},  // never followed
        {"/garbage", WebResult::NetworkError, 0}, {"/slow", WebResult::NetworkError, 0},     // total time-out
        {"/big", WebResult::NetworkError, 200},                                              // over the body cap
    };
    // The body of "/big" has 4096 characters against 1024 here, and "/slow" answers after 3000 ms,
    // later than these limits allow.
    WebLimits limits{2000, 300, 1024};
    for (const auto& c : cases) {
        auto r = WebRequest::Get(server.Url() + c.path, limits);
        r->Wait();
        EXPECT_EQ(r->result(), c.result) << c.path;
        EXPECT_EQ(r->responseCode(), c.code) << c.path;
        EXPECT_FALSE(r->error().empty()) << c.path;
    }
}

TEST(WebRequest, RefusesAddressesOutsidePolicyWithoutSending) {
    LoopbackServer server([](const HttpRequest&) { return HttpReply{200, "x"}; });
    for (const std::string url :
         {"http://example.com/x", "ftp://127.0.0.1/x", "file:///etc/passwd", "https://user@host/x", "not a url"}) {
        auto r = WebRequest::Get(url);
        // Checked without Wait: the refusal must be settled by the time Get returns.
        EXPECT_TRUE(r->IsDone()) << url;
        EXPECT_EQ(r->result(), WebResult::NetworkError) << url;
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(WebRequest, FileDownloadReplacesTargetOnlyWhenComplete) {
    LoopbackServer server([](const HttpRequest& r) {
        if (r.path == "/good") return HttpReply{200, "new content"};
        if (r.path == "/slow") return HttpReply{200, "late", "text/plain", 3000};
        return HttpReply{500, "error page"};
    });
    const fs::path dir = TempDir("file");
    const fs::path target = dir / "list.json";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before a download starts.
    std::ofstream(target) << "old content";

    // "/bad" gets a complete reply with status 500 and "/slow" gets none in time. Neither the
    // error page nor a partial file may take the place of the target.
    for (const std::string path : {"/bad", "/slow"}) {
        auto r = WebRequest::GetToFile(server.Url() + path, target, {2000, 300, 1 << 20});
        r->Wait();
        EXPECT_FALSE(r->succeeded()) << path;
        EXPECT_EQ(ReadFile(target), "old content") << path;
        EXPECT_FALSE(fs::exists(dir / "list.json.part")) << path;
    }

    auto good = WebRequest::GetToFile(server.Url() + "/good", target);
    good->Wait();
    EXPECT_TRUE(good->succeeded()) << good->error();
    EXPECT_EQ(ReadFile(target), "new content");
    EXPECT_FALSE(fs::exists(dir / "list.json.part"));
    fs::remove_all(dir);
}

// Once AbortAll returns, no transfer is left to write into a folder that is about to go.
TEST(WebRequest, AbortAllLeavesNothingUnderWay) {
    LoopbackServer server([](const HttpRequest&) { return HttpReply{200, "late", "text/plain", 3000}; });
    const fs::path dir = TempDir("abort");
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back(WebRequest::GetToFile(server.Url() + "/slow", dir / (std::to_string(i) + ".json")));
    // Called without waiting for the requests, while the server holds back its replies for 3
    // seconds. Afterwards the folder must be empty, so partial files have to be gone as well.
    WebRequest::AbortAll();
    for (auto& r : requests) {
        ASSERT_TRUE(r->IsDone());
        EXPECT_EQ(r->error(), "aborted");
    }
    EXPECT_TRUE(fs::is_empty(dir));
    fs::remove_all(dir);
}

TEST(WebRequest, ManyRequestsAtOnceAllFinish) {
    LoopbackServer server([](const HttpRequest& r) { return HttpReply{200, r.path}; });
    std::vector<std::shared_ptr<WebRequest>> requests;
    // The requests are all started before the first Wait, and each reply repeats its own path, so
    // a mix-up between transfers would show in the text.
    for (int i = 0; i < 20; ++i) requests.push_back(WebRequest::Get(server.Url() + "/" + std::to_string(i)));
    for (int i = 0; i < 20; ++i) {
        requests[i]->Wait();
        EXPECT_EQ(requests[i]->text(), "/" + std::to_string(i));
    }
}

TEST(UrlPolicy, FetchAndOpenRules) {
    struct Case {
        const char* url;
        bool fetchable;
        bool openable;
    } cases[] = {
        {"https://example.com/a?b", true, true},
        {"HTTPS://Example.com:8443", true, true},
        {"http://127.0.0.1:8080/x", true, true},
        {"http://127.9.9.9/x", true, true},
        {"http://localhost/x", true, true},
        {"http://[::1]:90/x", true, true},
        {"http://example.com/x", false, true},
        {"http://127.0.0.1.evil.com/x", false, true},
        {"https://user:pw@example.com/", false, false},
        {"https://exa mple.com/", false, false},
        {"javascript://alert(1)", false, false},
        {"file:///etc/passwd", false, false},
        {"https://", false, false},
        {"https://host:99999/", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlPolicy::IsFetchable(c.url), c.fetchable) << c.url;
        EXPECT_EQ(UrlPolicy::IsOpenable(c.url), c.openable) << c.url;
    }
}
