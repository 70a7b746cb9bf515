/*
 * Serves a JSON read from the per-store cache, building and keeping it only on a miss.
 */
#include "records/cached_read.h"

#include "http/json_body.h"

namespace zumbra::records {

http::HttpResponse cached_json_read(ReadCache& cache, const std::string& store_id,
                                    const http::HttpRequest& request,
                                    const std::function<std::string()>& build) {
  const std::string key = request.path + "?" + request.query;
  if (const ReadCache::Body body = cache.find(store_id, key)) {
    return http::json_text_response(200, *body);
  }
  // Read before build runs, so the kept body is tagged with the generation it was built from, not
  // one a write during the build may have moved to.
  const std::uint64_t generation = cache.generation(store_id);
  http::HttpResponse response = http::json_text_response(200, build());
  cache.keep(store_id, key, generation, response.body);
  return response;
}

}  // namespace zumbra::records
