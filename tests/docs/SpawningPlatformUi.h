#pragma once
// FakePlatformUi that really starts processes (posix_spawn, no shell), so a
// hand-off test can see the argument list a launcher receives. waitForExit()
// waits for the last started process with a deadline.
#include "support/FakePlatformUi.h"
#include "platform/FileSystem.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

extern char** environ;

class SpawningPlatformUi : public FakePlatformUi {
public:
    bool startProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingDir) override {
        FakePlatformUi::startProcess(program, arguments, workingDir);
        std::vector<std::string> native{program};
        for (const auto& a : arguments) native.push_back(a);
        std::vector<char*> argv;
        for (auto& a : native) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawn(&pid, native[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
        // Reap the child on a thread of its own; the test waits on the future.
        auto done = std::make_shared<std::promise<int>>();
        exited_ = done->get_future();
        std::thread([pid, done] {
            int status = 0;
            ::waitpid(pid, &status, 0);
            done->set_value(status);
        }).detach();
        return true;
    }

    // True when the last started process ended with exit code 0 before the deadline.
    bool waitForExit(std::chrono::seconds deadline = std::chrono::seconds(20)) {
        if (!exited_.valid() || exited_.wait_for(deadline) != std::future_status::ready) return false;
        const int status = exited_.get();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    std::future<int> exited_;
};
