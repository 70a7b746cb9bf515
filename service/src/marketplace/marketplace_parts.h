#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/periodic_task.h"
#include "marketplace/held_orders.h"
#include "marketplace/marketplace_link.h"
#include "marketplace/marketplace_settings.h"
#include "marketplace/order_intake.h"
#include "marketplace/sandbox/sandbox_marketplace.h"
#include "records/dispatch_deps.h"

namespace zumbra::marketplace {

// The marketplace side of a running service: the link the settings chose (the sandbox, or none),
// the intake, the held orders, and the job that releases scheduled orders and expires stale ones.
struct MarketplaceParts {
  MarketplaceParts(const MarketplaceSettings& settings, const records::DispatchDeps& deps);

  const records::DispatchDeps& deps;
  std::unique_ptr<SandboxMarketplace> sandbox;  // only with the sandbox on
  NoMarketplace no_marketplace;
  MarketplaceLink& link;
  std::string sandbox_token;
  OrderIntake intake;
  HeldOrders held;
  std::int64_t last_release_pass_ms;  // the job's own: only its thread reads and writes it
  PeriodicTask release_job;           // last: it stops before anything it uses goes away
};

}  // namespace zumbra::marketplace
