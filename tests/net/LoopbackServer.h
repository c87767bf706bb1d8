/*
 * Runs an HTTP server inside the test process, so client code can be tested over real sockets. The
 * constructor binds and listens before it starts the accept thread, so the address can be used as
 * soon as the object exists. An accepted socket gets a thread that reads one request, calls the
 * handler, sends the reply and closes. One mutex guards the stop flag and the list of connection
 * threads, and the destructor sets the flag, wakes delayed replies and joins the threads.
 * ParseForm stands apart and helps tests read a posted body.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: one thread accepts, one thread per connection
// answers through a handler. Replies can be delayed (to provoke time-outs) or be raw bytes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct HttpRequest {
    std::string method;
    std::string path;  // without the query
    std::string query;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

// Tests fill this by position, as in HttpReply{200, "late", "text/plain", 3000}, so the order of
// the fields matters to callers.
struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int delayMs = 0;
    // With raw set, status and contentType are not sent, but delayMs still applies.
    bool raw = false;  // send body as the whole response, no status line
};

class LoopbackServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    explicit LoopbackServer(Handler handler) : _handler(std::move(handler)) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers can run side by side; getsockname
        // then tells which one it was.
        addr.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listen, 64);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        // Started last, in the body, because the loop uses members declared after _acceptor, which
        // are initialised by now.
        _acceptor = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackServer() {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        ::shutdown(_listen, SHUT_RDWR);
        ::close(_listen);
        // The accept thread is the one place that adds to _connections, so it must have ended
        // before the list is walked without the lock.
        _acceptor.join();
        for (auto& t : _connections) t.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int port() const { return _port; }
    int requestCount() const { return _count.load(); }

private:
    void AcceptLoop() {
        while (true) {
            const int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0) return;
            std::lock_guard lock(_mutex);
            if (_stopping) {
                ::close(fd);
                return;
            }
            _connections.emplace_back([this, fd] { Serve(fd); });
        }
    }

    void Serve(int fd) {
        HttpRequest request;
        if (ReadRequest(fd, request)) {
            // Counted once the whole request is read and before the handler runs; a connection
            // that breaks off earlier does not count. The handler is called without the lock,
            // possibly on several threads at once, so it must guard what it shares.
            ++_count;
            const HttpReply reply = _handler(request);
            if (reply.delayMs > 0) {
                std::unique_lock lock(_mutex);
                // The wait releases the mutex, so other connections go on meanwhile. Setting
                // _stopping ends it early, which keeps the destructor from sitting out a delay of
                // 3000 ms; the reply is still sent afterwards.
                _wake.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return _stopping; });
            }
            const std::string bytes = reply.raw ? reply.body : Format(reply);
            SendAll(fd, bytes);
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    static std::string Format(const HttpReply& reply) {
        return "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: " + reply.contentType +
               "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
               reply.body;
    }

    static void SendAll(int fd, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            // One call may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // client that has hung up into an error return, where SIGPIPE would end the test
            // process.
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += size_t(n);
        }
    }

    static bool ReadRequest(int fd, HttpRequest& request) {
        std::string data;
        char buffer[4096];
        size_t headerEnd;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            data.append(buffer, size_t(n));
        }
        const std::string head = data.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        const auto sp1 = first.find(' ');
        const auto sp2 = first.find(' ', sp1 + 1);
        request.method = first.substr(0, sp1);
        // For "POST /a?b=1 HTTP/1.1" the spaces are at 4 and 11, so 6 characters from 5 on give
        // "/a?b=1", which splits into path "/a" and query "b=1".
        std::string target = first.substr(sp1 + 1, sp2 - sp1 - 1);
        if (const auto q = target.find('?'); q != std::string::npos) {
            request.query = target.substr(q + 1);
            target.resize(q);
        }
        request.path = target;
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (pos < head.size()) {
            size_t end = head.find("\r\n", pos);
            if (end == std::string::npos) end = head.size();
            const std::string line = head.substr(pos, end - pos);
            if (const auto colon = line.find(':'); colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                for (auto& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
                std::string value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') value.erase(value.begin());
                // A repeated header name keeps its last value.
                request.headers[name] = value;
            }
            pos = end + 2;
        }
        size_t length = 0;
        if (auto it = request.headers.find("content-length"); it != request.headers.end())
            length = std::stoul(it->second);
        // The reads above may already have taken in part of the body along with the headers; the
        // loop below fetches what is still lacking.
        request.body = data.substr(headerEnd + 4);
        while (request.body.size() < length) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            request.body.append(buffer, size_t(n));
        }
        return true;
    }

    Handler _handler;
    int _listen = -1;
    int _port = 0;
    std::thread _acceptor;
    std::vector<std::thread> _connections;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    std::atomic<int> _count{0};
};

// Splits an application/x-www-form-urlencoded body into its fields, in order.
inline std::vector<std::pair<std::string, std::string>> ParseForm(const std::string& body) {
    // A '%' with fewer than two characters after it is kept as it is.
    auto decode = [](const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                out += ' ';
            } else if (s[i] == '%' && i + 2 < s.size()) {
                out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    size_t pos = 0;
    while (pos <= body.size() && !body.empty()) {
        size_t end = body.find('&', pos);
        if (end == std::string::npos) end = body.size();
        // Split first and decoded afterwards, so an escaped separator stays inside its value:
        // "param=A%26B%3DC%20d&api=new" gives param with "A&B=C d" and api with "new". A part
        // without '=' becomes a name with an empty value.
        const std::string pair = body.substr(pos, end - pos);
        const auto eq = pair.find('=');
        fields.emplace_back(decode(pair.substr(0, eq)), eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
        pos = end + 1;
    }
    return fields;
}
