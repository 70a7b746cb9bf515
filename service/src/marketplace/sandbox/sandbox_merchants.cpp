/*
 * Keeps iFood's side of every sandbox store in memory, keyed by store and merchant id, and answers
 * the link's calls as iFood would. Every public method but the constructor takes the one mutex
 * before touching merchants_ or faults_, and the private authorised() relies on that lock already
 * being held. A call from the service first asks the store's FaultPlan for a planned failure, then
 * checks that iFood knows the merchant and that it authorised the service, and only then reads or
 * changes pauses or hours. Pauses carry the visibility delay in force when made or ended.
 */
#include "marketplace/sandbox/sandbox_merchants.h"

#include <algorithm>

#include "marketplace/ifood/ifood_error.h"

namespace zumbra::marketplace::sandbox {
namespace {

// Being int64, it makes minutes * kMinuteMs an int64 product even though minutes is an int.
constexpr std::int64_t kMinuteMs = 60'000;

// Shown in states() for a link whose merchant is unknown or has not authorised the service.
constexpr std::string_view kNotAuthorisedMessage =
    "O iFood ainda não autorizou o Zumbra a atuar por esta loja. Autorize o aplicativo no Portal "
    "do Parceiro e fale com o suporte.";

[[noreturn]] void fail(std::string_view code, ifood::Subject subject) {
  throw ifood::IfoodError(*failure_of_code(code, subject, std::nullopt));
}

// Monday first; default_week walks it in this order, so a new store's week runs Monday to Sunday.
const char* const kDays[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                             "FRIDAY", "SATURDAY", "SUNDAY"};

// Keeps only id, description, start and end, dropping the sandbox's own timing fields.
Pause pause_of(const SandboxPause& pause) {
  return {pause.id, pause.description, pause.start_ms, pause.end_ms};
}

// A pause past its end, or ended, stays only as long as iFood's lists may still show it.
void forget_old_pauses(std::vector<SandboxPause>& pauses, std::int64_t now_ms,
                       std::int64_t delay_ms) {
  // Uses strict less-than: with delay 0, a pause ending at 120000 stays while now is 120000 and
  // goes at 120001; an ended one goes once its ended_at_ms, which already includes the lag, has
  // passed.
  std::erase_if(pauses, [&](const SandboxPause& pause) {
    return pause.end_ms + delay_ms < now_ms ||
           (pause.ended_at_ms && *pause.ended_at_ms + delay_ms < now_ms);
  });
}

}  // namespace

// A registration name that is not a string is skipped and falls through to input.name, which may
// itself be empty, so the result can be nullopt.
std::optional<std::string> ifood_name_of(const MerchantInput& input) {
  if (input.ifood_name) return input.ifood_name;
  const auto name = input.registration.find("name");
  if (name != input.registration.end() && name->is_string()) return name->get<std::string>();
  return input.name;
}

std::vector<ifood::HoursInterval> default_week() {
  std::vector<ifood::HoursInterval> week;
  for (const char* day : kDays) week.push_back({day, "11:00", "23:00"});
  return week;
}

SandboxMerchants::SandboxMerchants(Clock clock) : clock_(std::move(clock)) {}

void SandboxMerchants::put(const std::string& store_id, const std::string& merchant_id,
                           MerchantInput input) {
  const std::lock_guard lock(mutex_);
  // try_emplace leaves an existing merchant's pauses and hours in place; only a new one gets the
  // default week, and in both cases the input is replaced whole.
  auto [found, added] = merchants_.try_emplace({store_id, merchant_id});
  if (added) found->second.hours = default_week();
  found->second.input = std::move(input);
}

// True only when the merchant existed; its pauses and hours go with it.
bool SandboxMerchants::remove(const std::string& store_id, const std::string& merchant_id) {
  const std::lock_guard lock(mutex_);
  return merchants_.erase({store_id, merchant_id}) > 0;
}

bool SandboxMerchants::knows(const std::string& store_id, const std::string& merchant_id) const {
  const std::lock_guard lock(mutex_);
  return merchants_.contains({store_id, merchant_id});
}

void SandboxMerchants::seed_hours(const std::string& store_id, const std::string& merchant_id,
                                  std::vector<ifood::HoursInterval> week) {
  const std::lock_guard lock(mutex_);
  const auto found = merchants_.find({store_id, merchant_id});
  // Sets the week as given, with no validation, authorisation check or planned fault; only an
  // unknown merchant is refused.
  if (found == merchants_.end()) fail("IFOOD_NOT_FOUND", ifood::Subject::kMerchant);
  found->second.hours = std::move(week);
}

// Unlike pauses(), which goes through visible_pauses, this reports the pauses in force by the
// clock now: not ended and not past their end. It checks no authorisation and asks for no fault.
std::vector<Pause> SandboxMerchants::pauses_held(const std::string& store_id,
                                                 const std::string& merchant_id) {
  const std::lock_guard lock(mutex_);
  const auto found = merchants_.find({store_id, merchant_id});
  if (found == merchants_.end()) fail("IFOOD_NOT_FOUND", ifood::Subject::kMerchant);
  const std::int64_t now = clock_();
  std::vector<Pause> held;
  for (const SandboxPause& pause : found->second.pauses) {
    if (!pause.ended_at_ms && now < pause.end_ms) held.push_back(pause_of(pause));
  }
  return held;
}

void SandboxMerchants::add_fault(const std::string& store_id, const FaultInput& fault) {
  const std::lock_guard lock(mutex_);
  faults_[store_id].add(fault.operation, fault.fault);
}

void SandboxMerchants::fail_if_asked(const std::string& store_id, FaultOperation operation,
                                     ifood::Subject subject) {
  // The plan is looked up without creating one; the failure is copied out under the lock and
  // thrown after the lock is released.
  std::optional<ifood::Failure> failure;
  {
    const std::lock_guard lock(mutex_);
    const auto plan = faults_.find(store_id);
    if (plan != faults_.end()) failure = plan->second.take(operation, subject);
  }
  if (failure) throw ifood::IfoodError(*failure);
}

// Callers must already hold mutex_. The planned fault is asked for before the merchant is looked
// up, so it is thrown even for an unknown merchant; otherwise an unknown one gives IFOOD_NOT_FOUND
// and one not authorised IFOOD_NOT_RELEASED.
SandboxMerchants::Merchant& SandboxMerchants::authorised(const std::string& store_id,
                                                         const std::string& merchant_id,
                                                         FaultOperation operation) {
  const auto plan = faults_.find(store_id);
  if (plan != faults_.end()) {
    if (auto failure = plan->second.take(operation, ifood::Subject::kMerchant)) {
      throw ifood::IfoodError(*failure);
    }
  }
  const auto found = merchants_.find({store_id, merchant_id});
  if (found == merchants_.end()) fail("IFOOD_NOT_FOUND", ifood::Subject::kMerchant);
  if (!found->second.input.authorised) fail("IFOOD_NOT_RELEASED", ifood::Subject::kMerchant);
  return found->second;
}

MerchantView SandboxMerchants::view_of(const Merchant& merchant, std::int64_t now_ms) const {
  return merchant_view(merchant.input.setup, merchant.pauses, now_ms, 0);
}

std::vector<MerchantState> SandboxMerchants::states(const std::string& store_id,
                                                    const std::vector<MerchantLink>& links) {
  const std::lock_guard lock(mutex_);
  // operator[] creates an empty plan for a store without one, so the same reference serves the
  // list-wide take and the per-link takes below.
  auto& plan = faults_[store_id];
  if (auto failure = plan.take(FaultOperation::kMerchants, ifood::Subject::kMerchant)) {
    throw ifood::IfoodError(*failure);
  }
  const std::int64_t now = clock_();
  std::vector<MerchantState> states;
  for (const MerchantLink& link : links) {
    // Starts unauthorised with no name and no open flag; unknown and unauthorised merchants get
    // the same message and never ask for a kStatus fault.
    MerchantState state{link.merchant_id, false, std::nullopt, std::nullopt, ""};
    const auto found = merchants_.find({store_id, link.merchant_id});
    if (found == merchants_.end() || !found->second.input.authorised) {
      state.message = std::string(kNotAuthorisedMessage);
      states.push_back(std::move(state));
      continue;
    }
    state.authorised = true;
    state.ifood_name = ifood_name_of(found->second.input);
    // One store's status may fail while the list still answers.
    if (auto failure = plan.take(FaultOperation::kStatus, ifood::Subject::kMerchant)) {
      state.message = failure->message;
    } else {
      const MerchantView view = view_of(found->second, now);
      state.open = view.open;
      state.message = view.message;
    }
    states.push_back(std::move(state));
  }
  return states;
}

MerchantDetail SandboxMerchants::detail(const std::string& store_id,
                                        const std::string& merchant_id) {
  const std::lock_guard lock(mutex_);
  const Merchant& merchant = authorised(store_id, merchant_id, FaultOperation::kMerchant);
  const MerchantView view = view_of(merchant, clock_());
  nlohmann::json registration = merchant.input.registration;
  // The registration is a copy; its name is overwritten by ifood_name_of, so a given ifood_name
  // wins over the registration's own.
  if (const auto name = ifood_name_of(merchant.input)) registration["name"] = *name;
  return {view.open, view.message, registration, view.operations};
}

std::vector<Pause> SandboxMerchants::pauses(const std::string& store_id,
                                            const std::string& merchant_id) {
  const std::lock_guard lock(mutex_);
  const Merchant& merchant = authorised(store_id, merchant_id, FaultOperation::kInterruptions);
  std::vector<Pause> shown;
  // Goes through visible_pauses at the clock's time, so the lag applies here but not in
  // pauses_held.
  for (const SandboxPause& pause : visible_pauses(merchant.pauses, clock_(), 0)) {
    shown.push_back(pause_of(pause));
  }
  return shown;
}

Pause SandboxMerchants::create_pause(const std::string& store_id, const std::string& merchant_id,
                                     const std::string& description, std::int64_t now_ms,
                                     int minutes) {
  const std::lock_guard lock(mutex_);
  Merchant& merchant = authorised(store_id, merchant_id, FaultOperation::kInterruptions);
  // Pruning, start and end all use the caller's now_ms rather than clock_.
  forget_old_pauses(merchant.pauses, now_ms, 0);
  // iFood's lag is the one in force when a change is made: setting another one later does not
  // move what iFood already shows, nor what it is about to show.
  SandboxPause pause{"sandbox-pause-" + std::to_string(next_pause_number_++),
                     description,
                     now_ms,
                     now_ms + minutes * kMinuteMs,
                     now_ms + merchant.input.visibility_delay_ms,
                     std::nullopt};
  merchant.pauses.push_back(pause);
  return pause_of(pause);
}

void SandboxMerchants::end_pause(const std::string& store_id, const std::string& merchant_id,
                                 const std::string& pause_id) {
  const std::lock_guard lock(mutex_);
  Merchant& merchant = authorised(store_id, merchant_id, FaultOperation::kInterruptions);
  const std::int64_t now = clock_();
  const auto found = std::find_if(
      merchant.pauses.begin(), merchant.pauses.end(),
      [&](const SandboxPause& p) { return p.id == pause_id && !p.ended_at_ms && now < p.end_ms; });
  if (found == merchant.pauses.end()) fail("IFOOD_NOT_FOUND", ifood::Subject::kInterruption);
  // The end is stamped with the lag in force now: delay 5000 at now 100000 gives ended_at_ms
  // 105000.
  found->ended_at_ms = now + merchant.input.visibility_delay_ms;
}

std::vector<ifood::HoursInterval> SandboxMerchants::hours(const std::string& store_id,
                                                          const std::string& merchant_id) {
  const std::lock_guard lock(mutex_);
  // Returns a copy of the stored week.
  return authorised(store_id, merchant_id, FaultOperation::kHours).hours;
}

std::vector<ifood::HoursInterval> SandboxMerchants::replace_hours(
    const std::string& store_id, const std::string& merchant_id,
    const std::vector<ifood::HoursInterval>& week) {
  const std::lock_guard lock(mutex_);
  Merchant& merchant = authorised(store_id, merchant_id, FaultOperation::kHours);
  // A week iFood would refuse is rejected before anything changes.
  if (ifood::week_problem(week)) fail("IFOOD_REJECTED", ifood::Subject::kMerchant);
  // iFood keeps the week as its own shifts; what it gives back is that, read the console's way.
  merchant.hours = ifood::week_of_ifood_shifts(ifood::ifood_shifts_of(week));
  return merchant.hours;
}

}  // namespace zumbra::marketplace::sandbox
