#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketplace/ifood/ifood_replies.h"

namespace zumbra::marketplace::sandbox {

// The shorthand a test or demo gives for how iFood sees a store: selling (OK), selling with a
// warning (WARNING), closed (CLOSED, e.g. outside its hours) or blocked by a problem (ERROR).
enum class StoreState { kOk, kWarning, kClosed, kError };

std::optional<StoreState> store_state_named(std::string_view name);
std::string_view store_state_name(StoreState state);

// What a test or demo said about one iFood store. Either `state` or `open` describes it:
// `open` is the older short form (true: OK, false: CLOSED, null: iFood cannot say).
struct MerchantSetup {
  StoreState state = StoreState::kOk;
  bool state_unknown = false;  // iFood lists the operations without saying if they sell
  std::string message{};
  std::string subtitle{};
  std::vector<ifood::Validation> validations{};
  std::optional<std::vector<ifood::OperationStatus>>
      operations{};  // given: replaces the default two
};

// A pause the service created. iFood's lists show a change only some time after it: the pause
// from `created_at_ms`, and no more from `ended_at_ms` once it was ended (each already moved by
// the lag in force when the change was made).
struct SandboxPause {
  std::string id;
  std::string description;
  std::int64_t start_ms = 0;
  std::int64_t end_ms = 0;
  std::int64_t created_at_ms = 0;
  std::optional<std::int64_t> ended_at_ms;
};

// iFood's answer about a store at one instant.
struct MerchantView {
  std::optional<bool> open;  // nothing: unknown
  std::string message;       // why it does not sell ("" when open)
  std::vector<ifood::OperationStatus> operations;
};

// The pauses iFood's list shows at `now_ms`: created at least `delay_ms` ago, not ended more than
// `delay_ms` ago, not over yet; by start.
std::vector<SandboxPause> visible_pauses(const std::vector<SandboxPause>& pauses,
                                         std::int64_t now_ms, std::int64_t delay_ms);

// The store's status at `now_ms`: the operations the setup describes, closed by a pause that
// iFood already shows as running.
MerchantView merchant_view(const MerchantSetup& setup, const std::vector<SandboxPause>& pauses,
                           std::int64_t now_ms, std::int64_t delay_ms);

// The sentence iFood shows while a pause runs.
std::string paused_message(const std::string& description);

}  // namespace zumbra::marketplace::sandbox
