#pragma once

#include <memory>

#include "app/settings.h"
#include "http/channel_endpoint.h"
#include "http/router.h"
#include "realtime/publisher.h"
#include "storage/database.h"

namespace zumbra::app {

// Opens storage and brings its schema up to date.
std::unique_ptr<storage::Database> open_storage(const Settings& settings);

// Everything a running service holds; the router is filled by each domain.
class ServiceParts;

class Service {
 public:
  Service(const Settings& settings, storage::Database& db);
  ~Service();

  const http::Router& router() const;
  // What every write calls after it commits.
  realtime::Publisher& publisher();
  // The Socket.IO endpoint served beside the API.
  http::ChannelEndpoint& channel();

 private:
  std::unique_ptr<ServiceParts> parts_;
};

}  // namespace zumbra::app
