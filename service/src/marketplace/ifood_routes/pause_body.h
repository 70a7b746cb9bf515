#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zumbra::marketplace {

// A pause asked for from the stores page.
struct PauseRequest {
  int minutes = 0;
  std::string note;  // trimmed, one line, 1 to 255 characters
};

// `{durationMinutes: 15|30|60|120, note}`; anything else is a 400 with a pt-BR sentence.
PauseRequest read_pause_request(const nlohmann::json& body);

}  // namespace zumbra::marketplace
