#pragma once
// A hostile web service for tests of the exchange's limits: a real HTTP
// server on 127.0.0.1 whose every answer never ends. In `Mode::Trickle` it
// sends one byte every `interval` (a server that never trips a stall rule);
// in `Mode::Flood` it sends as fast as it can (an endless answer). The answer
// stops when the client goes away or the object is destroyed.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TricklingServer {
public:
    enum class Mode { Trickle, Flood };

    explicit TricklingServer(Mode mode, std::chrono::milliseconds interval = std::chrono::milliseconds(100))
        : mode_(mode), interval_(interval) {
        auto handler = [this](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                if (mode_ == Mode::Flood) {
                    static const std::string block(64 * 1024, '9');
                    return !stopping() && sink.write(block.data(), block.size());
                }
                if (!sink.write("2", 1)) return false;
                std::unique_lock<std::mutex> lock(mutex_);
                stop_.wait_for(lock, interval_, [this] { return stopping_; });
                return !stopping_;
            });
        };
        server_.Get(".*", handler).Post(".*", handler);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~TricklingServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        stop_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string host_port() const { return "127.0.0.1:" + std::to_string(port_); }
    int requests() const { return requests_; }

private:
    bool stopping() {
        std::lock_guard<std::mutex> lock(mutex_);
        return stopping_;
    }

    Mode mode_;
    std::chrono::milliseconds interval_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
};
