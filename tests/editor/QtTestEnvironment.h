#pragma once
// One QApplication for a whole GoogleTest executable (offscreen platform, set
// by zav_add_test(... QT ...)). Include in exactly one source file per test
// executable: it registers itself before main() runs.
#include <QApplication>

#include <gtest/gtest.h>

namespace zavtest {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QApplication::instance()) app_ = new QApplication(argc_, argv_);
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[8] = "zavtest";
    char* argv_[2] = {name_, nullptr};
    QApplication* app_ = nullptr;
};

inline ::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace zavtest
