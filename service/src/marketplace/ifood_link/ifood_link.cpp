/*
 * Answers the marketplace's questions and commands about iFood stores by calling IfoodApi. Two
 * caches sit under mutex_: the merchants the service may act for, and each merchant's
 * availability, both aged with clock_. Calls to iFood run outside the lock, and each cache entry
 * is stamped with the time taken just before its call. Creating or ending a pause drops that
 * merchant's cached status, so the next read asks iFood again. The store id arguments are not
 * used, and order notices map to iFood order actions.
 */
#include "marketplace/ifood_link/ifood_link.h"

#include "common/clock.h"
#include "common/log.h"
#include "marketplace/ifood/order_events.h"
#include "marketplace/ifood_link/order_details_mapping.h"
#include "marketplace/merchant_links.h"

namespace zumbra::marketplace::ifood_link {
namespace {

// iFood writes pause times in local time with an offset; unreadable ones are left out.
std::optional<Pause> pause_of(const ifood::Interruption& interruption) {
  // Both ends must parse, or the pause is dropped with a warning that names only its id.
  const auto start = ifood::instant_ms(interruption.start);
  const auto end = ifood::instant_ms(interruption.end);
  if (!start || !end) {
    log_event("warn", "ifood_pause_unreadable", {{"pauseId", interruption.id}});
    return std::nullopt;
  }
  return Pause{interruption.id, interruption.description, *start, *end};
}

}  // namespace

// When no clock is given, the system's epoch milliseconds are used.
IfoodLink::IfoodLink(ifood::IfoodApi& api, storage::Database& db, Clock clock)
    : api_(api), db_(db), clock_(clock ? std::move(clock) : Clock(now_epoch_ms)) {}

std::map<std::string, std::string> IfoodLink::authorised_merchants() {
  {
    const std::lock_guard lock(mutex_);
    // A list younger than kAuthorisedListMs is returned without calling iFood.
    if (authorised_ && clock_() - authorised_->read_at < kAuthorisedListMs) {
      return authorised_->names;
    }
  }
  // A failure here fails the whole list: without it nothing can be said of any store.
  Authorised fresh;
  // The stamp is taken before the call, so the list's age also counts the time iFood took. If
  // merchants() throws, the old list stays.
  fresh.read_at = clock_();
  for (const auto& summary : api_.merchants()) fresh.names[summary.id] = summary.name;
  // The lock is not held during the call, so two callers may both refresh, and the later write
  // wins.
  const std::lock_guard lock(mutex_);
  authorised_ = fresh;
  return fresh.names;
}

ifood::Availability IfoodLink::status(const std::string& merchant_id, bool fresh) {
  // fresh skips the cached value, but the answer read is still stored for later callers.
  if (!fresh) {
    const std::lock_guard lock(mutex_);
    const auto cached = statuses_.find(merchant_id);
    if (cached != statuses_.end() && clock_() - cached->second.read_at < kStatusMs) {
      return cached->second.availability;
    }
  }
  const std::int64_t read_at = clock_();
  // A throw here leaves the cache as it was.
  ifood::Availability availability = api_.merchant_status(merchant_id);
  const std::lock_guard lock(mutex_);
  statuses_[merchant_id] = {read_at, availability};
  return availability;
}

std::vector<MerchantState> IfoodLink::merchants(const std::string& /*store_id*/,
                                                const std::vector<MerchantLink>& links) {
  // No links means no call to iFood at all.
  if (links.empty()) return {};
  const auto authorised = authorised_merchants();
  std::vector<MerchantState> states;
  for (const auto& link : links) {
    MerchantState state;
    state.merchant_id = link.merchant_id;
    const auto named = authorised.find(link.merchant_id);
    // A merchant missing from iFood's list keeps the name stored with its link and gets no status
    // call.
    if (named == authorised.end()) {
      state.ifood_name = link.ifood_name;
      state.message = kNotAuthorisedMessage;
      states.push_back(std::move(state));
      continue;
    }
    state.authorised = true;
    state.ifood_name = named->second.empty() ? link.ifood_name : std::optional(named->second);
    // The stored name is rewritten only when iFood gives a non-empty name that differs from it, so
    // an unchanged name costs no write.
    if (!named->second.empty() && link.ifood_name != named->second) {
      remember_ifood_name(db_, link.merchant_id, named->second);
    }
    try {
      const ifood::Availability availability = status(link.merchant_id, false);
      state.open = availability.open;
      state.message = availability.message;
    } catch (const ifood::IfoodError& error) {
      // One store iFood cannot speak for now does not take the others down with it.
      state.message = error.failure().message;
    }
    states.push_back(std::move(state));
  }
  return states;
}

MerchantDetail IfoodLink::merchant(const std::string& /*store_id*/,
                                   const std::string& merchant_id) {
  const nlohmann::json registration = api_.merchant(merchant_id);
  // The detail view always asks iFood for the status, and that answer refreshes the cache that
  // merchants reads.
  const ifood::Availability availability = status(merchant_id, true);
  MerchantDetail detail;
  detail.open = availability.open;
  detail.message = availability.message;
  detail.operations = availability.operations;
  detail.registration = nlohmann::json::object();
  // Only these text fields are passed on, and every other registration field is dropped.
  for (const char* key : {"name", "corporateName", "description"}) {
    if (registration.contains(key) && registration[key].is_string()) {
      detail.registration[key] = registration[key];
    }
  }
  const auto address = registration.find("address");
  if (address != registration.end() && address->is_object()) {
    nlohmann::json kept = nlohmann::json::object();
    for (const char* key : {"street", "number", "district", "city", "state", "postalCode"}) {
      if (address->contains(key) && (*address)[key].is_string()) kept[key] = (*address)[key];
    }
    // An address object is always passed on as an object, even an empty one when none of its
    // fields is text.
    detail.registration["address"] = kept;
  }
  return detail;
}

std::vector<Pause> IfoodLink::pauses(const std::string& /*store_id*/,
                                     const std::string& merchant_id) {
  std::vector<Pause> pauses;
  for (const auto& interruption : api_.interruptions(merchant_id)) {
    if (auto pause = pause_of(interruption)) pauses.push_back(std::move(*pause));
  }
  return pauses;
}

Pause IfoodLink::create_pause(const std::string& /*store_id*/, const std::string& merchant_id,
                              const std::string& description, std::int64_t now_ms, int minutes,
                              int utc_offset_minutes) {
  // If iFood refuses, the exception leaves the cached status untouched.
  const ifood::Interruption created =
      api_.create_interruption(merchant_id, description, now_ms, minutes, utc_offset_minutes);
  {
    const std::lock_guard lock(mutex_);
    statuses_.erase(merchant_id);  // the store's status changes with the pause
  }
  if (auto pause = pause_of(created)) return *pause;
  // iFood kept the pause but wrote its times oddly: answer with what was asked for.
  return Pause{created.id, description, now_ms,
               now_ms + static_cast<std::int64_t>(minutes) * 60'000};
}

void IfoodLink::end_pause(const std::string& /*store_id*/, const std::string& merchant_id,
                          const std::string& pause_id) {
  api_.delete_interruption(merchant_id, pause_id);
  // The cached status is dropped only after the delete goes through, so a throw from it keeps the
  // status.
  const std::lock_guard lock(mutex_);
  statuses_.erase(merchant_id);
}

std::vector<ifood::HoursInterval> IfoodLink::opening_hours(const std::string& /*store_id*/,
                                                           const std::string& merchant_id) {
  return api_.opening_hours(merchant_id);
}

std::vector<ifood::HoursInterval> IfoodLink::replace_opening_hours(
    const std::string& /*store_id*/, const std::string& merchant_id,
    const std::vector<ifood::HoursInterval>& week) {
  return api_.set_opening_hours(merchant_id, week);
}

nlohmann::json IfoodLink::order_details(const std::string& /*store_id*/,
                                        const std::string& external_id) {
  return details_for_console(api_.order(external_id));
}

std::vector<CancelReason> IfoodLink::cancellation_reasons(const std::string& /*store_id*/,
                                                          const std::string& external_id) {
  std::vector<CancelReason> reasons;
  for (const auto& reason : api_.cancellation_reasons(external_id)) {
    // Each of iFood's reasons is copied as its code id and its description.
    reasons.push_back({reason.cancel_code_id, reason.description});
  }
  return reasons;
}

void IfoodLink::request_cancellation(const std::string& /*store_id*/,
                                     const std::string& external_id, const std::string& code,
                                     const std::string& note) {
  api_.request_cancellation(external_id, code, note);
}

// iFood has no call for "delivered": it concludes the order by itself.
bool IfoodLink::carries(Notice notice) const {
  // These are exactly the notices that tell sends to iFood.
  return notice == Notice::kReadyForPickup || notice == Notice::kDispatched;
}

void IfoodLink::tell(const std::string& /*store_id*/, const std::string& external_id,
                     Notice notice) {
  switch (notice) {
    case Notice::kReadyForPickup:
      api_.act_on_order(external_id, ifood::OrderAction::kReadyToPickup);
      return;
    case Notice::kDispatched:
      api_.act_on_order(external_id, ifood::OrderAction::kDispatch);
      return;
    // kDelivered, and any value outside the enumerators, leaves the switch and reaches the refusal
    // below.
    case Notice::kDelivered:
      break;
  }
  // The refusal is built from a 422 outcome about an order, so it reaches callers as the
  // IfoodError that failure_for gives such an answer.
  ifood::Outcome refused;
  refused.http_status = 422;
  throw ifood::IfoodError(ifood::failure_for(refused, ifood::Subject::kOrder));
}

}  // namespace zumbra::marketplace::ifood_link
