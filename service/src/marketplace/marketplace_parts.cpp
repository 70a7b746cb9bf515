#include "marketplace/marketplace_parts.h"

#include "common/clock.h"
#include "marketplace/release.h"

namespace zumbra::marketplace {
namespace {

// Scheduled orders enter within a second of their time; the pass is two indexed reads.
constexpr std::chrono::milliseconds kReleaseInterval{1000};

std::unique_ptr<SandboxMarketplace> sandbox_if(const MarketplaceSettings& settings,
                                               storage::Database& db) {
  return settings.kind == MarketplaceKind::kSandbox ? std::make_unique<SandboxMarketplace>(db)
                                                    : nullptr;
}

}  // namespace

MarketplaceParts::MarketplaceParts(const MarketplaceSettings& settings,
                                   const records::DispatchDeps& dispatch)
    : deps(dispatch),
      sandbox(sandbox_if(settings, dispatch.db)),
      link(sandbox ? static_cast<MarketplaceLink&>(*sandbox) : no_marketplace),
      sandbox_token(settings.sandbox.token),
      intake(dispatch.db, dispatch.stores, dispatch.publisher),
      held(dispatch.db, dispatch.stores, dispatch.publisher),
      last_release_pass_ms(now_epoch_ms()),
      release_job("held-order-release", kReleaseInterval, [this] {
        const std::int64_t now = now_epoch_ms();
        sweep_held_orders(deps.db, deps.stores, deps.publisher, last_release_pass_ms, now);
        last_release_pass_ms = now;
      }) {}

}  // namespace zumbra::marketplace
