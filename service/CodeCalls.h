#pragma once
// "/index.php/Api/Code/...": each user's cloud code library, keyed by title.
// A second upload under a title refuses rather than overwrites; fetch answers
// the code as Base64 of its UTF-8 text in one line.
#include "ApiAnswer.h"

class CallContext;

class CodeCalls {
public:
    ApiAnswer list(const CallContext& call);
    ApiAnswer save(const CallContext& call);
    ApiAnswer find(const CallContext& call);
    ApiAnswer remove(const CallContext& call);
};
