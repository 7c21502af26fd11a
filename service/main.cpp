// zav-service: the ZAV web service (accounts, cloud code, documentation).
// Options: see ServiceOptions.h or --help. Exit status 0 after SIGTERM or
// SIGINT, 1 when the database, the documentation or the address cannot be
// used, 2 for a bad command line.
#include "OfficialDocs.h"
#include "PasswordHasher.h"
#include "ServiceApi.h"
#include "ServiceOptions.h"
#include "ServiceServer.h"
#include "store/StoreError.h"
#include "store/StoreOpener.h"

#include <sodium.h>

#include <csignal>
#include <cstdio>
#include <thread>

#ifndef ZAV_SERVICE_DOCS_DIR
#define ZAV_SERVICE_DOCS_DIR "data/docs"
#endif

namespace {

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "zav-service: %s\n", message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    ServiceOptions options;
    options.official_docs = ZAV_SERVICE_DOCS_DIR;
    std::string error;
    if (!options.parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "zav-service: %s\n%s", error.c_str(), ServiceOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(ServiceOptions::usage(), stdout);
        return 0;
    }
    if (sodium_init() < 0) return fail("cannot initialise libsodium", 1);

    // SIGTERM and SIGINT are taken by one waiting thread, which stops the
    // server; every other thread inherits the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    OfficialDocs official;
    if (!official.load(options.official_docs, error)) return fail("official documentation: " + error, 1);

    std::unique_ptr<ServiceStore> store;
    try {
        store = StoreOpener::open({options.db, options.pool, options.statement_timeout_ms});
    } catch (const StoreError& e) {
        return fail("cannot use database " + options.db + ": " + e.what(), 1);
    }

    PasswordHasher hasher(*PasswordHasher::cost_named(options.hash_cost),
                          static_cast<int>(std::thread::hardware_concurrency()) + 1);
    ServiceApi api(*store, official, hasher, options.version_text, options.token_idle_seconds);
    ServiceServer server(api, options.threads, options.trust_proxy);
    if (!server.bind(options.host, options.port, error)) return fail(error, 1);
    std::printf("zav-service: listening on http://%s:%d\n", options.host.c_str(), server.port());
    std::fflush(stdout);

    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    const bool served = server.run();
    // After a serving failure the stopper still waits: wake it.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : fail("serving stopped unexpectedly", 1);
}
