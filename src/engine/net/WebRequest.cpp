/*
 * Runs HTTP transfers on one background thread and hands each outcome back to the thread that
 * asked. A factory method fills a request and passes it to Start, which refuses disallowed
 * addresses at once and queues the others. The worker turns each queued request into a Transfer,
 * drives them all through one curl multi handle, and ends each by settling its file and publishing
 * the result under the request's mutex. IsDone then moves that result into the fields the
 * accessors read. Progress counters and the abort flag are atomics because both threads use them
 * in mid-transfer.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/UrlPolicy.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <list>
#include <thread>

namespace {
// Belongs to the worker thread alone. The shared pointer keeps the request alive while curl still
// points into it, even if the caller has dropped its own.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    FILE* file = nullptr;
    std::filesystem::path partPath;
    std::string body;
    bool overCap = false;
    bool writeFailed = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

std::string JoinForm(const WebRequest::Fields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Pairs are joined in order, so {a: "1 2"}, {b: "x"} becomes "a=1%202&b=x".
        if (!out.empty()) out += '&';
        out += UrlPolicy::Escape(key);
        out += '=';
        out += UrlPolicy::Escape(value);
    }
    return out;
}
}  // namespace

// Owns the curl multi handle and the thread that drives it. Requests are queued from the main
// thread; the worker wakes through curl_multi_wakeup.
class WebWorker {
public:
    static WebWorker& I() {
        // Built on first use, which also starts the thread.
        static WebWorker worker;
        return worker;
    }

    void Enqueue(std::shared_ptr<WebRequest> request) {
        // Counted before it is queued. Otherwise the worker could finish the request first and the
        // count would dip below the real number, letting AbortAllAndWait return early.
        ++_unfinished;
        {
            std::lock_guard lock(_queueMutex);
            _queue.push_back(std::move(request));
        }
        curl_multi_wakeup(_multi);
    }

    // Main thread: the only one that enqueues, so nothing new starts while it waits.
    void AbortAllAndWait() {
        // Sets just a flag; the worker marks the requests itself, because the list of active
        // transfers is its own. The wait ends when the count reaches zero, which also covers
        // requests still in the queue.
        _aborting = true;
        while (_unfinished > 0) {
            curl_multi_wakeup(_multi);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        _aborting = false;
    }

    // Used by Finish to publish the outcome of a request without the worker touching main-thread fields.
    static void Publish(WebRequest& r, WebResult result, long code, std::string body, std::string error) {
        // The result and _finished change under one lock, so IsDone sees all of the outcome or
        // none of it.
        std::lock_guard lock(r._mutex);
        r._workerResult = result;
        r._workerCode = code;
        r._workerBody = std::move(body);
        r._workerError = std::move(error);
        r._finished = true;
    }

private:
    WebWorker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        // Started last, because Run uses the multi handle at once.
        _thread = std::thread([this] { Run(); });
    }

    ~WebWorker() {
        _stopping = true;
        curl_multi_wakeup(_multi);
        // The thread must have ended before the multi handle it uses is cleaned up.
        _thread.join();
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    void Run() {
        while (!_stopping) {
            // New requests are taken in before the abort flag is applied, so an abort also reaches
            // those queued just before it.
            AddQueued();
            if (_aborting)
                for (auto& t : _active) t.request->_abort = true;
            int running = 0;
            curl_multi_perform(_multi, &running);
            CollectFinished();
            // Sleeps until there is socket activity, a wakeup or 100 ms have passed. A wakeup sent
            // before the poll begins is remembered by curl, so a request queued in between isn't
            // left waiting.
            curl_multi_poll(_multi, nullptr, 0, 100, nullptr);
        }
        // Shutting down: whatever is still under way ends as a network error.
        AddQueued();
        for (auto& t : _active) Finish(t, CURLE_ABORTED_BY_CALLBACK, "shutting down");
        _active.clear();
    }

    void AddQueued() {
        std::vector<std::shared_ptr<WebRequest>> queued;
        {
            std::lock_guard lock(_queueMutex);
            // Swapping the whole queue out keeps the lock short; Begin opens files and sets up
            // curl without blocking Enqueue.
            queued.swap(_queue);
        }
        for (auto& request : queued) Begin(std::move(request));
    }

    void Begin(std::shared_ptr<WebRequest> request) {
        // Emplaced before anything else, because curl is given the address of this very element.
        Transfer& t = _active.emplace_back();
        t.request = std::move(request);
        WebRequest& r = *t.request;
        if (!r._target.empty()) {
            t.partPath = r._target;
            t.partPath += ".part";
            // Opened before any network work, so an unwritable folder fails without contacting the
            // server.
            t.file = std::fopen(t.partPath.c_str(), "wb");
            if (!t.file) {
                FinishAndDrop(t, "cannot write " + t.partPath.string());
                return;
            }
        }
        t.easy = curl_easy_init();
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, r._url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect could lead to an address that IsFetchable never judged, so it isn't followed;
        // a 3xx answer ends as HttpError.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for time-outs, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r._limits.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, r._limits.totalTimeoutMs);
        // Stops early when the server announces too large a size; OnWrite enforces the same cap on
        // the bytes that really arrive.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r._limits.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        // Lets CollectFinished get back from the curl handle to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WebWorker::OnWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // Curl calls the progress function just when this is off, and aborting depends on that
        // function.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &WebWorker::OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
        if (r._isPost) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // Curl does not copy the body, so _postBody must stay unchanged until the transfer
            // ends.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r._postBody.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r._postBody.size()));
        }
        for (const auto& [name, value] : r._headers)
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        curl_multi_add_handle(_multi, e);
    }

    static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        const size_t total = t.request->_received.load() + n;
        // Checked before storing. With a cap of 1048576 and 1048000 bytes received, a chunk of
        // 1000 would make 1049000, so it is dropped whole. Returning 0 for a non-empty chunk makes
        // curl fail the transfer, and the flag tells Finish why.
        if (total > t.request->_limits.maxBodyBytes) {
            t.overCap = true;
            return 0;
        }
        if (t.file) {
            if (std::fwrite(data, 1, n, t.file) != n) {
                t.writeFailed = true;
                return 0;
            }
        } else {
            t.body.append(data, n);
        }
        t.request->_received = total;
        return n;
    }

    static int OnProgress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        auto& t = *static_cast<Transfer*>(user);
        // Curl passes 0 while the size is unknown, and _expected then keeps its earlier value.
        if (total > 0) t.request->_expected = size_t(total);
        // Any non-zero return makes curl stop with CURLE_ABORTED_BY_CALLBACK, which is how Abort
        // and AbortAll take effect.
        return t.request->_abort.load() ? 1 : 0;
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* done = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &done);
            // Copied out now, because the message is no longer valid once Finish removes the
            // handle from the multi handle.
            const CURLcode code = msg->data.result;
            for (auto it = _active.begin(); it != _active.end(); ++it) {
                if (&*it == done) {
                    Finish(*it, code, "");
                    _active.erase(it);
                    break;
                }
            }
        }
    }

    // Order matters: read the status while the handle exists, settle the file, release curl,
    // publish, and count down last. Whoever sees the request done, or the count at zero, can then
    // rely on the file being closed and renamed or removed.
    void Finish(Transfer& t, CURLcode code, const std::string& reason) {
        long status = 0;
        if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        WebResult result = WebResult::Success;
        if (code != CURLE_OK) {
            result = WebResult::NetworkError;
            // The flags come before curl's own code, since a callback that returned 0 shows up
            // there just as a general write error.
            if (t.overCap || code == CURLE_FILESIZE_EXCEEDED)
                error = "answer larger than " + std::to_string(t.request->_limits.maxBodyBytes) + " bytes";
            else if (t.writeFailed) error = "cannot write " + t.partPath.string();
            else if (!reason.empty()) error = reason;
            else if (code == CURLE_ABORTED_BY_CALLBACK) error = "aborted";
            else error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
        } else if (status < 200 || status > 299) {
            result = WebResult::HttpError;
            error = "HTTP/1.1 " + std::to_string(status);
        }
        if (t.file) {
            // Closing flushes buffered data and can fail on a full disk, so the rename depends on
            // it too.
            const bool closed = std::fclose(t.file) == 0;
            t.file = nullptr;
            std::error_code ec;
            if (result == WebResult::Success && closed) std::filesystem::rename(t.partPath, t.request->_target, ec);
            // Reached on a failed transfer, close or rename. A 404 keeps its HttpError and just
            // loses the partial file; a good answer that couldn't be put in place turns into a
            // NetworkError.
            if (result != WebResult::Success || !closed || ec) {
                std::filesystem::remove(t.partPath, ec);
                if (result == WebResult::Success) {
                    result = WebResult::NetworkError;
                    error = "cannot write " + t.request->_target.string();
                }
            }
        }
        if (t.easy) {
            // A handle has to leave the multi handle before it is cleaned up. The header list goes
            // after both, as the handle refers to it.
            curl_multi_remove_handle(_multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
        Publish(*t.request, result, status, std::move(t.body), std::move(error));
        --_unfinished;
    }

    void FinishAndDrop(Transfer& t, const std::string& error) {
        Publish(*t.request, WebResult::NetworkError, 0, "", error);
        // Valid just from Begin, where t is the newest element. The pop destroys t, so it must not
        // be used after this.
        _active.pop_back();
        --_unfinished;
    }

    CURLM* _multi = nullptr;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _aborting{false};
    std::atomic<int> _unfinished{0};  // enqueued and not yet published
    std::mutex _queueMutex;
    std::vector<std::shared_ptr<WebRequest>> _queue;
    std::list<Transfer> _active;  // list: Transfer addresses are handed to curl and must stay put
};

std::shared_ptr<WebRequest> WebRequest::PostForm(const std::string& url, const Fields& fields, const Fields& headers,
                                                 WebLimits limits) {
    // The constructor is private, so make_shared can't reach it.
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->_url = url;
    r->_isPost = true;
    r->_postBody = JoinForm(fields);
    r->_headers = headers;
    r->_limits = limits;
    return Start(std::move(r));
}

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, WebLimits limits) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->_url = url;
    r->_limits = limits;
    return Start(std::move(r));
}

std::shared_ptr<WebRequest> WebRequest::GetToFile(const std::string& url, const std::filesystem::path& target,
                                                  WebLimits limits) {
    std::shared_ptr<WebRequest> r(new WebRequest());
    r->_url = url;
    r->_target = target;
    r->_limits = limits;
    return Start(std::move(r));
}

std::shared_ptr<WebRequest> WebRequest::Start(std::shared_ptr<WebRequest> request) {
    if (!UrlPolicy::IsFetchable(request->_url)) {
        // A refused request is published right here, never queued or counted, and the caller
        // learns of it through IsDone like any other failure.
        WebWorker::Publish(*request, WebResult::NetworkError, 0, "",
                           "address not allowed: only https, or http to this machine");
        return request;
    }
    WebWorker::I().Enqueue(request);
    return request;
}

WebRequest::~WebRequest() = default;

bool WebRequest::IsDone() {
    // _result is main-thread data, so once it is set the answer needs no lock, and the body is
    // moved over just once.
    if (_result != WebResult::InProgress) return true;
    std::lock_guard lock(_mutex);
    if (!_finished) return false;
    _result = _workerResult;
    _responseCode = _workerCode;
    _body = std::move(_workerBody);
    _error = std::move(_workerError);
    return true;
}

std::function<bool()> WebRequest::Done() {
    // The predicate holds its own shared pointer, so the request lives as long as a routine is
    // waiting on it.
    return [self = shared_from_this()] { return self->IsDone(); };
}

// Just sets the flag; the worker acts on it at its next progress callback, and a transfer that
// completes before then keeps its result.
void WebRequest::Abort() { _abort = true; }

void WebRequest::AbortAll() { WebWorker::I().AbortAllAndWait(); }

float WebRequest::progress() const {
    const size_t expected = _expected.load();
    // Success counts as 1 even if the size was never known. Until then, 256 of 1024 bytes gives
    // 0.25, and an unknown size gives 0 rather than a division by zero.
    if (_result == WebResult::Success) return 1.0f;
    return expected == 0 ? 0.0f : float(double(_received.load()) / double(expected));
}

void WebRequest::Wait() {
    while (!IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
