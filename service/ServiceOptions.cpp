/*
 * Parses the service's command line into ServiceOptions fields. Each option except --help/-h and
 * --trust-proxy takes the next argument as its value. Numbers are range-checked by wholeNumber and
 * --token-idle goes through duration. --hash-cost is checked by PasswordHasher::cost_named but
 * kept as its text. Options not given keep the header's defaults, and --db is required unless help
 * was asked for.
 */
#include "ServiceOptions.h"

#include "PasswordHasher.h"

#include <cstdlib>

namespace {

bool wholeNumber(const std::string& text, long long low, long long high, long long& value) {
    // Only digits are taken, with no sign or spaces; the 12-digit cap keeps atoll well inside long
    // long.
    if (text.empty() || text.size() > 12) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    value = std::atoll(text.c_str());
    return value >= low && value <= high;
}

// "90", "90s", "15m", "12h", "30d".
bool duration(const std::string& text, long long& seconds) {
    // A last character that is not a unit letter leaves the text whole, so "90" is 90 seconds and
    // "15m" is 15 * 60 = 900.
    if (text.empty()) return false;
    long long unit = 1;
    std::string digits = text;
    switch (text.back()) {
    case 's':
        unit = 1;
        digits.pop_back();
        break;
    case 'm':
        unit = 60;
        digits.pop_back();
        break;
    case 'h':
        unit = 3600;
        digits.pop_back();
        break;
    case 'd':
        unit = 86400;
        digits.pop_back();
        break;
    default: break;
    }
    long long count = 0;
    // The count is 1 to 100000000, so the largest result, 100000000 * 86400 = 8640000000000, fits
    // easily; "0s" and a bare "m" both fail.
    if (!wholeNumber(digits, 1, 100000000, count)) return false;
    seconds = count * unit;
    return true;
}

}  // namespace

const char* ServiceOptions::usage() {
    return "usage: zav-service --db PATH|postgresql://USER@HOST/DB [--listen HOST:PORT] [--version-text TEXT]\n"
           "                   [--official-docs DIR] [--token-idle 30d] [--threads N] [--pool N]\n"
           "                   [--hash-cost interactive|moderate|minimum] [--statement-timeout MS]\n"
           "                   [--trust-proxy]\n";
}

bool ServiceOptions::parse(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            help = true;
            continue;
        }
        if (name == "--trust-proxy") {
            trust_proxy = true;
            continue;
        }
        // Checked after the two flags and before the table, so a bare word is an unexpected
        // argument while an unlisted --name is an unknown option.
        if (name.rfind("--", 0) != 0) {
            error = "unexpected argument " + name;
            return false;
        }
        static const char* const known[] = {"--listen",        "--db",         "--version-text",
                                            "--official-docs", "--token-idle", "--threads",
                                            "--pool",          "--hash-cost",  "--statement-timeout"};
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || name == k;
        if (!isKnown) {
            error = "unknown option " + name;
            return false;
        }
        // The next argument is taken as the value even if it begins with "--", so "--db --listen"
        // sets db to "--listen".
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        long long number = 0;
        if (name == "--listen") {
            // The last colon splits host from port, so a host that itself holds colons keeps them;
            // ":80" is refused because its host would be empty.
            const std::size_t colon = value.rfind(':');
            if (colon == std::string::npos || colon == 0 || !wholeNumber(value.substr(colon + 1), 0, 65535, number)) {
                error = "--listen wants HOST:PORT, got \"" + value + "\"";
                return false;
            }
            host = value.substr(0, colon);
            port = static_cast<int>(number);
        } else if (name == "--db") {
            db = value;
        } else if (name == "--version-text") {
            version_text = value;
        } else if (name == "--official-docs") {
            official_docs = value;
        } else if (name == "--token-idle") {
            if (!duration(value, token_idle_seconds)) {
                error = "--token-idle wants a time such as 3600, 90m, 12h or 30d, got \"" + value + "\"";
                return false;
            }
        } else if (name == "--threads" || name == "--pool") {
            // One range covers both options; the conditional after the check picks which field
            // receives the number.
            if (!wholeNumber(value, 1, 4096, number)) {
                error = name + " wants a number from 1 to 4096, got \"" + value + "\"";
                return false;
            }
            (name == "--threads" ? threads : pool) = static_cast<int>(number);
        } else if (name == "--hash-cost") {
            if (!PasswordHasher::cost_named(value)) {
                error = "--hash-cost wants interactive, moderate or minimum, got \"" + value + "\"";
                return false;
            }
            hash_cost = value;
        } else if (name == "--statement-timeout") {
            if (!wholeNumber(value, 1, 3600000, number)) {
                error = "--statement-timeout wants milliseconds from 1 to 3600000, got \"" + value + "\"";
                return false;
            }
            statement_timeout_ms = static_cast<int>(number);
        }
    }
    // Checked after the loop so option order does not matter; with --help a missing --db is
    // allowed.
    if (!help && db.empty()) {
        error = "--db is required (an SQLite file path or a postgresql:// address)";
        return false;
    }
    return true;
}
