/*
 * Declares ScriptedLink, a MarketplaceLink double for tests. Tests script it through fail_with and
 * refuse_to_carry and inspect it through told and attempts. Its mutex-guarded fields let the
 * scripting test and the code under test use it from different threads, while the attempt counter
 * is atomic and read without the lock. Every call other than carries and tell throws not-found.
 */
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "marketplace/ifood/ifood_error.h"
#include "marketplace/marketplace_link.h"

namespace zumbra::marketplace_testing {

// A marketplace peer for the outbox's tests: it records every notice it takes, and refuses them
// while told to. Only the notices matter here; the other calls answer "not found".
class ScriptedLink : public marketplace::MarketplaceLink {
 public:
  // One notice that tell accepted, kept in call order.
  struct Told {
    std::string store_id;
    std::string external_id;
    marketplace::Notice notice;
  };

  // Every notice fails with `failure` until cleared with nothing.
  void fail_with(std::optional<marketplace::ifood::Failure> failure);
  // Notices this marketplace has no way to hear.
  void refuse_to_carry(marketplace::Notice notice);
  std::vector<Told> told() const;
  // Read without the mutex; counts every call to tell, including those that threw.
  int attempts() const { return attempts_; }

  std::vector<marketplace::MerchantState> merchants(
      const std::string& store_id, const std::vector<marketplace::MerchantLink>& links) override;
  marketplace::MerchantDetail merchant(const std::string& store_id,
                                       const std::string& merchant_id) override;
  std::vector<marketplace::Pause> pauses(const std::string& store_id,
                                         const std::string& merchant_id) override;
  marketplace::Pause create_pause(const std::string& store_id, const std::string& merchant_id,
                                  const std::string& description, std::int64_t now_ms, int minutes,
                                  int utc_offset_minutes) override;
  void end_pause(const std::string& store_id, const std::string& merchant_id,
                 const std::string& pause_id) override;
  std::vector<marketplace::ifood::HoursInterval> opening_hours(
      const std::string& store_id, const std::string& merchant_id) override;
  std::vector<marketplace::ifood::HoursInterval> replace_opening_hours(
      const std::string& store_id, const std::string& merchant_id,
      const std::vector<marketplace::ifood::HoursInterval>& week) override;
  nlohmann::json order_details(const std::string& store_id,
                               const std::string& external_id) override;
  std::vector<marketplace::CancelReason> cancellation_reasons(
      const std::string& store_id, const std::string& external_id) override;
  void request_cancellation(const std::string& store_id, const std::string& external_id,
                            const std::string& code, const std::string& note) override;
  bool carries(marketplace::Notice notice) const override;
  void tell(const std::string& store_id, const std::string& external_id,
            marketplace::Notice notice) override;

 private:
  // Mutable so the const told and carries can lock it.
  mutable std::mutex mutex_;
  // When set, every tell throws an IfoodError built from this value.
  std::optional<marketplace::ifood::Failure> failure_;
  std::set<marketplace::Notice> not_carried_;
  // Only successful tells are appended.
  std::vector<Told> told_;
  std::atomic<int> attempts_{0};
};

}  // namespace zumbra::marketplace_testing
