/*
 * Reads a cancellation body into a CancellationAsk: a required code and an optional note, each
 * trimmed and checked, with any failure thrown as a 400 carrying a pt-BR sentence. The braced
 * initializer evaluates code_of before note_of, so a body wrong in both fields is answered about
 * the code.
 */
#include "marketplace/ifood_routes/cancellation_body.h"

#include "http/json_body.h"
#include "http/text_rules.h"
#include "records/request_fields.h"

namespace zumbra::marketplace {
namespace {

constexpr std::size_t kLongestCode = 64;
constexpr std::size_t kLongestNote = 255;

std::string code_of(const nlohmann::json& body) {
  const auto it = body.find("cancellationCode");
  if (it != body.end() && it->is_string()) {
    std::string code = records::trim(it->get<std::string_view>());
    // The code's limit counts bytes through size(), while the note's limit counts UTF-8
    // characters.
    if (!code.empty() && code.size() <= kLongestCode &&
        http::allowed_text(code, http::TextKind::kLine)) {
      return code;
    }
  }
  throw records::bad_request("INVALID_FIELD", "Escolha um dos motivos de cancelamento do iFood.");
}

std::optional<std::string> note_of(const nlohmann::json& body) {
  const auto it = body.find("reason");
  // An absent key and a JSON null both mean no note. Any other non-string type is refused below.
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    throw records::bad_request("INVALID_FIELD", "A observação do cancelamento deve ser um texto.");
  }
  std::string note = records::trim(it->get<std::string_view>());
  if (!http::allowed_text(note, http::TextKind::kMultiLine)) {
    throw http::forbidden_characters("reason");
  }
  // The length is measured after trimming, so 250 characters with ten spaces around them still
  // pass.
  if (records::utf8_length(note) > kLongestNote) {
    throw records::bad_request("INVALID_FIELD",
                               "A observação do cancelamento aceita no máximo 255 caracteres.");
  }
  // A note of only whitespace trims to empty and is read as no note rather than refused.
  if (note.empty()) return std::nullopt;
  return note;
}

}  // namespace

CancellationAsk read_cancellation_ask(const nlohmann::json& body) {
  return {code_of(body), note_of(body)};
}

}  // namespace zumbra::marketplace
