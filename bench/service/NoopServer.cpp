// zav_service_noop [PORT]: the baseline of the service benchmark - the same
// server library with the service's own settings (ServiceServer::
// apply_settings), answering every GET and POST at once with a fixed small
// JSON text, bodies read the way the service reads them. Whatever the
// service does beyond this is its own cost.
#include "ServiceServer.h"

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const int port = argc > 1 ? std::atoi(argv[1]) : 0;
    httplib::Server server;
    ServiceServer::apply_settings(server, 128);
    const std::string answer = R"({"code":"100","msg":"ok","list":[]})";
    server.Get(".*", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(answer, "application/json; charset=utf-8");
    });
    server.Post(".*", [&](const httplib::Request&, httplib::Response& response, const httplib::ContentReader& reader) {
        std::string body;
        reader([&](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        response.set_content(answer, "application/json; charset=utf-8");
    });
    const int bound =
        port ? (server.bind_to_port("127.0.0.1", port) ? port : -1) : server.bind_to_any_port("127.0.0.1");
    if (bound <= 0) {
        std::fprintf(stderr, "zav_service_noop: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    ServiceServer::widen_backlog(bound);
    std::printf("zav_service_noop: listening on http://127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
