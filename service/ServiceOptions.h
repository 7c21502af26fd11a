#pragma once
// The command line of zav-service:
//   zav-service --db PATH|postgresql://... [--listen HOST:PORT]
//               [--version-text 2.0] [--official-docs DIR]
//               [--token-idle 30d] [--threads N] [--pool N]
//               [--hash-cost interactive|moderate|minimum]
//               [--statement-timeout MS] [--trust-proxy]
// Port 0 lets the system choose; the chosen address is printed on standard
// output ("zav-service: listening on http://HOST:PORT").
#include <string>
#include <vector>

struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 8931;
    std::string db;
    std::string version_text = "2.0";
    std::string official_docs;
    long long token_idle_seconds = 30LL * 24 * 60 * 60;
    int threads = 128;
    int pool = 16;
    std::string hash_cost = "interactive";
    int statement_timeout_ms = 5000;
    // Behind a reverse proxy every request comes from the proxy: with this,
    // the caller's address is the last one the proxy added to
    // X-Forwarded-For (for the per-address limits and the log).
    bool trust_proxy = false;
    bool help = false;

    // Parses argv (without the program name); false with a one-line `error`.
    bool parse(const std::vector<std::string>& args, std::string& error);

    static const char* usage();
};
