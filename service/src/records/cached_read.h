#pragma once

#include <functional>
#include <string>

#include "http/message.h"
#include "records/read_cache.h"

namespace zumbra::records {

// A 200 JSON answer of one of the store's shift lists: from the cache when the store has not
// changed since it was built, otherwise built (checks included) as JSON text, kept and sent. The
// key names the request (path and query); answers are kept per store, so no store ever reads
// another's.
http::HttpResponse cached_json_read(ReadCache& cache, const std::string& store_id,
                                    const http::HttpRequest& request,
                                    const std::function<std::string()>& build);

}  // namespace zumbra::records
