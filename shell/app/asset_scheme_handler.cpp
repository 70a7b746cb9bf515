#include "app/asset_scheme_handler.h"

#include "assets/asset_server.h"

namespace zumbra::app {

platform::SchemeResponse AssetSchemeHandler::handle(const platform::SchemeRequest& request) {
  // Only the app's own host is served: another host is another origin.
  if (request.host != "main") {
    return {404, "text/plain; charset=utf-8", "Endereço desconhecido do Zumbra."};
  }
  assets::AssetResponse response = assets::serve_asset(table_, request.target);
  return {response.status, std::move(response.content_type), std::move(response.body)};
}

}  // namespace zumbra::app
