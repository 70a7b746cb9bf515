/*
 * Implements the marketplace link against an in-process iFood. Calls about stores, pauses and
 * hours go to SandboxMerchants, while order details and cancellation reasons are read from what
 * order_details_store saved when the order was sent. Each call about an order first lets
 * SandboxMerchants throw a failure a test asked for, so the service meets the same errors a real
 * link raises. Notices the service tells are kept per store, under their own mutex, for tests to
 * read back.
 */
#include "marketplace/sandbox/sandbox_marketplace.h"

#include <algorithm>

#include "common/clock.h"
#include "marketplace/intake_record.h"
#include "marketplace/sandbox/order_details_store.h"

namespace zumbra::marketplace {
namespace {

using sandbox::FaultOperation;

// Keeps a long-running demo from growing without end.
constexpr std::size_t kNoticesKeptPerStore = 1000;

// Looks up the failure for this code and subject and throws it as the link's own error type, as
// the real link would.
[[noreturn]] void fail(std::string_view code, ifood::Subject subject) {
  throw ifood::IfoodError(*sandbox::failure_of_code(code, subject, std::nullopt));
}

}  // namespace

// The default reads the real epoch time; a caller can pass another Clock to control time by hand.
sandbox::SandboxMerchants::Clock SandboxMarketplace::default_clock() {
  return [] { return now_epoch_ms(); };
}

// clock_ is declared before merchants_, so it is copied from clock before merchants_ takes the
// moved argument; both then hold the same function.
SandboxMarketplace::SandboxMarketplace(storage::Database& db,
                                       sandbox::SandboxMerchants::Clock clock)
    : db_(db), clock_(clock), merchants_(std::move(clock)) {}

// The store, pause and hours calls only hand over to SandboxMerchants, which takes its own lock
// and raises iFood's errors.
std::vector<MerchantState> SandboxMarketplace::merchants(const std::string& store_id,
                                                         const std::vector<MerchantLink>& links) {
  return merchants_.states(store_id, links);
}

MerchantDetail SandboxMarketplace::merchant(const std::string& store_id,
                                            const std::string& merchant_id) {
  return merchants_.detail(store_id, merchant_id);
}

std::vector<Pause> SandboxMarketplace::pauses(const std::string& store_id,
                                              const std::string& merchant_id) {
  return merchants_.pauses(store_id, merchant_id);
}

Pause SandboxMarketplace::create_pause(const std::string& store_id, const std::string& merchant_id,
                                       const std::string& description, std::int64_t now_ms,
                                       int minutes, int /*utc_offset_minutes*/) {
  return merchants_.create_pause(store_id, merchant_id, description, now_ms, minutes);
}

void SandboxMarketplace::end_pause(const std::string& store_id, const std::string& merchant_id,
                                   const std::string& pause_id) {
  merchants_.end_pause(store_id, merchant_id, pause_id);
}

std::vector<ifood::HoursInterval> SandboxMarketplace::opening_hours(
    const std::string& store_id, const std::string& merchant_id) {
  return merchants_.hours(store_id, merchant_id);
}

std::vector<ifood::HoursInterval> SandboxMarketplace::replace_opening_hours(
    const std::string& store_id, const std::string& merchant_id,
    const std::vector<ifood::HoursInterval>& week) {
  return merchants_.replace_hours(store_id, merchant_id, week);
}

sandbox::OrderExtras SandboxMarketplace::extras_of(const std::string& store_id,
                                                   const std::string& external_id) {
  // An order the sandbox never received gives iFood's not-found for an order, so details, reasons
  // and cancellation all fail the same way on an unknown id.
  auto extras =
      db_.read_transaction([&] { return sandbox::load_order_extras(db_, store_id, external_id); });
  if (!extras) fail("IFOOD_NOT_FOUND", ifood::Subject::kOrder);
  return std::move(*extras);
}

nlohmann::json SandboxMarketplace::order_details(const std::string& store_id,
                                                 const std::string& external_id) {
  // A planned fault is thrown before the order is looked up, so it fires even for an unknown
  // order.
  merchants_.fail_if_asked(store_id, FaultOperation::kOrderDetails, ifood::Subject::kOrder);
  sandbox::OrderExtras extras = extras_of(store_id, external_id);
  nlohmann::json details = std::move(extras.details);
  // The customer is stored apart from the details and is put back here under "customer", null when
  // none was sent.
  details["customer"] = std::move(extras.customer);
  return details;
}

std::vector<CancelReason> SandboxMarketplace::reasons_offered(const std::string& store_id,
                                                              const std::string& external_id) {
  // The extras are read first, so an unknown order is not-found even before its intake state is
  // checked.
  const sandbox::OrderExtras extras = extras_of(store_id, external_id);
  // iFood offers nothing once the order is over on its side.
  const auto record =
      db_.read_transaction([&] { return find_intake_by_external_id(db_, store_id, external_id); });
  // A missing intake record counts as still open and gets the saved reasons. Example: once the
  // order is concluded the list is empty, so request_cancellation then rejects every code.
  if (record &&
      (record->state == IntakeState::kCancelled || record->state == IntakeState::kConcluded)) {
    return {};
  }
  std::vector<CancelReason> reasons;
  for (const auto& reason : extras.cancellation_reasons) {
    reasons.push_back({reason.cancel_code_id, reason.description});
  }
  return reasons;
}

std::vector<CancelReason> SandboxMarketplace::cancellation_reasons(const std::string& store_id,
                                                                   const std::string& external_id) {
  merchants_.fail_if_asked(store_id, FaultOperation::kReasons, ifood::Subject::kOrder);
  return reasons_offered(store_id, external_id);
}

void SandboxMarketplace::request_cancellation(const std::string& store_id,
                                              const std::string& external_id,
                                              const std::string& code,
                                              const std::string& /*note*/) {
  merchants_.fail_if_asked(store_id, FaultOperation::kCancellation, ifood::Subject::kOrder);
  const auto offered = reasons_offered(store_id, external_id);
  // iFood refuses a code it did not offer for this order.
  if (std::none_of(offered.begin(), offered.end(),
                   [&](const CancelReason& reason) { return reason.code == code; })) {
    fail("IFOOD_REJECTED", ifood::Subject::kOrder);
  }
}

// Every notice kind is carried, so the service tells the sandbox all of them.
bool SandboxMarketplace::carries(Notice) const {
  return true;
}

void SandboxMarketplace::tell(const std::string& store_id, const std::string& external_id,
                              Notice notice) {
  // The fault is checked before the notice lock is taken, and a failed tell records nothing.
  merchants_.fail_if_asked(store_id, FaultOperation::kTell, ifood::Subject::kOrder);
  const std::lock_guard lock(notices_mutex_);
  auto& told = notices_[store_id];
  // Keeps at most kNoticesKeptPerStore per store: the 1001st notice drops the oldest, leaving the
  // latest 1000 in the order they were told.
  if (told.size() >= kNoticesKeptPerStore) told.erase(told.begin());
  // Stamped with the sandbox clock, the same one SandboxMerchants reads.
  told.push_back({external_id, notice, clock_()});
}

std::vector<ToldNotice> SandboxMarketplace::notices(const std::string& store_id) const {
  const std::lock_guard lock(notices_mutex_);
  const auto found = notices_.find(store_id);
  // Returns a copy made under the lock, so a caller can walk it while tell keeps appending; an
  // unknown store gives an empty list.
  return found == notices_.end() ? std::vector<ToldNotice>{} : found->second;
}

}  // namespace zumbra::marketplace
