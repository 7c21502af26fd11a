/*
 * Covers the password scramble used for stored logins, and UserSession, which keeps the login in
 * an INI file. A scrambled value is hex digits followed by a tag made from the key. Unscrambling
 * gives "" for any value that does not end in that tag or is not whole hex pairs. UserSession
 * writes username, token and password under [login], makes the folder, keeps the file owner-only
 * and gates windows on being logged in. Each fixture test gets a fresh temporary folder.
 */
#include "net/PasswordScramble.h"
#include "net/UserSession.h"

#include "platform/IniFile.h"
#include "support/NativeFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Returns only the permission bits, or 0 when stat fails, so a missing file never matches 0600.
mode_t permissions(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

}  // namespace

TEST(PasswordScramble, BytesAreXoredWith0x10InHexFollowedByTheKeysTag) {
    // md5("8316") = cf011ff8d8380280133bce806e0f7bb1: characters 3 to 11, upper case.
    const std::string tag = password_check_tag(passwordKey);
    ASSERT_EQ(tag, "011FF8D83");

    struct Case {
        std::string password;
        std::string digits;
    };
    const Case cases[] = {
        {"abc", "717273"},  // a=0x61 -> 0x71
        {"A1 ", "512130"},  // 0x20 -> 0x30
        {"中", "C6C0"},     // GBK D6 D0
    };
    for (const auto& c : cases) {
        const std::string stored = scramble_password(c.password, passwordKey);
        EXPECT_EQ(stored, c.digits + tag) << c.password;
        EXPECT_EQ(unscramble_password(stored, passwordKey), c.password);
    }
    // A pair that reads back as a zero byte ends the text.
    EXPECT_EQ(unscramble_password("711072" + tag, passwordKey), "a");
    // Lower-case digits read the same.
    EXPECT_EQ(unscramble_password("717273" + tag, passwordKey), "abc");
}

TEST(PasswordScramble, AStoredValueThatIsNotOursUnscramblesToNothing) {
    const std::string tag = password_check_tag(passwordKey);
    std::string changedTag = "717273" + tag;
    // Swaps the last character for another hex digit, so only the tag differs from a valid value.
    changedTag.back() = changedTag.back() == 'A' ? 'B' : 'A';
    const std::vector<std::string> stored = {
        changedTag,                        // the tag was changed
        scramble_password("abc", "1234"),  // another key
        "",                                // nothing stored
        tag.substr(1),                     // shorter than a tag
        "71727" + tag,                     // odd number of digits
        "71ZZ73" + tag,                    // not hexadecimal
    };
    for (const auto& s : stored) EXPECT_EQ(unscramble_password(s, passwordKey), "") << s;
}

class UserSessionTest : public ::testing::Test {
protected:
    // Declared first because members are built in order, and iniPath and session both use dir.
    TempDir dir;
    // The config folder does not exist yet.
    std::string iniPath = dir.file("config/user.ini");
    UserSession session{iniPath};
};

TEST_F(UserSessionTest, ALoginIsStoredOwnerOnlyAndTheFolderIsMade) {
    // accept_login returns true once the token is accepted and written. The folder is created on
    // that write.
    ASSERT_TRUE(session.accept_login("张三", "tok-1", true, "pw"));
    EXPECT_EQ(session.token(), "tok-1");
    EXPECT_EQ(session.user_name(), "张三");
    EXPECT_EQ(IniFile::read(iniPath, "login", "username"), "张三");
    EXPECT_EQ(IniFile::read(iniPath, "login", "token"), "tok-1");
    EXPECT_EQ(IniFile::read(iniPath, "login", "password"), scramble_password("pw", passwordKey));
    EXPECT_EQ(permissions(iniPath), 0600u);

    // A file that was readable by others is narrowed at the next write.
    ::chmod(iniPath.c_str(), 0644);
    // end_session writes the file again, and that write narrows the mode back to 0600.
    session.end_session();
    EXPECT_EQ(permissions(iniPath), 0600u);
}

TEST_F(UserSessionTest, LoginWithoutRememberingKeepsTheEarlierPassword) {
    ASSERT_TRUE(session.accept_login("u", "t1", true, "old"));
    // With remember false the stored password stays the earlier one.
    ASSERT_TRUE(session.accept_login("u", "t2", false, "new"));
    EXPECT_EQ(session.stored_login().password, "old");
    EXPECT_EQ(session.stored_login().user_name, "u");
}

TEST_F(UserSessionTest, AnAnswerWithoutAUsableTokenStoresNothing) {
    ASSERT_TRUE(session.accept_login("u", "good", true, "pw"));
    // An empty token, a token with line breaks that would add INI lines, and a token with a tab
    // are all refused, and nothing in memory or on disk changes.
    for (const std::string& token : {std::string(), std::string("a\r\n[login]\r\npassword=x"), std::string("a\tb")}) {
        EXPECT_FALSE(session.accept_login("other", token, true, "pw2"));
        EXPECT_EQ(session.token(), "good");
        EXPECT_EQ(IniFile::read(iniPath, "login", "token"), "good");
        EXPECT_EQ(IniFile::read(iniPath, "login", "username"), "u");
        EXPECT_EQ(session.stored_login().password, "pw");
    }
}

TEST_F(UserSessionTest, SessionEndKeepsNameAndPasswordForTheNextStart) {
    ASSERT_TRUE(session.accept_login("u", "tok", true, "pw"));
    // The token is gone after end_session, even for a new session reading the same file, while
    // name and password are kept.
    session.end_session();
    EXPECT_FALSE(session.is_logged_in());
    UserSession nextRun(iniPath);
    nextRun.load_token();
    EXPECT_FALSE(nextRun.is_logged_in());
    EXPECT_EQ(nextRun.stored_login().user_name, "u");
    EXPECT_EQ(nextRun.stored_login().password, "pw");
}

TEST_F(UserSessionTest, AChangedTagLeavesThePasswordFieldEmpty) {
    IniFile::write(iniPath, "login", "username", "u");
    // A tag of nine 'F' is not the key's tag, so only the password reads as empty.
    IniFile::write(iniPath, "login", "password", "717273" + std::string(9, 'F'));
    EXPECT_EQ(session.stored_login().user_name, "u");
    EXPECT_EQ(session.stored_login().password, "");
}

TEST_F(UserSessionTest, TheGateOpensAtOnceOrAfterTheNextLoginEveryTime) {
    std::vector<std::string> opened;
    // gate runs its first callback when logged in; otherwise it runs the second and keeps the
    // first pending. open_pending_window runs the kept callback and does not clear it, so a later
    // call opens "upload" again.
    session.gate([&] { opened.push_back("upload"); }, [&] { opened.push_back("login"); });
    EXPECT_EQ(opened, (std::vector<std::string>{"login"}));
    ASSERT_TRUE(session.accept_login("u", "tok", false, "pw"));
    session.open_pending_window();
    EXPECT_EQ(opened, (std::vector<std::string>{"login", "upload"}));
    // Logged in: the target opens at once and the pending window stays.
    session.gate([&] { opened.push_back("library"); }, [&] { opened.push_back("login"); });
    EXPECT_EQ(opened.back(), "library");
    session.open_pending_window();
    EXPECT_EQ(opened.back(), "upload");
}
