/*
 * Serves each user's code library. It lists codes with a forgiving keyword match, saves them after
 * size, length, GBK and privacy checks, fetches one as Base64, and deletes by title. Every call
 * resolves the user from the session token first, so an ended session is reported before any value
 * is checked. The store's save_code decides duplicate titles and the per-user limit, and each of
 * its outcomes maps to an answer.
 */
#include "CodeCalls.h"

#include "CallContext.h"
#include "CallOutcome.h"
#include "FormValues.h"
#include "ServiceLimits.h"
#include "ServiceTexts.h"
#include "TextRules.h"
#include "docdb/Base64.h"
#include "platform/TextCodec.h"
#include "store/ServiceStore.h"

#include <vector>

namespace {

// The editor sends its keyword raw: GBK bytes, "&" and "=" included. Another
// client may send UTF-8 or percent-encode it. Every reading that is a valid
// text is tried; a title matching any of them is listed.
std::vector<std::string> keywordReadings(const std::string& raw) {
    std::vector<std::string> readings;
    // Readings are kept free of duplicates so the same text is not matched twice; their order is
    // preserved.
    auto add = [&readings](std::string reading) {
        for (const std::string& known : readings)
            if (known == reading) return;
        readings.push_back(std::move(reading));
    };
    bool ascii = true;
    // Pure ASCII reads the same under UTF-8 and GBK, so it yields a single reading and skips the
    // GBK conversion.
    for (unsigned char c : raw) ascii = ascii && c < 0x80;
    // Example: GBK bytes that are not valid UTF-8 skip this reading and get only the converted
    // one, while bytes valid as both yield two readings.
    if (ascii || TextRules::valid_utf8(raw)) add(raw);
    if (!ascii && TextRules::valid_gbk(raw)) add(gbk_to_utf8(raw));
    if (raw.find('%') != std::string::npos) {
        // A "%" not followed by two hex digits makes decoding fail, leaving only the readings
        // added above.
        std::optional<std::string> decoded = FormValues::percent_decoded(raw);
        if (decoded && TextRules::valid_utf8(*decoded)) add(*decoded);
    }
    return readings;
}

std::string checkedTitle(const CallContext& call) {
    const std::string title = call.text("title");
    if (title.empty()) throw Refusal{ServiceTexts::titleEmpty};
    // The title must pass fits_gbk after its length check; when it fails, the message names the
    // field.
    if (TextRules::char_count(title) > ServiceLimits::titleMaxChars) throw Refusal{ServiceTexts::titleLength};
    if (!TextRules::fits_gbk(title)) throw Refusal{ServiceTexts::unsavableText, ServiceTexts::fieldName("title")};
    return title;
}

}  // namespace

ApiAnswer CodeCalls::list(const CallContext& call) {
    const long long user = call.user();
    const std::string keyword = call.raw_or_empty("keyword");
    const std::vector<std::string> readings = keywordReadings(keyword);
    // An empty list means the keyword was none of ASCII, UTF-8, GBK or percent-encoded UTF-8. An
    // empty keyword still yields one empty reading and passes.
    if (readings.empty()) throw Refusal{ServiceTexts::badKeyword};

    ApiAnswer answer = ApiAnswer::success(ServiceTexts::fetched);
    answer.begin_array("list");
    for (const StoredCode& code : call.store().list_code(user)) {
        // An empty keyword lists every code. Otherwise a title matches when any of the readings is
        // found in it, ignoring case.
        bool matches = keyword.empty();
        for (const std::string& reading : readings)
            matches = matches || TextRules::contains_ignoring_case(code.title, reading);
        if (!matches) continue;
        answer.begin_object()
            .member("title", code.title)
            .member("describe", code.describe)
            .member("is_private", code.is_private == 2 ? "2" : "1")
            .member("create_time", code.created_at)
            .end_object();
    }
    return answer.end_array();
}

ApiAnswer CodeCalls::save(const CallContext& call) {
    const long long user = call.user();
    // Code and describe may contain tab, CR and LF; the title may not.
    const std::string code = call.text("code", true);
    const std::string title = checkedTitle(call);
    const std::string describe = call.text("describe", true);
    const std::string privacy = call.raw_or_empty("is_private");
    // The code limit counts bytes of the UTF-8 text, while the describe and title limits go
    // through char_count.
    if (code.size() > ServiceLimits::codeMaxBytes) throw Refusal{ServiceTexts::codeSize};
    if (!TextRules::fits_gbk(code)) throw Refusal{ServiceTexts::unsavableText, ServiceTexts::fieldName("code")};
    if (TextRules::char_count(describe) > ServiceLimits::describeMaxChars) throw Refusal{ServiceTexts::describeLength};
    if (!TextRules::fits_gbk(describe)) throw Refusal{ServiceTexts::unsavableText, ServiceTexts::fieldName("describe")};
    // Privacy is read raw, so only the exact strings "1" and "2" pass; an encoded or missing value
    // is refused.
    if (privacy != "1" && privacy != "2") throw Refusal{ServiceTexts::privacyValue};

    switch (call.store().save_code(user, title, code, describe, privacy == "2" ? 2 : 1, call.now(),
                                   ServiceLimits::codesPerUser)) {
    case ServiceStore::Saved::duplicate: throw Refusal{ServiceTexts::titleTaken};
    case ServiceStore::Saved::limit_reached: throw Refusal{ServiceTexts::codeCount};
    case ServiceStore::Saved::created: break;
    }
    return ApiAnswer::success(ServiceTexts::uploaded);
}

ApiAnswer CodeCalls::find(const CallContext& call) {
    const long long user = call.user();
    const std::string title = call.text("title");
    std::optional<std::string> code = call.store().find_code(user, title);
    if (!code) throw Refusal{ServiceTexts::codeMissing};
    return ApiAnswer::success(ServiceTexts::fetched).member("data", base64_encode(*code));
}

ApiAnswer CodeCalls::remove(const CallContext& call) {
    const long long user = call.user();
    const std::string title = call.text("title");
    if (!call.store().delete_code(user, title)) throw Refusal{ServiceTexts::codeMissing};
    return ApiAnswer::success(ServiceTexts::deleted);
}
