#include "ServiceServer.h"

#include "ServiceApi.h"
#include "ServiceLimits.h"

#include <httplib.h>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

// What the request log needs of the request the thread is serving: set when
// routing starts and by the handler, read by the logger, which runs on the
// same thread right after the answer is written.
thread_local std::chrono::steady_clock::time_point requestStart;
thread_local std::string answerCode;

void logRequest(const httplib::Request& request, const httplib::Response& response) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart).count();
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    char line[512];
    const int n = std::snprintf(line, sizeof line, "%s %s %s %.200s %d %s %.1fms\n", stamp, request.remote_addr.c_str(),
                                request.method.c_str(), request.path.c_str(), response.status,
                                answerCode.empty() ? "-" : answerCode.c_str(), ms);
    if (n > 0) std::fwrite(line, 1, static_cast<std::size_t>(n) < sizeof line ? n : sizeof line - 1, stderr);
    answerCode.clear();
}

void send(httplib::Response& response, const ApiReply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, reply.content_type.c_str());
    answerCode = reply.code;
}

}  // namespace

ServiceServer::ServiceServer(const ServiceApi& api, int threads, bool trust_proxy)
    : api_(api), server_(new httplib::Server) {
    httplib::Server& server = *server_;
    apply_settings(server, threads);

    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        answerCode.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto serve = [this, trust_proxy](const httplib::Request& request, httplib::Response& response, std::string body) {
        ApiRequest call;
        call.method = request.method;
        call.path = request.path;
        const std::size_t question = request.target.find('?');
        if (question != std::string::npos) call.query = request.target.substr(question + 1);
        call.body = std::move(body);
        call.remote_address = request.remote_addr;
        if (trust_proxy && request.has_header("X-Forwarded-For")) {
            const std::string chain = request.get_header_value("X-Forwarded-For");
            std::string last = chain.substr(chain.rfind(',') == std::string::npos ? 0 : chain.rfind(',') + 1);
            last.erase(0, last.find_first_not_of(' '));
            last.erase(last.find_last_not_of(' ') + 1);
            if (!last.empty()) call.remote_address = last;
        }
        send(response, api_.handle(call));
    };
    const char* const any = ".*";
    server.Get(any, [serve](const httplib::Request& request, httplib::Response& response) {
        serve(request, response, std::string());
    });
    // POST bodies are read here rather than by the library, whose own form
    // parsing refuses form bodies over 8 KiB (a sketch is longer).
    server.Post(any, [serve](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& reader) {
        if (request.is_multipart_form_data()) {
            send(response, ServiceApi::bad_request());
            return;
        }
        std::string body;
        bool tooLarge = false;
        const bool read = reader([&](const char* data, std::size_t length) {
            if (body.size() + length > ServiceLimits::maxBodyBytes) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        if (tooLarge || response.status == 413) {
            send(response, ServiceApi::body_too_large());
            return;
        }
        if (!read) {
            send(response, ServiceApi::bad_request());
            return;
        }
        serve(request, response, std::move(body));
    });
    // Other methods, unknown paths and oversized bodies: a JSON refusal too
    // (the client reads the body, not the status).
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            // Answers the service made itself (a 405 refusal) stand.
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            send(response, response.status == 413 ? ServiceApi::body_too_large() : ServiceApi::unknown_path());
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        ApiReply reply = ServiceApi::unknown_path();
        reply.status = 500;
        send(response, reply);
    });
    server.set_logger(logRequest);
}

ServiceServer::~ServiceServer() = default;

void ServiceServer::widen_backlog(int port) {
    rlimit files{};
    const int last =
        getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < 65536 ? static_cast<int>(files.rlim_cur) : 65536;
    for (int fd = 0; fd < last; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || !listening) continue;
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
        const int bound = address.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port)
                          : address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                                          : -1;
        if (bound == port) ::listen(fd, SOMAXCONN);
    }
}

void ServiceServer::apply_settings(httplib::Server& server, int threads) {
    // A keep-alive connection holds its thread while it is open, so the pool
    // must exceed the connections served at once.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // The library's default is SO_REUSEPORT, with which a second service
    // started on a port in use binds it too and silently shares the
    // requests. SO_REUSEADDR alone still allows a quick restart.
    server.set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(100000);
    server.set_payload_max_length(ServiceLimits::maxBodyBytes);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
}

bool ServiceServer::bind(const std::string& host, int port, std::string& error) {
    errno = 0;
    if (port == 0) {
        port_ = server_->bind_to_any_port(host);
    } else if (server_->bind_to_port(host, port)) {
        port_ = port;
    }
    if (port_ > 0) {
        widen_backlog(port_);
        return true;
    }
    error = "cannot listen on " + host + ":" + std::to_string(port) + ": " +
            (errno ? std::strerror(errno) : "address not usable");
    return false;
}

bool ServiceServer::run() {
    // A stop that came while the server was not yet serving found nothing to
    // stop: it is repeated until the serving loop has seen it.
    std::thread watcher([this] {
        while (!finished_) {
            if (stopping_ && server_->is_running()) server_->stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    const bool served = server_->listen_after_bind();
    finished_ = true;
    watcher.join();
    return served;
}

void ServiceServer::stop() {
    stopping_ = true;
    server_->stop();
}
