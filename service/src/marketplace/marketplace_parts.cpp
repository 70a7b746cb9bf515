/*
 * Builds the marketplace side of a running service from its settings. Helpers create the sandbox
 * or the iFood client only when the settings choose that kind. The constructor chains client, API
 * and IfoodLink, then picks the link: the sandbox if present, else iFood, else the member
 * NoMarketplace. The outbox sender and its job exist only when a real link does, and polling
 * exists only with iFood's API. The release job sweeps held orders once a second over the span
 * since its previous pass.
 */
#include "marketplace/marketplace_parts.h"

#include <thread>

#include "common/clock.h"
#include "common/ids.h"
#include "marketplace/ifood/curl_transport.h"
#include "marketplace/outbox/outbox_rules.h"
#include "marketplace/release.h"

namespace zumbra::marketplace {
namespace {

// Scheduled orders enter within a second of their time; the pass is two indexed reads.
constexpr std::chrono::milliseconds kReleaseInterval{1000};
// A change reaches the marketplace within a couple of seconds when it is up.
constexpr std::chrono::milliseconds kOutboxInterval{2000};
// The sandbox answers in-process: a short lease hands a crashed sender's notices over sooner.
constexpr std::chrono::milliseconds kSandboxOutboxLease{30'000};

// Null for any other kind; chosen_link reads null as absent.
std::unique_ptr<SandboxMarketplace> sandbox_if(const MarketplaceSettings& settings,
                                               storage::Database& db) {
  return settings.kind == MarketplaceKind::kSandbox ? std::make_unique<SandboxMarketplace>(db)
                                                    : nullptr;
}

std::unique_ptr<ifood::IfoodClient> ifood_client_if(const MarketplaceSettings& settings) {
  if (settings.kind != MarketplaceKind::kIfood) return nullptr;
  return std::make_unique<ifood::IfoodClient>(settings.ifood,
                                              std::make_shared<ifood::CurlTransport>());
}

// A single settings kind means at most one of sandbox and ifood is ever built, so the order of the
// checks only matters for falling back to none.
MarketplaceLink& chosen_link(SandboxMarketplace* sandbox, ifood_link::IfoodLink* ifood,
                             NoMarketplace& none) {
  if (sandbox) return *sandbox;
  if (ifood) return *ifood;
  return none;
}

}  // namespace

// Members are built in the header's declaration order, and each initialiser uses only members
// declared above it: no_marketplace comes before link, ifood_api before polling, and outbox before
// outbox_job. Reordering the struct can therefore bind to a member not yet built. The outbox lease
// comes from the iFood settings, or is the shorter sandbox constant. The clock and sleep are
// passed in as lambdas. last_release_pass_ms starts at construction time, so the first sweep looks
// back only to when the service started.
MarketplaceParts::MarketplaceParts(const MarketplaceSettings& settings,
                                   const records::DispatchDeps& dispatch)
    : deps(dispatch),
      sandbox(sandbox_if(settings, dispatch.db)),
      ifood_client(ifood_client_if(settings)),
      ifood_api(ifood_client ? std::make_unique<ifood::IfoodApi>(*ifood_client) : nullptr),
      ifood(ifood_api ? std::make_unique<ifood_link::IfoodLink>(*ifood_api, dispatch.db) : nullptr),
      link(chosen_link(sandbox.get(), ifood.get(), no_marketplace)),
      sandbox_token(settings.sandbox.token),
      intake(dispatch.db, dispatch.stores, dispatch.publisher),
      held(dispatch.db, dispatch.stores, dispatch.publisher),
      outbox(sandbox || ifood
                 ? std::make_unique<outbox::OutboxSender>(
                       dispatch.db, link, dispatch.publisher, new_record_id(),
                       settings.kind == MarketplaceKind::kIfood
                           ? outbox::lease_length(settings.ifood)
                           : kSandboxOutboxLease,
                       [] { return now_epoch_ms(); },
                       [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); })
                 : nullptr),
      polling(ifood_api ? std::make_unique<ifood_link::IfoodPolling>(dispatch.db, dispatch.stores,
                                                                     dispatch.publisher, *ifood_api,
                                                                     "instance-" + new_record_id())
                        : nullptr),
      last_release_pass_ms(now_epoch_ms()),
      release_job("held-order-release", kReleaseInterval,
                  [this] {
                    // A single clock reading both ends this sweep and becomes the start of the
                    // next one, so each pass begins where the previous one ended.
                    const std::int64_t now = now_epoch_ms();
                    sweep_held_orders(deps.db, deps.stores, deps.publisher, last_release_pass_ms,
                                      now);
                    // Stored only after the sweep returns. If the sweep throws, the old start
                    // remains and the next pass covers that span again.
                    last_release_pass_ms = now;
                  }),
      outbox_job(outbox ? std::make_unique<PeriodicTask>("marketplace-outbox", kOutboxInterval,
                                                         [this] { outbox->pass(); })
                        : nullptr),
      erasure_job(dispatch.db, dispatch.publisher) {}

}  // namespace zumbra::marketplace
