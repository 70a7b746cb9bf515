/*
 * Starts the HTTP service. It loads settings, raises the open-file limit, opens storage and wires
 * every domain into a Service. It then serves the service's router behind the CORS policy,
 * alongside the realtime channel endpoint. The address is logged and printed before run blocks,
 * and 0 is returned only once run returns.
 */
#include <iostream>

#include "app/commands.h"
#include "app/descriptor_limit.h"
#include "app/load_settings.h"
#include "app/wiring.h"
#include "common/log.h"
#include "http/cors.h"
#include "http/dispatcher.h"
#include "http/server.h"

namespace zumbra::app {

int serve_command(const std::vector<std::string>& flag_args) {
  const Settings settings = load_settings(flag_args);
  // Raised before storage is opened and the server listens; the resulting soft and hard limits are
  // logged.
  const DescriptorLimit descriptors = raise_descriptor_limit();
  log_event("info", "descriptor_limit", {{"soft", descriptors.soft}, {"hard", descriptors.hard}});
  auto db = open_storage(settings);
  Service service(settings, *db);
  const http::CorsPolicy cors(settings.allowed_origins);
  const http::Dispatcher dispatcher(service.router(), cors);

  http::HttpServer server(dispatcher, settings.server, &service.channel());
  // listen binds before run, so the actual port is known here even when the configured port is 0.
  const auto endpoint = server.listen();
  const std::string address =
      endpoint.address().to_string() + ":" + std::to_string(endpoint.port());
  log_event("info", "listening", {{"address", address}, {"threads", settings.server.threads}});
  // Scripts and tests wait for this line to learn the port (listen port 0).
  std::cout << "listening on " << address << std::endl;

  server.run();
  return 0;
}

}  // namespace zumbra::app
