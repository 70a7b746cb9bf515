/*
 * Registers a staff-only GET route that serves a folder's files as JSON. Every regular file is
 * read into a map keyed by file name when the route is registered, so a folder or file that cannot
 * be read makes registration throw instead of a later request.
 */
#include "app/bench_baseline_route.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "http/api_error.h"
#include "records/request_fields.h"

namespace zumbra::app {

void register_bench_baseline_route(http::Router& router, const auth::Authenticator& authenticator,
                                   const std::filesystem::path& folder) {
  // Read everything now: the requests only copy bytes already in memory.
  auto bodies = std::make_shared<std::map<std::string, std::string>>();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Subdirectories and other non-regular entries are skipped, so their names answer 404.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    if (!in) throw std::runtime_error("não foi possível ler " + entry.path().string());
    (*bodies)[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The lambda keeps its own shared_ptr to the map, which stays alive after this function returns;
  // authenticator is held by reference and must outlive the router.
  router.get("/bench/baseline/{name}",
             [&authenticator, bodies](const http::RequestContext& context) {
               // The sign-in check runs before the lookup, so a caller without access gets that
               // error even for an unknown name.
               records::require_staff(authenticator, context.request);
               const auto found = bodies->find(context.params.at("name"));
               if (found == bodies->end()) {
                 throw http::ApiError(404, "NOT_FOUND", "Arquivo de referência não encontrado.");
               }
               http::HttpResponse response;
               response.set_header("Content-Type", "application/json; charset=utf-8");
               response.body = found->second;
               return response;
             });
}

}  // namespace zumbra::app
