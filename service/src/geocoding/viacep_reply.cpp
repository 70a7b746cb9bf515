#include "geocoding/viacep_reply.h"

#include <nlohmann/json.hpp>

namespace zumbra::geocoding {
namespace {

using nlohmann::json;

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The server marks an unknown CEP with "erro", as a boolean or as the text "true".
bool marked_unknown(const json& reply) {
  const auto it = reply.find("erro");
  if (it == reply.end()) return false;
  return (it->is_boolean() && it->get<bool>()) ||
         (it->is_string() && it->get<std::string>() == "true");
}

// A text field the answer must carry (possibly empty); anything else means the server is not
// the one expected.
std::string required_text(const json& reply, const char* key) {
  const auto it = reply.find(key);
  if (it == reply.end() || !it->is_string()) {
    throw GeocoderUnavailable(std::string("the postal code server answered without text in ") +
                              key);
  }
  return trimmed(it->get<std::string>());
}

// Some answers leave the neighbourhood out; when present it must still be text.
std::optional<std::string> optional_text(const json& reply, const char* key) {
  const auto it = reply.find(key);
  if (it == reply.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    throw GeocoderUnavailable(std::string("the postal code server answered a non-text ") + key);
  }
  std::string text = trimmed(it->get<std::string>());
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<PostalCodeStreet> postal_code_from_viacep_reply(std::string_view body) {
  const json reply = json::parse(body, nullptr, false);
  if (reply.is_discarded() || !reply.is_object()) {
    throw GeocoderUnavailable(
        "the postal code server answered something that is not a JSON object");
  }
  if (marked_unknown(reply)) return std::nullopt;
  std::string street = required_text(reply, "logradouro");
  // A general CEP covers a whole town: it names no street.
  if (street.empty()) return std::nullopt;
  return PostalCodeStreet{std::move(street), optional_text(reply, "bairro")};
}

}  // namespace zumbra::geocoding
