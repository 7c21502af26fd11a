#pragma once
// The real zav-service for tests: started from the built binary on a free
// 127.0.0.1 port with a fresh SQLite database in its own temporary folder (or
// on a database the test names, e.g. a postgresql:// address), killed when the
// object goes.
//
// The constructor returns only when the service answers (or throws
// std::runtime_error with the service's own output when it did not start in
// time), so a test never waits. Point the editor's code at host() through
// ServiceEndpoints or the ZAV_SERVICE_HOST environment variable.
//
// The binary is the one CMake built (compile definition ZAV_SERVICE_BINARY,
// set for every test that links zav_live_service); the environment variable
// ZAV_SERVICE_BINARY overrides it. Passwords are hashed at the minimum cost
// unless the test passes its own "--hash-cost".
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef ZAV_SERVICE_BINARY
#define ZAV_SERVICE_BINARY "zav-service"
#endif

class LiveService {
public:
    // `extra_args` go to zav-service after --listen and --db; `db` empty
    // means a fresh SQLite file in the service's temporary folder.
    explicit LiveService(std::vector<std::string> extra_args = {}, std::string db = {}) : args_(std::move(extra_args)) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zavservice-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("LiveService: cannot make a temporary folder");
        dir_ = tmpl;
        db_ = db.empty() ? dir_ + "/service.db" : db;
        start();
    }
    ~LiveService() {
        stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    LiveService(const LiveService&) = delete;
    LiveService& operator=(const LiveService&) = delete;

    // "127.0.0.1:PORT", as ServiceEndpoints and ZAV_SERVICE_HOST take it.
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    // The --db value: the SQLite file or the address given.
    const std::string& db() const { return db_; }
    const std::string& folder() const { return dir_; }
    // Everything the service wrote to stderr so far (its request log).
    std::string log() const {
        std::ifstream in(dir_ + "/service.log", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Ends the process with SIGKILL (no chance to clean up) and reaps it.
    void kill9() { end(SIGKILL); }
    // Ends the process politely (SIGTERM) and reaps it; returns its exit status.
    int terminate() { return end(SIGTERM); }
    // Starts the service again on the same database (on a new port).
    void restart() {
        stop();
        start();
    }

    static std::string binary() {
        const char* fromEnv = std::getenv("ZAV_SERVICE_BINARY");
        return fromEnv && *fromEnv ? fromEnv : ZAV_SERVICE_BINARY;
    }

private:
    void start() {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("LiveService: pipe failed");
        std::vector<std::string> argv = {binary(), "--listen", "127.0.0.1:0", "--db", db_};
        bool hashCostGiven = false;
        for (const std::string& a : args_) hashCostGiven = hashCostGiven || a == "--hash-cost";
        if (!hashCostGiven) argv.insert(argv.end(), {"--hash-cost", "minimum"});
        argv.insert(argv.end(), args_.begin(), args_.end());
        const std::string logPath = dir_ + "/service.log";
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("LiveService: fork failed");
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (log >= 0) ::dup2(log, STDERR_FILENO);
            std::vector<char*> cargs;
            for (std::string& a : argv) cargs.push_back(a.data());
            cargs.push_back(nullptr);
            ::execv(cargs[0], cargs.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // The service prints "zav-service: listening on http://127.0.0.1:PORT"
        // once its socket listens.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::string printed;
        while (printed.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[256];
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n <= 0) break;
            printed.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(out[0]);
        const std::size_t colon = printed.rfind(':');
        port_ = colon == std::string::npos ? 0 : std::atoi(printed.c_str() + colon + 1);
        if (port_ <= 0 || !answersUntil(deadline)) {
            stop();
            throw std::runtime_error("LiveService: " + binary() + " did not start; its output:\n" + printed + log());
        }
    }

    // True once GET /version.php gets an HTTP answer.
    bool answersUntil(std::chrono::steady_clock::time_point deadline) const {
        while (std::chrono::steady_clock::now() < deadline) {
            const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(port_));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bool answered = false;
            if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                const char request[] = "GET /version.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
                if (::send(s, request, sizeof request - 1, MSG_NOSIGNAL) > 0) {
                    pollfd p{s, POLLIN, 0};
                    char head[5] = {};
                    answered = ::poll(&p, 1, 1000) > 0 && ::recv(s, head, 4, 0) == 4 && std::string(head) == "HTTP";
                }
            }
            ::close(s);
            if (answered) return true;
            pollfd none{-1, 0, 0};
            ::poll(&none, 0, 20);  // the next attempt, not a wait for a condition
        }
        return false;
    }

    int end(int signal) {
        int status = -1;
        if (pid_ > 0) {
            ::kill(pid_, signal);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        return status;
    }

    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        // A service that ignores SIGTERM for 10 s is killed.
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            pollfd none{-1, 0, 0};
            ::poll(&none, 0, 10);
        }
        end(SIGKILL);
    }

    std::vector<std::string> args_;
    std::string dir_;
    std::string db_;
    pid_t pid_ = -1;
    int port_ = 0;
};
