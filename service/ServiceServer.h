#pragma once
// The HTTP side of the service (cpp-httplib): a pool of request threads sized
// for many keep-alive connections at once, TCP_NODELAY, a body limit that
// answers a "101" refusal, and one log line per request on stderr (time,
// address, method, path without its query, HTTP status, answer code, handling
// time) - never a query, a body, a password or a token.
#include <atomic>
#include <memory>
#include <string>

class ServiceApi;
namespace httplib {
class Server;
}

class ServiceServer {
public:
    // `trust_proxy`: take the caller's address from the last entry of
    // X-Forwarded-For (only behind a proxy that sets it).
    ServiceServer(const ServiceApi& api, int threads, bool trust_proxy = false);
    ~ServiceServer();

    // False with a one-line `error` when the address cannot be bound (busy
    // port, unknown host, no permission).
    bool bind(const std::string& host, int port, std::string& error);
    int port() const { return port_; }
    // Serves until stop(); false when serving failed.
    bool run();
    // Any thread; a stop asked for before run() has begun serving takes effect
    // once it has.
    void stop();

    // The server library's settings the service runs with (threads, TCP,
    // keep-alive, limits, time-outs), for a baseline server in the benchmark.
    static void apply_settings(httplib::Server& server, int threads);
    // The server library listens with a queue of 5 waiting connections, so a
    // burst of new connections (a classroom; the editor opens one per call)
    // loses SYNs and waits a second for each retry. Called after binding, this
    // deepens the queue of this process's socket listening on `port`.
    static void widen_backlog(int port);

private:
    const ServiceApi& api_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
};
