/*
 * Implements ScriptedLink. A mutex guards the scripted failure, the refused notices and the record
 * of notices told, so a test can script and read it while the code under test calls tell from
 * another thread. Every merchant, pause, hours, order and cancellation call throws the same
 * not-found IfoodError, built from a 404 on a merchant subject.
 */
#include "marketplace/scripted_link.h"

namespace zumbra::marketplace_testing {

using namespace zumbra::marketplace;

namespace {

[[noreturn]] void not_found() {
  // Being [[noreturn]] lets the value-returning methods below end in this call without a return
  // statement.
  throw ifood::IfoodError(ifood::failure_for({.http_status = 404}, ifood::Subject::kMerchant));
}

}  // namespace

void ScriptedLink::fail_with(std::optional<ifood::Failure> failure) {
  const std::lock_guard lock(mutex_);
  // Passing nullopt clears the failure, and later notices are recorded again.
  failure_ = std::move(failure);
}

void ScriptedLink::refuse_to_carry(Notice notice) {
  const std::lock_guard lock(mutex_);
  not_carried_.insert(notice);
}

std::vector<ScriptedLink::Told> ScriptedLink::told() const {
  const std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, so the caller can read it while tells go on.
  return told_;
}

std::vector<MerchantState> ScriptedLink::merchants(const std::string&,
                                                   const std::vector<MerchantLink>&) {
  not_found();
}
MerchantDetail ScriptedLink::merchant(const std::string&, const std::string&) {
  not_found();
}
std::vector<Pause> ScriptedLink::pauses(const std::string&, const std::string&) {
  not_found();
}
Pause ScriptedLink::create_pause(const std::string&, const std::string&, const std::string&,
                                 std::int64_t, int, int) {
  not_found();
}
void ScriptedLink::end_pause(const std::string&, const std::string&, const std::string&) {
  not_found();
}
std::vector<ifood::HoursInterval> ScriptedLink::opening_hours(const std::string&,
                                                              const std::string&) {
  not_found();
}
std::vector<ifood::HoursInterval> ScriptedLink::replace_opening_hours(
    const std::string&, const std::string&, const std::vector<ifood::HoursInterval>&) {
  not_found();
}
nlohmann::json ScriptedLink::order_details(const std::string&, const std::string&) {
  not_found();
}
std::vector<CancelReason> ScriptedLink::cancellation_reasons(const std::string&,
                                                             const std::string&) {
  not_found();
}
void ScriptedLink::request_cancellation(const std::string&, const std::string&, const std::string&,
                                        const std::string&) {
  not_found();
}

bool ScriptedLink::carries(Notice notice) const {
  const std::lock_guard lock(mutex_);
  // Every notice is carried unless refused; tell does not consult this set.
  return !not_carried_.contains(notice);
}

void ScriptedLink::tell(const std::string& store_id, const std::string& external_id,
                        Notice notice) {
  // attempts_ is atomic and counts before the lock and the failure check, so failed calls count
  // too; told_ grows only when no failure is set.
  ++attempts_;
  const std::lock_guard lock(mutex_);
  if (failure_) throw ifood::IfoodError(*failure_);
  told_.push_back({store_id, external_id, notice});
}

}  // namespace zumbra::marketplace_testing
