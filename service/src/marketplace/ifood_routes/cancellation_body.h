#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace zumbra::marketplace {

// A cancellation request for iFood: one of the reasons iFood offered, and an optional note.
struct CancellationAsk {
  std::string code;                 // iFood's cancellation code, 1 to 64 characters
  std::optional<std::string> note;  // trimmed, up to 255 characters; nothing when blank
};

// `{cancellationCode, reason?}`; anything else is a 400 with a pt-BR sentence.
CancellationAsk read_cancellation_ask(const nlohmann::json& body);

}  // namespace zumbra::marketplace
