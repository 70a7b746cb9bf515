#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "marketplace/marketplace_link.h"
#include "marketplace/sandbox/fault_plan.h"
#include "marketplace/sandbox/merchant_model.h"
#include "marketplace/sandbox/request_bodies.h"

namespace zumbra::marketplace::sandbox {

// iFood's side of the sandbox's stores, in this process's memory: what tests and demos set
// (status, registration, hours, failures to come) and the pauses the service created. Calls about
// a store iFood does not know answer iFood's "not found"; about one that has not authorised the
// service, iFood's "not released". Every failure is the link's own (ifood::IfoodError).
class SandboxMerchants {
 public:
  using Clock = std::function<std::int64_t()>;
  explicit SandboxMerchants(Clock clock);

  // What tests and demos do.
  void put(const std::string& store_id, const std::string& merchant_id, MerchantInput input);
  bool remove(const std::string& store_id, const std::string& merchant_id);
  bool knows(const std::string& store_id, const std::string& merchant_id) const;
  void seed_hours(const std::string& store_id, const std::string& merchant_id,
                  std::vector<ifood::HoursInterval> week);
  std::vector<Pause> pauses_held(const std::string& store_id, const std::string& merchant_id);
  void add_fault(const std::string& store_id, const FaultInput& fault);
  // Throws the failure a test asked for, if any is left for this call.
  void fail_if_asked(const std::string& store_id, FaultOperation operation, ifood::Subject subject);

  // What the service asks, through the link.
  std::vector<MerchantState> states(const std::string& store_id,
                                    const std::vector<MerchantLink>& links);
  MerchantDetail detail(const std::string& store_id, const std::string& merchant_id);
  std::vector<Pause> pauses(const std::string& store_id, const std::string& merchant_id);
  Pause create_pause(const std::string& store_id, const std::string& merchant_id,
                     const std::string& description, std::int64_t now_ms, int minutes);
  void end_pause(const std::string& store_id, const std::string& merchant_id,
                 const std::string& pause_id);
  std::vector<ifood::HoursInterval> hours(const std::string& store_id,
                                          const std::string& merchant_id);
  std::vector<ifood::HoursInterval> replace_hours(const std::string& store_id,
                                                  const std::string& merchant_id,
                                                  const std::vector<ifood::HoursInterval>& week);

 private:
  struct Merchant {
    MerchantInput input;
    std::vector<SandboxPause> pauses;
    std::vector<ifood::HoursInterval> hours;
  };
  using Key = std::pair<std::string, std::string>;  // store, merchant

  Merchant& authorised(const std::string& store_id, const std::string& merchant_id,
                       FaultOperation operation);
  MerchantView view_of(const Merchant& merchant, std::int64_t now_ms) const;

  Clock clock_;
  mutable std::mutex mutex_;
  std::map<Key, Merchant> merchants_;
  std::map<std::string, FaultPlan> faults_;  // by store
  std::int64_t next_pause_number_ = 1;
};

// iFood's name for a store, as the sandbox reports it: the one given, else its registration's,
// else the same name the store gives it.
std::optional<std::string> ifood_name_of(const MerchantInput& input);

// Every day from 11:00 to 23:00: the week an iFood store starts with.
std::vector<ifood::HoursInterval> default_week();

}  // namespace zumbra::marketplace::sandbox
