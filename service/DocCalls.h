#pragma once
// "/index.php/Api/Lib/...": the official documentation (groups 1-6, from
// OfficialDocs), the groups users have published, and each user's own groups
// and entries. Groups and entries of users share one id space above every
// official id, since delgroup takes an id of either kind.
#include "ApiAnswer.h"

class CallContext;
class OfficialDocs;

class DocCalls {
public:
    explicit DocCalls(const OfficialDocs& official);

    // getgroup / updatedocs: the official groups (entries), plus the published
    // groups named by "ids" (G-encoded "7,9,") when the request carries it.
    ApiAnswer groups(const CallContext& call, bool with_ids);
    ApiAnswer update(const CallContext& call, bool with_ids);
    // getAlldocs / getdocslist: every published group; entries of the
    // published groups named by "ids" (raw "7,9,").
    ApiAnswer all_published(const CallContext& call);
    ApiAnswer published_list(const CallContext& call);

    ApiAnswer my_groups(const CallContext& call);
    ApiAnswer my_entries(const CallContext& call);
    ApiAnswer add_group(const CallContext& call);
    ApiAnswer delete_item(const CallContext& call);
    ApiAnswer publish(const CallContext& call);
    ApiAnswer add_entry(const CallContext& call);

private:
    const OfficialDocs& official_;
};
