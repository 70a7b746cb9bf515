/*
 * Checks the JSON body of a pause request from the stores page and returns its minutes and note.
 * The duration is read before the note, so a body where both are wrong reports only the duration.
 * Each failing field raises a bad_request with code INVALID_FIELD and a sentence for the user.
 */
#include "marketplace/ifood_routes/pause_body.h"

#include <array>

#include "http/text_rules.h"
#include "records/request_fields.h"

namespace zumbra::marketplace {
namespace {

// The lengths the stores page offers.
constexpr std::array<int, 4> kDurations = {15, 30, 60, 120};
// Counted in UTF-8 characters as measured by utf8_length, not in bytes.
constexpr std::size_t kLongestNote = 255;

int duration_of(const nlohmann::json& body) {
  const auto it = body.find("durationMinutes");
  // A float such as 15.0 fails the integer test and is refused. An integer such as 45 passes the
  // test but matches no entry, so it is refused too.
  if (it != body.end() && it->is_number_integer()) {
    const auto minutes = it->get<std::int64_t>();
    for (const int allowed : kDurations) {
      if (minutes == allowed) return allowed;
    }
  }
  throw records::bad_request("INVALID_FIELD", "Escolha uma duração de 15, 30, 60 ou 120 minutos.");
}

std::string note_of(const nlohmann::json& body) {
  const auto it = body.find("note");
  if (it != body.end() && it->is_string()) {
    std::string note = records::trim(it->get<std::string_view>());
    const std::size_t length = records::utf8_length(note);
    // The length is taken after trimming, so a note of only spaces has length 0 and is refused.
    if (length > 0 && length <= kLongestNote && http::allowed_text(note, http::TextKind::kLine)) {
      return note;
    }
  }
  throw records::bad_request("INVALID_FIELD", "Informe o motivo da pausa (até 255 caracteres).");
}

}  // namespace

PauseRequest read_pause_request(const nlohmann::json& body) {
  return {duration_of(body), note_of(body)};
}

}  // namespace zumbra::marketplace
