#pragma once
// The editor's own web service client (CloudApi over real libcurl, real
// encodings) pointed at a service, with the scripted window side recorded:
// what it logged, which message boxes it showed, whether the session ended.
#include "net/CloudApi.h"
#include "net/FakeServiceView.h"
#include "net/UserSession.h"
#include "support/FakePlatformUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

class ServiceClient {
public:
    explicit ServiceClient(const std::string& host) : endpoints(host, "http://www.zav-editor.cn") {}

    // Registers (when asked) and logs in; the token goes into the session as
    // the login window stores it. Names and passwords are GBK.
    void logInAs(const std::string& name, const std::string& password, bool registerFirst = true) {
        if (registerFirst) {
            ASSERT_EQ(api.register_user(name, password).code, "100") << messages();
        }
        ServiceAnswer answer = api.log_in(name, password);
        ASSERT_EQ(answer.code, "100") << messages();
        session.set_token(answer.doc.get_text("token"));
        ASSERT_FALSE(session.token().empty());
    }

    // The texts of the message boxes shown so far, one per line (for failure
    // output).
    std::string messages() const {
        std::string all;
        for (const auto& call : ui.calls) all += call.text + "\n";
        return all;
    }

    ServiceEndpoints endpoints;
    TempDir dir;
    UserSession session{dir.file("user.ini")};
    FakeServiceView view;
    FakePlatformUi ui;
    CloudApi api{endpoints, session, view, ui};
};
