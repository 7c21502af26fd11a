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
    ApiJson groups(const CallContext& call, bool with_ids);
    ApiJson update(const CallContext& call, bool with_ids);
    // getAlldocs / getdocslist: every published group; entries of the
    // published groups named by "ids" (raw "7,9,").
    ApiJson all_published(const CallContext& call);
    ApiJson published_list(const CallContext& call);

    ApiJson my_groups(const CallContext& call);
    ApiJson my_entries(const CallContext& call);
    ApiJson add_group(const CallContext& call);
    ApiJson delete_item(const CallContext& call);
    ApiJson publish(const CallContext& call);
    ApiJson add_entry(const CallContext& call);

private:
    const OfficialDocs& official_;
};
