#pragma once
// A scripted web service for tests: a real HTTP server on 127.0.0.1 on a free
// port, serving from its own thread for as long as the object lives.
//
// Every request is recorded (method, decoded path, raw query, headers, body);
// each path answers what the test scripted with on() — status, headers
// (several Set-Cookie lines allowed), body, or a redirect — and any other path
// answers 404 with an empty body. Point the code under test at host_port()
// (e.g. through ZAV_SERVICE_HOST or a ServiceEndpoints) or at url(path).
//
// The constructor returns only when the server answers, so a test never
// waits; requests() may be read from the test thread at any time.
#include "platform/Utf8Literal.h"

#include <httplib.h>

#include <cctype>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class FakeWebService {
public:
    struct Request {
        std::string method;
        std::string path;   // decoded, without query
        std::string query;  // raw text after "?", empty when none
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;

        // First value of a header (name compared case-insensitively); "" when absent.
        std::string header(const std::string& name) const {
            for (const auto& h : headers)
                if (sameName(h.first, name)) return h.second;
            return std::string();
        }
        bool hasHeader(const std::string& name) const {
            for (const auto& h : headers)
                if (sameName(h.first, name)) return true;
            return false;
        }
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string contentType = "text/plain; charset=utf-8";
    };
    using Script = std::function<Reply(const Request&)>;

    static Reply text(std::string body, int status = 200) {
        Reply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
    static Reply json(std::string body) {
        Reply r = text(std::move(body));
        r.contentType = "application/json; charset=utf-8";
        return r;
    }
    static Reply json(Utf8Literal body) { return json(body.str()); }
    static Reply redirect(const std::string& location, int status = 302) {
        Reply r;
        r.status = status;
        r.headers.push_back({"Location", location});
        return r;
    }

    FakeWebService() {
        // Bodies are read before routed handlers run, so every verb the
        // server library routes gets the one handler (HEAD goes to Get).
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { answer(req, res); };
        const char* const any = ".*";
        server_.Get(any, handler).Post(any, handler).Put(any, handler).Patch(any, handler);
        server_.Delete(any, handler).Options(any, handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The listening socket queues this request until the serving loop
        // runs; its answer proves the loop is up.
        httplib::Client probe("127.0.0.1", port_);
        probe.Get(readyPath);
    }
    ~FakeWebService() {
        server_.stop();
        thread_.join();
    }
    FakeWebService(const FakeWebService&) = delete;
    FakeWebService& operator=(const FakeWebService&) = delete;

    // Answers requests for `path` (without query); a later script for the same
    // path wins.
    void on(const std::string& path, Reply reply) {
        on(path, [reply](const Request&) { return reply; });
    }
    void on(const std::string& path, Script script) {
        std::lock_guard<std::mutex> lock(mutex_);
        scripts_.push_back({path, std::move(script)});
    }

    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    Request lastRequest() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_.empty() ? Request() : requests_.back();
    }

    int port() const { return port_; }
    std::string host_port() const { return "127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& pathAndQuery) const { return "http://" + host_port() + pathAndQuery; }

private:
    static constexpr const char* readyPath = "/__fake_web_service_ready";

    void answer(const httplib::Request& req, httplib::Response& res) {
        if (req.path == readyPath) {
            res.set_content("ready", "text/plain");
            return;
        }
        Request recorded = record(req);
        Script script;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(recorded);
            for (const auto& s : scripts_)
                if (s.first == recorded.path) script = s.second;
        }
        Reply reply = script ? script(recorded) : text(std::string(), 404);
        res.status = reply.status;
        for (const auto& h : reply.headers) res.headers.emplace(h.first, h.second);
        res.set_content(reply.body, reply.contentType.c_str());
    }

    static bool sameName(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

    static Request record(const httplib::Request& req) {
        Request r;
        r.method = req.method;
        r.path = req.path;
        std::size_t q = req.target.find('?');
        if (q != std::string::npos) r.query = req.target.substr(q + 1);
        r.body = req.body;
        for (const auto& h : req.headers) {
            // Connection details the server library files among the headers.
            if (h.first == "REMOTE_ADDR" || h.first == "REMOTE_PORT" || h.first == "LOCAL_ADDR" ||
                h.first == "LOCAL_PORT")
                continue;
            r.headers.push_back(h);
        }
        return r;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::vector<std::pair<std::string, Script>> scripts_;
};
