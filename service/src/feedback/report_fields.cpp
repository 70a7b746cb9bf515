/*
 * Turns JSON report bodies into fixed-shape records for storage. Each known field is read by a
 * helper that treats absence or null as empty and rejects a wrong JSON type with a 400 ApiError
 * naming the field. Text is cut by code point count. Unknown fields never reach the output, since
 * both record builders list their keys explicitly. List fields keep only their newest entries, so
 * a long trail is trimmed from the front.
 */
#include "feedback/report_fields.h"

#include "http/api_error.h"

namespace zumbra::feedback {
namespace {

// Only the last 20 steps and the last 10 failed requests of a user report are kept; see
// last_items.
constexpr std::size_t kMaxSteps = 20;
constexpr std::size_t kMaxErrors = 10;

http::ApiError bad_field(std::string_view field) {
  return {400, "INVALID_FIELD", "Campo inválido: " + std::string(field) + "."};
}

// Missing and null both give an empty string, so the stored record always has the key.
std::string text_field(const nlohmann::json& body, std::string_view field, std::size_t max_chars) {
  const auto it = body.find(field);
  if (it == body.end() || it->is_null()) return {};
  if (!it->is_string()) throw bad_field(field);
  return cut_chars(it->get_ref<const std::string&>(), max_chars);
}

std::int64_t whole_number(const nlohmann::json& body, std::string_view field) {
  const auto it = body.find(field);
  if (it == body.end() || it->is_null()) return 0;
  if (!it->is_number_integer()) throw bad_field(field);
  const auto value = it->get<std::int64_t>();
  // Negative integers become 0. A number such as 3.5 is not an integer and is refused by the check
  // above.
  return value < 0 ? 0 : value;
}

// The last `max_items` objects of a list field, each read by `read`.
template <typename Read>
nlohmann::json last_items(const nlohmann::json& body, std::string_view field, std::size_t max_items,
                          Read read) {
  nlohmann::json out = nlohmann::json::array();
  const auto it = body.find(field);
  if (it == body.end() || it->is_null()) return out;
  if (!it->is_array()) throw bad_field(field);
  // Example: 25 items with max_items 20 give skip 5, keeping indexes 5 to 24 in their original
  // order.
  const std::size_t skip = it->size() > max_items ? it->size() - max_items : 0;
  for (std::size_t i = skip; i < it->size(); ++i) {
    const nlohmann::json& item = (*it)[i];
    // Only the kept entries are checked, so a non-object entry in the skipped head never causes a
    // refusal.
    if (!item.is_object()) throw bad_field(field);
    out.push_back(read(item));
  }
  return out;
}

bool blank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string cut_chars(std::string_view text, std::size_t max_chars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte of the form 10xxxxxx continues a code point and every other byte starts one. Reaching
    // the start of code point max_chars+1 cuts the text before it. Example: "ação" with max 2
    // gives "aç". Max 0 gives an empty string.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (chars == max_chars) return std::string(text.substr(0, i));
      ++chars;
    }
  }
  return std::string(text);
}

nlohmann::json client_error_record(const nlohmann::json& body) {
  return {{"message", text_field(body, "message", 500)},
          {"stack", text_field(body, "stack", 4000)},
          {"screen", text_field(body, "screen", 300)},
          {"appVersion", text_field(body, "appVersion", 40)},
          {"runtimeVersion", text_field(body, "runtimeVersion", 40)},
          {"platform", text_field(body, "platform", 20)}};
}

nlohmann::json user_report_record(const nlohmann::json& body) {
  const std::string kind = text_field(body, "kind", 20);
  // The kind is compared after its 20-character cut, so only an exact "problem" or "suggestion"
  // passes.
  if (kind != "problem" && kind != "suggestion") {
    throw http::ApiError(400, "INVALID_KIND", "Escolha o tipo do relato.");
  }
  // The message is first cut to 5000 code points and then trimmed of spaces, tabs and line breaks
  // at both ends. It is then cut again to 500 code points. An all-whitespace message becomes
  // empty.
  std::string message = text_field(body, "message", 5000);
  const auto first = message.find_first_not_of(" \t\r\n");
  message =
      first == std::string::npos
          ? std::string()
          : cut_chars(message.substr(first, message.find_last_not_of(" \t\r\n") - first + 1), 500);
  // A problem report may have an empty message; only a suggestion needs text.
  if (kind == "suggestion" && blank(message)) {
    throw http::ApiError(400, "EMPTY_SUGGESTION", "Escreva a sugestão antes de enviar.");
  }
  const auto online = body.find("online");
  // online is checked before the record is built, so a wrong type fails like the other fields.
  // Absent or null is stored as false.
  if (online != body.end() && !online->is_null() && !online->is_boolean()) {
    throw bad_field("online");
  }
  return {{"kind", kind},
          {"message", message},
          {"app", text_field(body, "app", 20)},
          {"version", text_field(body, "version", 40)},
          {"screen", text_field(body, "screen", 80)},
          {"online", online != body.end() && online->is_boolean() && online->get<bool>()},
          {"pendingQueue", whole_number(body, "pendingQueue")},
          {"steps", last_items(body, "steps", kMaxSteps,
                               [](const nlohmann::json& step) {
                                 return nlohmann::json{{"at", text_field(step, "at", 40)},
                                                       {"name", text_field(step, "name", 80)}};
                               })},
          {"errors", last_items(body, "errors", kMaxErrors, [](const nlohmann::json& error) {
             return nlohmann::json{{"at", text_field(error, "at", 40)},
                                   {"method", text_field(error, "method", 10)},
                                   {"path", text_field(error, "path", 120)},
                                   {"status", whole_number(error, "status")}};
           })}};
}

}  // namespace zumbra::feedback
