/*
 * Sets up iFood event polling. The constructor builds the stored-event sink and then the polling
 * loop, handing the loop that sink, merchants_to_poll as its source of merchants and log_pass for
 * reporting. Whenever the loop asks which merchants to poll, the polling lease is renewed first,
 * so only the instance holding it asks iFood for events.
 */
#include "marketplace/ifood_link/polling.h"

#include "common/clock.h"
#include "common/log.h"
#include "marketplace/ifood_link/service_lease.h"
#include "marketplace/merchant_links.h"

namespace zumbra::marketplace::ifood_link {
namespace {

// A failure always logs a warning. A pass that received no events logs nothing. Otherwise the pass
// logs at info level, or as a warning when saving or acknowledging failed.
void log_pass(const ifood::PollReport* report, const ifood::Failure* failure) {
  if (failure) {
    // An empty code: the pass failed here (storage), not at iFood.
    log_event("warn", "ifood_poll_failed",
              {{"code", failure->code.empty() ? "STORAGE" : failure->code}});
    return;
  }
  if (!report || report->received == 0) return;
  log_event(report->save_failed || report->acknowledgment_failed ? "warn" : "info", "ifood_polled",
            {{"received", report->received},
             {"saved", report->saved},
             {"duplicates", report->duplicates},
             {"heldBack", report->held_back},
             {"acknowledged", report->acknowledged},
             {"saveFailed", report->save_failed},
             {"acknowledgmentFailed", report->acknowledgment_failed}});
}

}  // namespace

IfoodPolling::IfoodPolling(storage::Database& db, const stores::StoreRepository& stores,
                           realtime::Publisher& publisher, ifood::IfoodApi& api,
                           std::string instance_id, ifood::PollingPlan plan, Clock clock)
    : db_(db),
      instance_id_(std::move(instance_id)),
      clock_(clock ? std::move(clock) : Clock(now_epoch_ms)),
      sink_(db, stores, publisher, clock_),
      loop_(
          api, sink_, [this] { return merchants_to_poll(); }, plan, log_pass) {}

// A storage failure here fails the pass; the loop waits longer before the next one.
std::vector<std::string> IfoodPolling::merchants_to_poll() {
  // Without the lease the list is empty, so this instance polls no merchant during that pass.
  // Holding it keeps the lease for kLeaseMs from now.
  if (!hold_lease(db_, kLeaseName, instance_id_, clock_(), kLeaseMs)) return {};
  return all_linked_merchant_ids(db_);
}

}  // namespace zumbra::marketplace::ifood_link
