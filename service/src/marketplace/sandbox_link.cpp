#include "marketplace/sandbox_link.h"

#include "common/clock.h"
#include "marketplace/ifood/ifood_error.h"

namespace zumbra::marketplace {
namespace {

// Keeps a long-running demo from growing without end.
constexpr std::size_t kNoticesKeptPerStore = 1000;

// The error is built from a bare HTTP 404 through failure_for, so callers get whatever failure a
// real iFood not-found for that subject maps to.
[[noreturn]] void not_found(ifood::Subject subject) {
  throw ifood::IfoodError(ifood::failure_for({.http_status = 404}, subject));
}

}  // namespace

// Returns exactly one state per link, in the links' order. A link the sandbox does not know comes
// back unauthorised with a message instead of throwing, so one missing merchant does not hide the
// others.
std::vector<MerchantState> SandboxMarketplace::merchants(const std::string& store_id,
                                                         const std::vector<MerchantLink>& links) {
  const std::lock_guard lock(mutex_);
  // The store is looked up once, before the loop. A store with no merchants set leaves every link
  // unknown.
  const auto store = merchants_.find(store_id);
  std::vector<MerchantState> states;
  for (const MerchantLink& link : links) {
    MerchantState state;
    state.merchant_id = link.merchant_id;
    const SandboxMerchant* known = nullptr;
    if (store != merchants_.end()) {
      if (const auto it = store->second.find(link.merchant_id); it != store->second.end()) {
        // The pointer into the map is only read while the lock is still held.
        known = &it->second;
      }
    }
    if (known != nullptr) {
      state.authorised = true;
      state.ifood_name = known->ifood_name;
      state.open = known->open;
      state.message = known->message;
    } else {
      state.message = "Esta loja não existe no iFood de testes.";
    }
    states.push_back(std::move(state));
  }
  return states;
}

SandboxMerchant SandboxMarketplace::known_merchant(const std::string& store_id,
                                                   const std::string& merchant_id) const {
  const std::lock_guard lock(mutex_);
  const auto store = merchants_.find(store_id);
  if (store == merchants_.end()) not_found(ifood::Subject::kMerchant);
  const auto it = store->second.find(merchant_id);
  if (it == store->second.end()) not_found(ifood::Subject::kMerchant);
  return it->second;
}

MerchantDetail SandboxMarketplace::merchant(const std::string& store_id,
                                            const std::string& merchant_id) {
  // known_merchant takes the lock itself and returns a copy, so the mutex is free again before the
  // JSON is built. Calling it while already holding mutex_ would deadlock, since std::mutex is not
  // recursive.
  const SandboxMerchant known = known_merchant(store_id, merchant_id);
  nlohmann::json registration = nlohmann::json::object();
  // The registration object gets a name only when one was set; otherwise it stays an empty object.
  if (known.ifood_name) registration["name"] = *known.ifood_name;
  return {known.open, known.message, registration, {}};
}

std::vector<Pause> SandboxMarketplace::pauses(const std::string& store_id,
                                              const std::string& merchant_id) {
  // The lookup only throws for an unknown merchant; a known one has no pauses in the sandbox.
  known_merchant(store_id, merchant_id);
  return {};
}

Pause SandboxMarketplace::create_pause(const std::string& store_id, const std::string& merchant_id,
                                       const std::string&, std::int64_t, int, int) {
  // An unknown merchant throws from the lookup, and a known one reaches the merchant not-found
  // below, so no pause is ever created.
  known_merchant(store_id, merchant_id);
  not_found(ifood::Subject::kMerchant);
}

void SandboxMarketplace::end_pause(const std::string&, const std::string&, const std::string&) {
  // Throws for every input, under the interruption subject rather than the merchant one.
  not_found(ifood::Subject::kInterruption);
}

std::vector<ifood::HoursInterval> SandboxMarketplace::opening_hours(
    const std::string& store_id, const std::string& merchant_id) {
  known_merchant(store_id, merchant_id);
  return {};
}

std::vector<ifood::HoursInterval> SandboxMarketplace::replace_opening_hours(
    const std::string& store_id, const std::string& merchant_id,
    const std::vector<ifood::HoursInterval>&) {
  known_merchant(store_id, merchant_id);
  not_found(ifood::Subject::kMerchant);
}

nlohmann::json SandboxMarketplace::order_details(const std::string&, const std::string&) {
  not_found(ifood::Subject::kOrder);
}

std::vector<CancelReason> SandboxMarketplace::cancellation_reasons(const std::string&,
                                                                   const std::string&) {
  // Answers an empty list for any store and order, without an error.
  return {};
}

void SandboxMarketplace::request_cancellation(const std::string&, const std::string&,
                                              const std::string&, const std::string&) {
  not_found(ifood::Subject::kOrder);
}

// Every notice kind is accepted, so tell sees all of them.
bool SandboxMarketplace::carries(Notice) const {
  return true;
}

void SandboxMarketplace::tell(const std::string& store_id, const std::string& external_id,
                              Notice notice) {
  const std::lock_guard lock(mutex_);
  auto& told = notices_[store_id];
  // Once a store holds 1000 notices, the oldest one is dropped before the append, so the list
  // stays at 1000 with the newest last.
  if (told.size() >= kNoticesKeptPerStore) told.erase(told.begin());
  told.push_back({external_id, notice, now_epoch_ms()});
}

void SandboxMarketplace::set_merchant(const std::string& store_id, const std::string& merchant_id,
                                      SandboxMerchant merchant) {
  const std::lock_guard lock(mutex_);
  // operator[] creates the store's inner map on first use and overwrites a merchant that was
  // already set.
  merchants_[store_id][merchant_id] = std::move(merchant);
}

std::vector<ToldNotice> SandboxMarketplace::notices(const std::string& store_id) const {
  const std::lock_guard lock(mutex_);
  const auto it = notices_.find(store_id);
  // Returns a copy, so the caller can read it after the lock is released. An unknown store gives
  // an empty list.
  return it == notices_.end() ? std::vector<ToldNotice>{} : it->second;
}

}  // namespace zumbra::marketplace
