/*
 * Models how iFood reports a sandbox store at one instant. A MerchantSetup yields operation
 * statuses, either the ones given or two defaults. visible_pauses filters the service's pauses by
 * a listing lag. merchant_view closes every operation while a visible pause runs, then reduces the
 * operations to one open flag and a message. Store state names convert both ways through
 * store_state_name.
 */
#include "marketplace/sandbox/merchant_model.h"

#include <algorithm>

namespace zumbra::marketplace::sandbox {
namespace {

// OK and WARNING sell, while CLOSED and ERROR do not. state_unknown gives nothing, which later
// leaves the store's openness unknown.
std::optional<bool> sells(const MerchantSetup& setup) {
  if (setup.state_unknown) return std::nullopt;
  return setup.state == StoreState::kOk || setup.state == StoreState::kWarning;
}

// iFood answers for delivery and takeout on its own app unless the setup lists other operations.
std::vector<ifood::OperationStatus> operations_of(const MerchantSetup& setup) {
  if (setup.operations) return *setup.operations;
  std::vector<ifood::OperationStatus> operations;
  // Both default operations copy the store's state name, message, subtitle and validations
  // unchanged.
  for (const char* operation : {"delivery", "takeout"}) {
    operations.push_back({operation, "ifood-app", sells(setup),
                          std::string(store_state_name(setup.state)), setup.message, setup.subtitle,
                          setup.validations});
  }
  return operations;
}

// Half-open: a pause from 1000 to 2000 runs at 1000 and at 1999, but not at 2000.
bool active_at(const SandboxPause& pause, std::int64_t now_ms) {
  return pause.start_ms <= now_ms && now_ms < pause.end_ms;
}

}  // namespace

std::optional<StoreState> store_state_named(std::string_view name) {
  for (const StoreState state :
       {StoreState::kOk, StoreState::kWarning, StoreState::kClosed, StoreState::kError}) {
    if (store_state_name(state) == name) return state;
  }
  return std::nullopt;
}

std::string_view store_state_name(StoreState state) {
  switch (state) {
    case StoreState::kOk:
      return "OK";
    case StoreState::kWarning:
      return "WARNING";
    case StoreState::kClosed:
      return "CLOSED";
    case StoreState::kError:
      return "ERROR";
  }
  // Reached only for a value outside the four enumerators, which falls back to OK.
  return "OK";
}

std::string paused_message(const std::string& description) {
  return description.empty() ? "Loja pausada." : "Loja pausada: " + description;
}

std::vector<SandboxPause> visible_pauses(const std::vector<SandboxPause>& pauses,
                                         std::int64_t now_ms, std::int64_t delay_ms) {
  std::vector<SandboxPause> shown;
  for (const SandboxPause& pause : pauses) {
    // With a delay of 5000, a pause created at 10000 shows from 15000. If it ended at 20000, it is
    // listed until 24999. It is never shown once now reaches end_ms.
    const bool listed_yet = pause.created_at_ms + delay_ms <= now_ms;
    const bool still_listed = !pause.ended_at_ms || now_ms < *pause.ended_at_ms + delay_ms;
    if (listed_yet && still_listed && now_ms < pause.end_ms) shown.push_back(pause);
  }
  // Stable, so pauses with the same start keep their input order.
  std::stable_sort(shown.begin(), shown.end(), [](const SandboxPause& a, const SandboxPause& b) {
    return a.start_ms < b.start_ms;
  });
  return shown;
}

MerchantView merchant_view(const MerchantSetup& setup, const std::vector<SandboxPause>& pauses,
                           std::int64_t now_ms, std::int64_t delay_ms) {
  MerchantView view;
  view.operations = operations_of(setup);
  const auto shown = visible_pauses(pauses, now_ms, delay_ms);
  const auto running = std::find_if(
      shown.begin(), shown.end(), [now_ms](const SandboxPause& p) { return active_at(p, now_ms); });
  // The list is sorted by start, so the earliest-starting running pause supplies the message.
  if (running != shown.end()) {
    for (ifood::OperationStatus& operation : view.operations) {
      operation.available = false;
      operation.state = "CLOSED";
      operation.message = paused_message(running->description);
      operation.subtitle.clear();
      operation.validations.clear();
    }
  }

  // The same reading the console applies to iFood's own answer: one selling operation opens the
  // store; operations that say nothing leave it unknown.
  const auto& operations = view.operations;
  // One operation available and one not gives open true and an empty message. All false gives open
  // false with the first nonempty message. All without a value leaves open empty.
  if (std::any_of(operations.begin(), operations.end(),
                  [](const auto& operation) { return operation.available == true; })) {
    view.open = true;
    return view;
  }
  if (!operations.empty() &&
      !std::all_of(operations.begin(), operations.end(),
                   [](const auto& operation) { return !operation.available.has_value(); })) {
    view.open = false;
  }
  for (const auto& operation : operations) {
    if (!operation.message.empty()) {
      view.message = operation.message;
      break;
    }
  }
  return view;
}

}  // namespace zumbra::marketplace::sandbox
