#pragma once
// Web requests over libcurl. Transfers run on one worker thread; the answer becomes visible to
// the main thread when it asks (IsDone), so game code never sees a half-written result. A
// routine waits for one with  co_await WaitUntil{request->Done()}.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Transfer limits. API answers are small; files get a larger cap.
struct WebLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    size_t maxBodyBytes = size_t(1) << 20;

    static WebLimits Api() { return {}; }
    static WebLimits File() { return {10'000, 30'000, size_t(10) << 20}; }
};

enum class WebResult {
    InProgress,
    Success,       // the server answered with a 2xx status
    HttpError,     // the server answered with another status
    NetworkError,  // no answer: refused address, connection, TLS, time-out, body cap, file write
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // POST application/x-www-form-urlencoded; fields are escaped and sent in the given order.
    static std::shared_ptr<WebRequest> PostForm(const std::string& url, const Fields& fields,
                                                const Fields& headers = {}, WebLimits limits = WebLimits::Api());
    // GET with the body kept in memory.
    static std::shared_ptr<WebRequest> Get(const std::string& url, WebLimits limits = WebLimits::File());
    // GET with the body streamed to target + ".part", renamed over target only after a complete
    // 2xx answer; on any failure the partial file is removed and an existing target is untouched.
    static std::shared_ptr<WebRequest> GetToFile(const std::string& url, const std::filesystem::path& target,
                                                 WebLimits limits = WebLimits::File());

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Main thread: true once the answer is in; picks it up from the worker on first sight.
    bool IsDone();
    // A predicate for WaitUntil in routines.
    std::function<bool()> Done();
    // Stops the transfer; the request then finishes as a network error.
    void Abort();

    const std::string& url() const { return _url; }
    WebResult result() const { return _result; }
    bool succeeded() const { return _result == WebResult::Success; }
    long responseCode() const { return _responseCode; }
    const std::string& text() const { return _body; }    // empty for GetToFile
    const std::string& error() const { return _error; }  // empty on success
    // Bytes received so far and the fraction 0..1 when the size is known (0 otherwise).
    size_t bytesReceived() const { return _received.load(); }
    float progress() const;

    // Blocks until done; for tools and tests without a frame loop.
    void Wait();
    // Stops every request under way and blocks until the worker has let go of them all (their
    // files closed and renamed or removed), so a folder they write into can be removed safely.
    static void AbortAll();

private:
    friend class WebWorker;
    WebRequest() = default;
    static std::shared_ptr<WebRequest> Start(std::shared_ptr<WebRequest> request);

    std::string _url;
    std::string _postBody;
    bool _isPost = false;
    Fields _headers;
    WebLimits _limits;
    std::filesystem::path _target;

    // Written by the worker, guarded by _mutex until picked up.
    std::mutex _mutex;
    bool _finished = false;
    WebResult _workerResult = WebResult::InProgress;
    long _workerCode = 0;
    std::string _workerBody;
    std::string _workerError;
    std::atomic<size_t> _received{0};
    std::atomic<size_t> _expected{0};
    std::atomic<bool> _abort{false};

    // Main-thread view.
    WebResult _result = WebResult::InProgress;
    long _responseCode = 0;
    std::string _body;
    std::string _error;
};
