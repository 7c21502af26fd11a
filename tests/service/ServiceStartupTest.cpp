// zav-service refuses to start with a clear one-line message and a non-zero
// status: a bad command line (2), and a database, documentation folder or
// address it cannot use (1).
#include "support/LiveService.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the built service with `args` (shell words, already quoted) and
// collects what it printed; only for runs that end by themselves.
Outcome runService(const std::string& args) {
    Outcome outcome;
    FILE* pipe = ::popen(("'" + LiveService::binary() + "' " + args + " 2>&1").c_str(), "r");
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
    const int status = pipe ? ::pclose(pipe) : -1;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

TEST(ServiceStartupTest, RefusesWhatItCannotUseWithOneClearLine) {
    TempDir dir;
    std::ofstream(dir.file("not-a-db")) << "this is not a database, just text that is long enough to look like one";
    LiveService running;
    const struct {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"--db x.db --colour red", 2, "unknown option --colour"},
        {"--listen 127.0.0.1 --db x.db", 2, "--listen wants HOST:PORT"},
        {"--db x.db --token-idle soon", 2, "--token-idle wants a time"},
        {"--listen 127.0.0.1:8931", 2, "--db is required"},
        {"--listen 127.0.0.1:0 --db '" + dir.path() + "/missing/folder/x.db'", 1, "cannot use database"},
        {"--listen 127.0.0.1:0 --db '" + dir.file("not-a-db") + "'", 1, "cannot use database"},
        {"--listen 127.0.0.1:0 --db '" + dir.file("x.db") + "' --official-docs '" + dir.path() + "'", 1,
         "official documentation"},
        {"--listen 127.0.0.1:" + std::to_string(running.port()) + " --db '" + dir.file("y.db") + "'", 1,
         "cannot listen on 127.0.0.1:" + std::to_string(running.port())},
    };
    for (const auto& c : cases) {
        const Outcome outcome = runService(c.args);
        EXPECT_EQ(outcome.status, c.status) << c.args << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find("zav-service: " + c.says), std::string::npos) << c.args << "\n" << outcome.output;
    }
    const Outcome help = runService("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: zav-service --db"), std::string::npos);
}

}  // namespace
