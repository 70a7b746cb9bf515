/*
 * Maps Notice values to and from their stored names, and implements the link used when no
 * marketplace is configured. Every NoMarketplace call throws the same not-configured failure,
 * except carries. carries answers false without throwing, so a caller can learn that nothing can
 * be told without catching anything.
 */
#include "marketplace/marketplace_link.h"

#include "marketplace/ifood/ifood_error.h"

namespace zumbra::marketplace {
namespace {

// Each NoMarketplace call ends here. The failure is always built for the merchant subject,
// whatever the call was about, so every call gets the same answer.
[[noreturn]] void not_configured() {
  throw ifood::IfoodError(ifood::failure_for({.not_configured = true}, ifood::Subject::kMerchant));
}

}  // namespace

std::string_view notice_name(Notice notice) {
  switch (notice) {
    case Notice::kReadyForPickup:
      return "READY_FOR_PICKUP";
    case Notice::kDispatched:
      return "DISPATCHED";
    case Notice::kDelivered:
      return "DELIVERED";
  }
  // Reached only for a value outside the enum's three members, such as one cast from an integer.
  return "UNKNOWN";
}

std::optional<Notice> notice_named(std::string_view name) {
  // The lookup goes back through notice_name, so the two functions cannot disagree on spelling. A
  // new Notice must also be added to this list, or its stored name reads back as nothing.
  for (const Notice notice : {Notice::kReadyForPickup, Notice::kDispatched, Notice::kDelivered}) {
    if (notice_name(notice) == name) return notice;
  }
  return std::nullopt;
}

std::vector<MerchantState> NoMarketplace::merchants(const std::string&,
                                                    const std::vector<MerchantLink>&) {
  not_configured();
}

MerchantDetail NoMarketplace::merchant(const std::string&, const std::string&) {
  not_configured();
}

std::vector<Pause> NoMarketplace::pauses(const std::string&, const std::string&) {
  not_configured();
}

Pause NoMarketplace::create_pause(const std::string&, const std::string&, const std::string&,
                                  std::int64_t, int, int) {
  not_configured();
}

void NoMarketplace::end_pause(const std::string&, const std::string&, const std::string&) {
  not_configured();
}

std::vector<ifood::HoursInterval> NoMarketplace::opening_hours(const std::string&,
                                                               const std::string&) {
  not_configured();
}

std::vector<ifood::HoursInterval> NoMarketplace::replace_opening_hours(
    const std::string&, const std::string&, const std::vector<ifood::HoursInterval>&) {
  not_configured();
}

nlohmann::json NoMarketplace::order_details(const std::string&, const std::string&) {
  not_configured();
}

std::vector<CancelReason> NoMarketplace::cancellation_reasons(const std::string&,
                                                              const std::string&) {
  not_configured();
}

void NoMarketplace::request_cancellation(const std::string&, const std::string&, const std::string&,
                                         const std::string&) {
  not_configured();
}

// The only member here that does not throw.
bool NoMarketplace::carries(Notice) const {
  return false;
}

void NoMarketplace::tell(const std::string&, const std::string&, Notice) {
  not_configured();
}

}  // namespace zumbra::marketplace
