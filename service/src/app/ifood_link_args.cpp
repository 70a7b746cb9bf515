/*
 * Parses the arguments after ifood-link into an action, its own options (--store-id,
 * --merchant-id, --name) and the remaining arguments, which are kept in order for the settings
 * reader to judge. The first argument must be the action. Each option of its own may appear once
 * and is trimmed and checked. The action then decides which of these options are required and
 * which are refused. The usage text for the command is also built here.
 */
#include "app/ifood_link_args.h"

#include "app/config.h"

namespace zumbra::app {
namespace {

constexpr std::size_t kLongestName = 120;

LinkAction action_of(const std::string& word) {
  if (word == "add") return LinkAction::kAdd;
  if (word == "remove") return LinkAction::kRemove;
  if (word == "list") return LinkAction::kList;
  throw ConfigError("ifood-link: ação desconhecida \"" + word + "\" (use add, remove ou list)");
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "ção" is 5 bytes but 3
// characters, so the 120 limit is in characters, not bytes.
std::size_t characters(const std::string& text) {
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// Bytes below 0x20 and DEL are refused. Trimming removes only edge spaces and tabs, so an inner
// tab is still caught here.
bool has_control_character(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

void require(bool present, const char* option) {
  if (!present) throw ConfigError(std::string("ifood-link: falta ") + option);
}

void refuse(bool present, const char* option, const char* action) {
  if (present) {
    throw ConfigError(std::string("ifood-link: ") + option + " não vale para " + action);
  }
}

}  // namespace

IfoodLinkArgs parse_ifood_link_args(const std::vector<std::string>& args) {
  if (args.empty()) throw ConfigError("ifood-link: informe a ação (add, remove ou list)");
  IfoodLinkArgs parsed;
  parsed.action = action_of(args.front());
  std::optional<std::string> store_id;
  std::optional<std::string> merchant_id;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string key = arg;
    std::optional<std::string> value;
    // Only an argument starting with -- is split at '=', so a bare word such as a=b is kept whole.
    if (const auto equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
      key = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    std::optional<std::string>* own = nullptr;
    if (key == "--store-id") own = &store_id;
    if (key == "--merchant-id") own = &merchant_id;
    if (key == "--name") own = &parsed.name;
    // A --flag without '=' takes the next argument as its value, as parse_flags does, so that
    // value is never read as an option of this command; anything not starting with -- is passed on
    // alone.
    if (own == nullptr) {
      // A setting: passed on with its value, the settings reader judges it.
      parsed.setting_args.push_back(arg);
      if (arg.starts_with("--") && !value && i + 1 < args.size()) {
        parsed.setting_args.push_back(args[++i]);
      }
      continue;
    }
    if (!value) {
      if (i + 1 >= args.size()) throw ConfigError("ifood-link: falta o valor de " + key);
      value = args[++i];
    }
    // A repeat is refused even when it has the same value. The value is trimmed of spaces and tabs
    // before the empty and control-character checks.
    if (own->has_value()) throw ConfigError("ifood-link: " + key + " informado duas vezes");
    *own = trimmed(*value);
    if ((*own)->empty() || has_control_character(**own)) {
      throw ConfigError("ifood-link: valor inválido em " + key);
    }
  }

  switch (parsed.action) {
    case LinkAction::kAdd:
      require(store_id.has_value(), "--store-id");
      require(merchant_id.has_value(), "--merchant-id");
      if (parsed.name && characters(*parsed.name) > kLongestName) {
        throw ConfigError("ifood-link: --name aceita no máximo 120 caracteres");
      }
      break;
    case LinkAction::kRemove:
      require(store_id.has_value(), "--store-id");
      require(merchant_id.has_value(), "--merchant-id");
      refuse(parsed.name.has_value(), "--name", "remove");
      break;
    case LinkAction::kList:
      refuse(merchant_id.has_value(), "--merchant-id", "list");
      refuse(parsed.name.has_value(), "--name", "list");
      break;
  }
  // Absent ids become empty strings; after the switch, only list can reach this point without
  // them.
  parsed.store_id = store_id.value_or("");
  parsed.merchant_id = merchant_id.value_or("");
  return parsed;
}

std::string ifood_link_usage() {
  return "Uso: zumbra-service ifood-link AÇÃO [opções] [configurações]\n"
         "\n"
         "Liga as lojas do iFood às lojas do Zumbra (uma loja do iFood pertence a uma loja por\n"
         "vez; uma loja pode ter várias). Usa o mesmo banco de dados que o serve.\n"
         "\n"
         "  add --store-id ID --merchant-id ID_IFOOD [--name \"Nome na conta\"]\n"
         "      liga (ou renomeia) a loja do iFood; o nome padrão é o da loja\n"
         "  remove --store-id ID --merchant-id ID_IFOOD\n"
         "      desliga a loja do iFood\n"
         "  list [--store-id ID]\n"
         "      imprime LOJA<TAB>ID_IFOOD<TAB>NOME<TAB>NOME_NO_IFOOD das ligações ativas\n"
         "\n"
         "Com SQLite, rode com o serviço parado; com PostgreSQL, a qualquer momento.\n";
}

}  // namespace zumbra::app
