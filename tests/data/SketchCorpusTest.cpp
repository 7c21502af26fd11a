// The sketch corpus under data/sketches, translated by the real zav
// executable with the shipped lib.db and compiled for an Uno by the real
// Arduino toolchain: English sketches go to Chinese and back (and come back
// byte for byte), Chinese sketches go to English, and every result must
// compile. natural/ holds Chinese written the way Chinese is written: no
// spaces between keywords, full-width punctuation, Chinese strings and
// comments; they must compile after the editor's translation (F5).
#include "NativeFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kBuilder = "/usr/bin/arduino-builder";

// Runs `args` with standard output and error into `outFile`; gives the exit
// status, or -1 when the program could not be started.
int run(const std::vector<std::string>& args, const fs::path& outFile) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::vector<fs::path> sketches(const std::string& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(fs::path(ZAV_SKETCHES) / folder))
        if (e.path().extension() == ".ino") found.push_back(e.path());
    std::sort(found.begin(), found.end());
    return found;
}

class SketchCorpus : public ::testing::Test {
protected:
    void SetUp() override {
        // The toolchain is part of the test set-up (scripts/install-deps.sh):
        // without it the corpus is not checked, which must not pass as green.
        ASSERT_TRUE(fs::exists(kBuilder))
            << "the Arduino toolchain (arduino-builder, arduino-core-avr, gcc-avr, avr-libc) is not installed";
        fs::create_directories(work() / "cache");
    }

    fs::path work() const { return fs::path(dir_.path()); }

    // zav translate; returns the translated text, or fails the test.
    std::string translate(const std::string& direction, const fs::path& file) {
        const fs::path out = work() / (file.filename().string() + direction + ".out");
        int rc = run({ZAV_EXECUTABLE, "translate", direction, "--db", ZAV_LIBDB, "--utf8", file.string()}, out);
        std::string text = NativeFile::read(out);
        EXPECT_EQ(rc, 0) << "zav translate " << direction << " " << file << " failed:\n" << text;
        return text;
    }

    // Compiles `code` as sketch `name` for an Uno; empty text on success,
    // else the end of the toolchain's output.
    std::string compile(const std::string& name, const std::string& code) {
        const fs::path sketchDir = work() / "sketch" / name;
        NativeFile::write(sketchDir / (name + ".ino"), code);
        const fs::path buildDir = work() / "build" / name;
        fs::create_directories(buildDir);
        const fs::path log = work() / (name + ".log");
        int rc = run(
            {kBuilder, "-hardware", "/usr/share/arduino/hardware", "-hardware", "/usr/share/arduino-builder", "-tools",
             "/usr/bin", "-libraries", "/usr/share/arduino/hardware/arduino/avr/libraries", "-fqbn", "arduino:avr:uno",
             "-prefs=compiler.cpp.extra_flags=-DDECIMAL_DIG=17", "-build-path", buildDir.string(), "-build-cache",
             (work() / "cache").string(), (sketchDir / (name + ".ino")).string()},
            log);
        fs::remove_all(buildDir);
        if (rc == 0) return std::string();
        std::string out = NativeFile::read(log);
        return out.size() > 3000 ? out.substr(out.size() - 3000) : out;
    }

    TempDir dir_;
};

TEST_F(SketchCorpus, EnglishSketchesCompileAfterARoundTripThroughChinese) {
    const auto files = sketches("en");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        const std::string original = NativeFile::read(file);
        const std::string chinese = translate("--to-chinese", file);
        EXPECT_NE(chinese, original) << name << ": nothing was turned into Chinese";
        const fs::path chineseFile = work() / "cn" / (name + ".ino");
        NativeFile::write(chineseFile, chinese);
        const std::string back = translate("--to-english", chineseFile);
        EXPECT_EQ(back, original) << name << ": the round trip changed the sketch";
        const std::string failure = compile(name, back);
        EXPECT_TRUE(failure.empty()) << name << " does not compile after the round trip:\n"
                                     << back << "\n---\n"
                                     << failure;
    }
}

TEST_F(SketchCorpus, ChineseSketchesCompileAfterTranslation) {
    auto files = sketches("cn");
    ASSERT_FALSE(files.empty());
    const auto natural = sketches("natural");
    ASSERT_FALSE(natural.empty());
    files.insert(files.end(), natural.begin(), natural.end());
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        const std::string english = translate("--to-english", file);
        const std::string failure = compile(name, english);
        EXPECT_TRUE(failure.empty()) << name << " does not compile:\n" << english << "\n---\n" << failure;
    }
}

}  // namespace
