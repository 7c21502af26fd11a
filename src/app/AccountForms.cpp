/*
 * Checks the account and upload forms, and turns a pulled-back answer into sketch text. Each
 * refusal returns a fixed message, or an empty string when the form passes.
 */
#include "app/AccountForms.h"

#include "app/AccountTexts.h"
#include "docdb/Base64.h"
#include "platform/TextCodec.h"

#include <cstring>

namespace T = AccountTexts;

std::string AccountForms::login_refusal(const std::string& user_name, const std::string& password) {
    return user_name.empty() || password.empty() ? T::loginFieldsEmpty : std::string();
}

std::string AccountForms::register_refusal(const std::string& user_name, const std::string& password,
                                           const std::string& password2) {
    // The first failing check decides the message. An empty user name wins over both password
    // faults.
    if (user_name.empty()) return T::registerUserNameEmpty;
    if (password.empty()) return T::registerPasswordEmpty;
    if (password != password2) return T::registerPasswordsDiffer;
    return std::string();
}

std::string AccountForms::upload_refusal(const std::string& title, const std::string& sketch) {
    if (sketch.empty()) return T::uploadNoSketch;
    return title.empty() ? T::uploadTitleEmpty : std::string();
}

std::string AccountForms::pulled_sketch(const std::string& data) {
    std::string compact;
    compact.reserve(data.size());
    // The line breaks and blanks that split the Base64 are removed first. For example,
    // "QUJD\r\nRA==" becomes "QUJDRA==".
    for (char c : data)
        if (c != '\r' && c != '\n' && c != ' ' && c != '\t') compact += c;
    const std::string bytes = base64_decode(compact);
    // strlen on c_str() ends the text at the first zero byte of the decoded bytes. A decode that
    // yields nothing gives an empty sketch.
    return std::string(bytes.c_str(), std::strlen(bytes.c_str()));
}

std::string AccountForms::delete_question(const std::string& title) {
    return T::deleteQuestionBefore + title + T::deleteQuestionAfter;
}
