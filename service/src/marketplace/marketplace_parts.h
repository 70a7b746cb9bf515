#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/periodic_task.h"
#include "marketplace/erasure/customer_data_erasure.h"
#include "marketplace/held_orders.h"
#include "marketplace/ifood/ifood_api.h"
#include "marketplace/ifood/ifood_client.h"
#include "marketplace/ifood_link/ifood_link.h"
#include "marketplace/ifood_link/polling.h"
#include "marketplace/marketplace_link.h"
#include "marketplace/marketplace_settings.h"
#include "marketplace/order_intake.h"
#include "marketplace/outbox/outbox_sender.h"
#include "marketplace/sandbox/sandbox_marketplace.h"
#include "records/dispatch_deps.h"

namespace zumbra::marketplace {

// The marketplace side of a running service: the link the settings chose (the sandbox, iFood, or
// none), the intake, the held orders, iFood's event polling (with iFood only), the outbox sender
// that tells the marketplace what changed, and the jobs: releasing scheduled orders and expiring
// stale ones, delivering the outbox, erasing customer data past its time.
struct MarketplaceParts {
  MarketplaceParts(const MarketplaceSettings& settings, const records::DispatchDeps& deps);

  const records::DispatchDeps& deps;
  std::unique_ptr<SandboxMarketplace> sandbox;  // only with the sandbox on
  // Only with iFood: one client (one token) for polling, the console's requests and notices.
  std::unique_ptr<ifood::IfoodClient> ifood_client;
  std::unique_ptr<ifood::IfoodApi> ifood_api;
  std::unique_ptr<ifood_link::IfoodLink> ifood;
  NoMarketplace no_marketplace;
  MarketplaceLink& link;
  std::string sandbox_token;
  OrderIntake intake;
  HeldOrders held;
  std::unique_ptr<outbox::OutboxSender> outbox;       // only with a marketplace to tell
  std::unique_ptr<ifood_link::IfoodPolling> polling;  // only with iFood; after all it uses
  std::int64_t last_release_pass_ms;  // the job's own: only its thread reads and writes it
  // Last: they stop before anything they use goes away.
  PeriodicTask release_job;
  std::unique_ptr<PeriodicTask> outbox_job;
  erasure::CustomerDataErasureJob erasure_job;
};

}  // namespace zumbra::marketplace
