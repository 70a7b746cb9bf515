/*
 * Turns raw setting text into a typed Settings value. setting_definitions is the one table naming
 * every key, its environment variable, default and help. parse_flags and parse_config_file check
 * keys against it, and config_file_path needs the parsed flags and environment to find the file.
 * merge_sources layers defaults, file, environment and flags so that every key is present.
 * settings_from then converts each key to its typed field and throws ConfigError on the first bad
 * value.
 */
#include "app/config.h"

#include <charconv>
#include <sstream>

namespace zumbra::app {
namespace {

// Strips spaces, tabs, CR and LF from both ends. All-blank input returns an empty string before
// last is computed.
std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Linear scan of the table; unknown keys give null, which both parsers turn into ConfigError. The
// pointer stays valid because the table is a function-local static.
const SettingDefinition* find_definition(std::string_view key) {
  for (const SettingDefinition& setting : setting_definitions()) {
    if (setting.key == key) return &setting;
  }
  return nullptr;
}

// Precondition: key is in values, because find's result is dereferenced unchecked; settings_from
// ensures this. from_chars rejects leading spaces and a plus sign, and the end check rejects
// trailing text, so "8" passes while "8 " and "8x" fail. A value outside [min, max] also fails,
// and the message states the range.
std::int64_t integer_in(const SettingValues& values, std::string_view key, std::int64_t min,
                        std::int64_t max) {
  const std::string& text = values.find(key)->second;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    throw ConfigError("valor inválido para " + std::string(key) + ": \"" + text +
                      "\" (esperado um inteiro entre " + std::to_string(min) + " e " +
                      std::to_string(max) + ")");
  }
  return value;
}

// Splits on commas, trims each piece and drops empty ones. The loop runs while start <= size so
// the piece after the last comma is still read: "a,,b," yields a and b, and an empty string yields
// nothing.
std::vector<std::string> split_list(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= text.size()) {
    // find returns npos when no comma remains; min clamps it to size, so the last piece ends at
    // the end of the text.
    const auto comma = std::min(text.find(',', start), text.size());
    std::string item = trim(text.substr(start, comma - start));
    if (!item.empty()) items.push_back(std::move(item));
    start = comma + 1;
  }
  return items;
}

void parse_listen(const std::string& text, Settings& settings) {
  // rfind takes the last colon, so [::1]:8787 splits into host [::1] and port 8787. Input with no
  // colon, or with a colon first (an empty host), is refused.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    throw ConfigError("valor inválido para listen: \"" + text + "\" (esperado HOST:PORTA)");
  }
  std::string host = text.substr(0, colon);
  // Brackets are removed only when something sits between them: "[::1]" becomes "::1", but "[]"
  // stays as it is.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  // The port text goes into a one-entry map under the key listen so integer_in can check it and
  // name listen in its error; 0 is within range.
  SettingValues port{{"listen", text.substr(colon + 1)}};
  settings.server.host = host;
  settings.server.port = static_cast<std::uint16_t>(integer_in(port, "listen", 0, 65535));
}

}  // namespace

// Built once and returned by reference. default_value seeds merge_sources and help feeds
// settings_help. A key added here is accepted by every parser and always has a value after
// merging, but it has no effect unless settings_from reads it.
const std::vector<SettingDefinition>& setting_definitions() {
  static const std::vector<SettingDefinition> definitions = {
      {"data-dir", "ZUMBRA_DATA_DIR", "./var",
       "pasta dos dados: banco SQLite, chave de assinatura, fotos, fila de saída"},
      {"config", "ZUMBRA_CONFIG", "",
       "arquivo de configuração (padrão: zumbra.conf dentro da pasta dos dados)"},
      {"listen", "ZUMBRA_LISTEN", "127.0.0.1:8787",
       "endereço HOST:PORTA do serviço (porta 0: livre)"},
      {"database", "ZUMBRA_DATABASE", "",
       "postgresql://… para usar PostgreSQL; vazio usa o SQLite da pasta dos dados"},
      {"database-connections", "ZUMBRA_DATABASE_CONNECTIONS", "8",
       "conexões com o banco: uma para as gravações, as demais para leituras ao mesmo tempo"},
      {"allowed-origins", "ZUMBRA_ALLOWED_ORIGINS",
       "app://main,http://127.0.0.1:1420,http://localhost:1420",
       "origens aceitas do navegador, separadas por vírgula"},
      {"max-body-bytes", "ZUMBRA_MAX_BODY_BYTES", "1048576",
       "tamanho máximo do corpo de uma requisição"},
      {"read-timeout-seconds", "ZUMBRA_READ_TIMEOUT_SECONDS", "30",
       "tempo máximo para receber uma requisição (e de conexão ociosa)"},
      {"shutdown-grace-seconds", "ZUMBRA_SHUTDOWN_GRACE_SECONDS", "10",
       "tempo para concluir requisições em andamento ao encerrar"},
      {"threads", "ZUMBRA_THREADS", "2", "linhas de execução que atendem requisições"},
      {"max-connections-per-address", "ZUMBRA_MAX_CONNECTIONS_PER_ADDRESS", "256",
       "conexões HTTP abertas ao mesmo tempo por endereço; as demais recebem 503 (atrás de um "
       "proxy, todas vêm do endereço dele)"},
      {"jwt-key-file", "ZUMBRA_JWT_KEY_FILE", "",
       "arquivo da chave de assinatura (padrão: jwt.key na pasta dos dados; criado se faltar)"},
      {"access-token-minutes", "ZUMBRA_ACCESS_TOKEN_MINUTES", "15", "validade do token de acesso"},
      {"refresh-token-days", "ZUMBRA_REFRESH_TOKEN_DAYS", "30", "validade do token de renovação"},
      {"password-ops-limit", "ZUMBRA_PASSWORD_OPS_LIMIT", "2", "custo de tempo do Argon2id"},
      {"password-mem-kib", "ZUMBRA_PASSWORD_MEM_KIB", "19456", "memória do Argon2id, em KiB"},
      {"login-account-max-failures", "ZUMBRA_LOGIN_ACCOUNT_MAX_FAILURES", "5",
       "erros seguidos que bloqueiam a conta"},
      {"login-account-lock-seconds", "ZUMBRA_LOGIN_ACCOUNT_LOCK_SECONDS", "60",
       "primeiro bloqueio da conta; dobra a cada novo bloqueio"},
      {"login-account-lock-max-seconds", "ZUMBRA_LOGIN_ACCOUNT_LOCK_MAX_SECONDS", "600",
       "bloqueio máximo da conta"},
      {"login-address-max-failures", "ZUMBRA_LOGIN_ADDRESS_MAX_FAILURES", "20",
       "erros de um mesmo endereço, dentro da janela, que o bloqueiam"},
      {"login-address-window-seconds", "ZUMBRA_LOGIN_ADDRESS_WINDOW_SECONDS", "600",
       "janela de contagem por endereço"},
      {"login-address-lock-seconds", "ZUMBRA_LOGIN_ADDRESS_LOCK_SECONDS", "600",
       "bloqueio de um endereço"},
      {"realtime-ping-interval-ms", "ZUMBRA_REALTIME_PING_INTERVAL_MS", "25000",
       "intervalo entre verificações de presença do canal em tempo real"},
      {"realtime-ping-timeout-ms", "ZUMBRA_REALTIME_PING_TIMEOUT_MS", "20000",
       "tempo de espera pela resposta a uma verificação de presença"},
      {"realtime-max-payload-bytes", "ZUMBRA_REALTIME_MAX_PAYLOAD_BYTES", "1000000",
       "tamanho máximo de uma mensagem recebida pelo canal em tempo real"},
      {"realtime-max-sockets-per-address", "ZUMBRA_REALTIME_MAX_SOCKETS_PER_ADDRESS", "100",
       "conexões simultâneas do canal em tempo real por endereço de cliente"},
      {"realtime-publish-trigger", "ZUMBRA_REALTIME_PUBLISH_TRIGGER", "off",
       "on: aceita POST /realtime/publish para anunciar um evento à própria loja (testes)"},
      {"smtp-url", "ZUMBRA_SMTP_URL", "",
       "servidor de envio de e-mail (smtp://HOST:PORTA ou smtps://…); vazio: fila de saída em "
       "DATA_DIR/outbox"},
      {"smtp-user", "ZUMBRA_SMTP_USER", "", "usuário do servidor de envio (exige TLS)"},
      {"smtp-password", "ZUMBRA_SMTP_PASSWORD", "", "senha do servidor de envio"},
      {"mail-from", "ZUMBRA_MAIL_FROM", "nao-responda@zumbra.app", "remetente dos e-mails"},
      {"mail-demo-log", "ZUMBRA_MAIL_DEMO_LOG", "off",
       "on: sem servidor de envio, também escreve no log os códigos enviados (demonstração)"},
      {"report-limit-per-minute", "ZUMBRA_REPORT_LIMIT_PER_MINUTE", "20",
       "relatos de erro aceitos por minuto de um mesmo endereço"},
      {"geocoder", "ZUMBRA_GEOCODER", "gazetteer",
       "origem dos endereços: gazetteer (arquivo de ruas, sem rede) ou nominatim"},
      {"geocoder-url", "ZUMBRA_GEOCODER_URL", "",
       "servidor compatível com Nominatim (https://…; http:// só em 127.0.0.1 ou localhost)"},
      {"gazetteer-file", "ZUMBRA_GAZETTEER_FILE", "",
       "arquivo de ruas (TSV) no lugar do gazetteer de demonstração embutido"},
      {"postal-code-url", "ZUMBRA_POSTAL_CODE_URL", "",
       "servidor de CEP compatível com ViaCEP (https://…/ws), consultado seja qual for o "
       "geocoder; vazio: o próprio geocoder responde"},
      {"geocoder-timeout-ms", "ZUMBRA_GEOCODER_TIMEOUT_MS", "4000",
       "tempo máximo de uma consulta ao servidor de endereços ou ao de CEP"},
      {"marketplace", "ZUMBRA_MARKETPLACE", "none",
       "marketplace ligado: none (nenhum), sandbox (iFood de testes) ou ifood (API do iFood)"},
      {"sandbox-marketplace", "ZUMBRA_SANDBOX_MARKETPLACE", "off",
       "on: liga o iFood de testes (/sandbox/marketplace/…), o mesmo que marketplace sandbox"},
      {"sandbox-token", "ZUMBRA_SANDBOX_TOKEN", "",
       "segredo exigido pelo iFood de testes no cabeçalho X-Sandbox-Token (obrigatório com "
       "sandbox-marketplace on; pelo menos 16 caracteres)"},
      {"ifood-base-url", "ZUMBRA_IFOOD_BASE_URL", "https://merchant-api.ifood.com.br",
       "endereço da API do iFood (https://…; http:// só em 127.0.0.1 ou localhost)"},
      {"ifood-client-id", "ZUMBRA_IFOOD_CLIENT_ID", "",
       "identificador do aplicativo no iFood (obrigatório com marketplace ifood)"},
      {"ifood-client-secret", "ZUMBRA_IFOOD_CLIENT_SECRET", "",
       "segredo do aplicativo no iFood (obrigatório com marketplace ifood; prefira o ambiente ou "
       "o arquivo de configuração à linha de comando)"},
      {"ifood-timeout-ms", "ZUMBRA_IFOOD_TIMEOUT_MS", "15000",
       "tempo máximo de espera por uma resposta da API do iFood"},
      {"data-terms-version", "ZUMBRA_DATA_TERMS_VERSION", "2026-10-27",
       "versão em vigor do termo de uso de dados (a mesma que o painel traz para o aceite)"},
      {"photo-retention-days", "ZUMBRA_PHOTO_RETENTION_DAYS", "90",
       "dias que as fotos de entrega e de problema ficam guardadas"},
      {"read-cache-max-age-ms", "ZUMBRA_READ_CACHE_MAX_AGE_MS", "2000",
       "tempo máximo em que uma lista do turno é servida da memória (cada escrita a renova)"},
      {"bench-baseline-dir", "ZUMBRA_BENCH_BASELINE_DIR", "",
       "só para o benchmark: serve os arquivos desta pasta em GET /bench/baseline/{nome}"},
  };
  return definitions;
}

// Each argument must start with -- and carry a name; a bare -- or a positional word is refused.
SettingValues parse_flags(const std::vector<std::string>& args) {
  SettingValues values;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--") || arg.size() == 2) {
      throw ConfigError("argumento não reconhecido: " + arg);
    }
    std::string key = arg.substr(2);
    std::string value;
    // --key=value splits at the first '=', so the value may contain '=' or be empty. Without '=',
    // the next argument is the value whatever it looks like: --threads --listen sets threads to
    // "--listen", which settings_from later rejects.
    if (const auto equals = key.find('='); equals != std::string::npos) {
      value = key.substr(equals + 1);
      key.resize(equals);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      throw ConfigError("falta o valor de --" + key);
    }
    // The key is checked after its value has been consumed; a repeated flag keeps its last value.
    if (find_definition(key) == nullptr) throw ConfigError("opção desconhecida: --" + key);
    values[key] = value;
  }
  return values;
}

// Lines that are blank or start with # after trimming are skipped. Keys and values are trimmed, a
// repeated key keeps its last value, and the line count starts at 1 for error messages.
SettingValues parse_config_file(std::string_view text) {
  SettingValues values;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string content = trim(line);
    if (content.empty() || content.front() == '#') continue;
    const auto equals = content.find('=');
    if (equals == std::string::npos) {
      throw ConfigError("linha " + std::to_string(number) +
                        " do arquivo de configuração sem \"chave = valor\"");
    }
    const std::string key = trim(content.substr(0, equals));
    // config is refused here because the file's location is already fixed by the time the file is
    // read.
    if (find_definition(key) == nullptr || key == "config") {
      throw ConfigError("linha " + std::to_string(number) +
                        " do arquivo de configuração: chave desconhecida \"" + key + "\"");
    }
    values[key] = trim(content.substr(equals + 1));
  }
  return values;
}

// --config wins over ZUMBRA_CONFIG, and an empty value counts as unset. Otherwise the file is
// zumbra.conf inside the data directory.
std::string config_file_path(const SettingValues& flags, const SettingValues& env) {
  for (const SettingValues* source : {&flags, &env}) {
    if (auto it = source->find("config"); it != source->end() && !it->second.empty()) {
      return it->second;
    }
  }
  std::string data_dir(find_definition("data-dir")->default_value);
  // env is visited before flags so a data-dir flag overwrites the environment's:
  // ZUMBRA_DATA_DIR=/srv with --data-dir ./x gives ./x/zumbra.conf. A data-dir written in the file
  // cannot move the file itself.
  for (const SettingValues* source : {&env, &flags}) {
    if (auto it = source->find("data-dir"); it != source->end() && !it->second.empty()) {
      data_dir = it->second;
    }
  }
  return (std::filesystem::path(data_dir) / "zumbra.conf").string();
}

// Uses the same emptiness rule as config_file_path, so an empty --config falls back to the default
// path and does not count as named.
bool config_file_named(const SettingValues& flags, const SettingValues& env) {
  const auto named = [](const SettingValues& source) {
    const auto it = source.find("config");
    return it != source.end() && !it->second.empty();
  };
  return named(flags) || named(env);
}

// Every defined key starts at its default, so the result has all keys. File, environment and flags
// are then copied in that order, each overwriting the one before; their keys are copied as given,
// without a check against the table.
SettingValues merge_sources(const SettingValues& file, const SettingValues& env,
                            const SettingValues& flags) {
  SettingValues merged;
  for (const SettingDefinition& setting : setting_definitions())
    merged[std::string(setting.key)] = setting.default_value;
  for (const SettingValues* source : {&file, &env, &flags}) {
    for (const auto& [key, value] : *source) merged[key] = value;
  }
  return merged;
}

namespace {

// sandbox-marketplace on turns kind none into sandbox, and combining it with kind ifood is an
// error. values is the merged map, so every lookup through text finds its key.
marketplace::MarketplaceSettings marketplace_settings_from(const SettingValues& values) {
  using marketplace::MarketplaceKind;
  const auto text = [&](std::string_view key) -> const std::string& {
    return values.find(key)->second;
  };
  marketplace::MarketplaceSettings settings;
  const std::string& kind = text("marketplace");
  if (kind == "sandbox") {
    settings.kind = MarketplaceKind::kSandbox;
  } else if (kind == "ifood") {
    settings.kind = MarketplaceKind::kIfood;
  } else if (kind != "none") {
    throw ConfigError("valor inválido para marketplace: \"" + kind +
                      "\" (esperado none, sandbox ou ifood)");
  }
  const std::string& sandbox = text("sandbox-marketplace");
  if (sandbox != "on" && sandbox != "off") {
    throw ConfigError("valor inválido para sandbox-marketplace: \"" + sandbox +
                      "\" (esperado on ou off)");
  }
  if (sandbox == "on") {
    if (settings.kind == MarketplaceKind::kIfood) {
      throw ConfigError("sandbox-marketplace on não combina com marketplace ifood");
    }
    settings.kind = MarketplaceKind::kSandbox;
  }
  settings.sandbox.token = text("sandbox-token");
  // The token length is checked only when the sandbox is selected; otherwise any token, even an
  // empty one, is kept.
  if (settings.kind == MarketplaceKind::kSandbox &&
      settings.sandbox.token.size() < marketplace::kMinSandboxTokenLength) {
    throw ConfigError(
        "o iFood de testes exige sandbox-token (ZUMBRA_SANDBOX_TOKEN) com pelo menos " +
        std::to_string(marketplace::kMinSandboxTokenLength) + " caracteres");
  }
  // The client reads its own settings by their environment names, already merged here.
  const auto lookup = [&](std::string_view env) -> std::optional<std::string> {
    for (const SettingDefinition& setting : setting_definitions()) {
      if (setting.env == env) return values.find(setting.key)->second;
    }
    // An environment name that is not in the table gives nullopt instead of an empty string, so
    // the reader can tell unknown names from empty values.
    return std::nullopt;
  };
  try {
    // invalid_argument is rewrapped as ConfigError, so run_cli reports it as a settings error with
    // exit code 2 and not as a fatal failure.
    settings.ifood = marketplace::ifood::ifood_settings_from(lookup);
  } catch (const std::invalid_argument& error) {
    // Names the setting, never its value.
    throw ConfigError(std::string("configuração do iFood inválida: ") + error.what());
  }
  if (settings.kind == MarketplaceKind::kIfood) {
    if (!settings.ifood.configured()) {
      throw ConfigError("marketplace ifood exige ifood-client-id e ifood-client-secret");
    }
    throw ConfigError("marketplace ifood ainda não disponível nesta versão");
  }
  return settings;
}

}  // namespace

// Every defined key must be present first, which makes the unchecked find()->second in text and
// integer_in valid; output from merge_sources always passes. Values are then converted in order,
// and the first failure throws, so each run reports one problem.
Settings settings_from(const SettingValues& values) {
  for (const SettingDefinition& setting : setting_definitions()) {
    if (values.find(setting.key) == values.end()) {
      throw ConfigError("falta a configuração " + std::string(setting.key));
    }
  }
  Settings settings;
  const auto text = [&](std::string_view key) -> const std::string& {
    return values.find(key)->second;
  };
  if (text("data-dir").empty())
    throw ConfigError("a pasta dos dados (data-dir) não pode ser vazia");
  settings.data_dir = text("data-dir");
  settings.database_url = text("database");
  settings.database_connections =
      static_cast<std::size_t>(integer_in(values, "database-connections", 2, 64));
  settings.allowed_origins = split_list(text("allowed-origins"));
  parse_listen(text("listen"), settings);
  settings.server.max_body_bytes =
      static_cast<std::size_t>(integer_in(values, "max-body-bytes", 64, 64LL * 1024 * 1024));
  settings.server.read_timeout =
      std::chrono::seconds(integer_in(values, "read-timeout-seconds", 1, 3600));
  settings.server.shutdown_grace =
      std::chrono::seconds(integer_in(values, "shutdown-grace-seconds", 0, 600));
  settings.server.threads = static_cast<int>(integer_in(values, "threads", 1, 64));
  settings.server.max_connections_per_address =
      static_cast<std::size_t>(integer_in(values, "max-connections-per-address", 1, 1000000));
  // An empty jwt-key-file means jwt.key inside the data directory: data-dir ./var gives
  // ./var/jwt.key.
  settings.jwt_key_file = text("jwt-key-file").empty()
                              ? settings.data_dir / "jwt.key"
                              : std::filesystem::path(text("jwt-key-file"));
  // Minutes become seconds: the default 15 gives 900, and the cap of 24*60 minutes is one day.
  settings.access_token_seconds = integer_in(values, "access-token-minutes", 1, 24 * 60) * 60;
  // Days become seconds: 30 gives 2592000, and the cap of 365 days is 31536000.
  settings.refresh_token_seconds = integer_in(values, "refresh-token-days", 1, 365) * 24 * 60 * 60;
  settings.password_cost.ops_limit =
      static_cast<unsigned long long>(integer_in(values, "password-ops-limit", 1, 20));
  settings.password_cost.mem_limit_bytes =
      static_cast<std::size_t>(integer_in(values, "password-mem-kib", 8, 1024 * 1024) * 1024);

  auth::LockoutPolicy& lockout = settings.lockout;
  lockout.account_max_failures =
      static_cast<int>(integer_in(values, "login-account-max-failures", 1, 1000));
  // Lock times are kept in milliseconds: 60 seconds becomes 60000.
  lockout.account_lock_ms = integer_in(values, "login-account-lock-seconds", 1, 86400) * 1000;
  lockout.account_lock_max_ms =
      integer_in(values, "login-account-lock-max-seconds", 1, 86400) * 1000;
  // The maximum lock may equal the first lock but not be shorter than it.
  if (lockout.account_lock_max_ms < lockout.account_lock_ms) {
    throw ConfigError(
        "login-account-lock-max-seconds deve ser pelo menos login-account-lock-seconds");
  }
  lockout.address_max_failures =
      static_cast<int>(integer_in(values, "login-address-max-failures", 1, 100000));
  lockout.address_window_ms = integer_in(values, "login-address-window-seconds", 1, 86400) * 1000;
  lockout.address_lock_ms = integer_in(values, "login-address-lock-seconds", 1, 86400) * 1000;

  realtime::RealtimeSettings& realtime = settings.realtime;
  realtime.ping_interval =
      std::chrono::milliseconds(integer_in(values, "realtime-ping-interval-ms", 100, 3600000));
  realtime.ping_timeout =
      std::chrono::milliseconds(integer_in(values, "realtime-ping-timeout-ms", 100, 3600000));
  realtime.max_payload = static_cast<std::size_t>(
      integer_in(values, "realtime-max-payload-bytes", 1024, 64LL * 1024 * 1024));
  realtime.max_sockets_per_address =
      static_cast<std::size_t>(integer_in(values, "realtime-max-sockets-per-address", 1, 1000000));
  // On/off settings accept exactly on or off; ON, true or 1 is refused.
  const std::string& trigger = text("realtime-publish-trigger");
  if (trigger != "on" && trigger != "off") {
    throw ConfigError("valor inválido para realtime-publish-trigger: \"" + trigger +
                      "\" (esperado on ou off)");
  }
  settings.realtime_publish_trigger = trigger == "on";
  settings.mail.smtp_url = text("smtp-url");
  if (!settings.mail.smtp_url.empty() && !settings.mail.smtp_url.starts_with("smtp://") &&
      !settings.mail.smtp_url.starts_with("smtps://")) {
    throw ConfigError("valor inválido para smtp-url (esperado smtp://HOST:PORTA ou smtps://…)");
  }
  settings.mail.smtp_user = text("smtp-user");
  settings.mail.smtp_password = text("smtp-password");
  settings.mail.from_address = text("mail-from");
  const std::string& demo_log = text("mail-demo-log");
  if (demo_log != "on" && demo_log != "off") {
    throw ConfigError("valor inválido para mail-demo-log: \"" + demo_log +
                      "\" (esperado on ou off)");
  }
  settings.mail.demo_log_codes = demo_log == "on";
  settings.reports.per_client_per_minute =
      static_cast<int>(integer_in(values, "report-limit-per-minute", 1, 100000));
  try {
    // GeocoderSettingError is rewrapped as ConfigError so run_cli treats it like any other bad
    // setting.
    settings.geocoder = geocoding::geocoder_settings_from(
        text("geocoder"), text("geocoder-url"), text("gazetteer-file"), text("postal-code-url"),
        integer_in(values, "geocoder-timeout-ms", 100, 60000));
  } catch (const geocoding::GeocoderSettingError& error) {
    throw ConfigError(error.what());
  }
  settings.marketplace = marketplace_settings_from(values);
  settings.data_terms_version = text("data-terms-version");
  if (settings.data_terms_version.empty() || settings.data_terms_version.size() > 64) {
    throw ConfigError("data-terms-version deve ter de 1 a 64 caracteres");
  }
  settings.photo_retention_days =
      static_cast<int>(integer_in(values, "photo-retention-days", 1, 3650));
  settings.read_cache_max_age_ms = integer_in(values, "read-cache-max-age-ms", 0, 3600000);
  settings.bench_baseline_dir = text("bench-baseline-dir");
  return settings;
}

// Builds the option list appended to the usage text in cli.cpp, in table order; the default is
// left out when it is empty, as for database or smtp-url.
std::string settings_help() {
  std::string text;
  for (const SettingDefinition& setting : setting_definitions()) {
    text += "  --" + std::string(setting.key) + " VALOR\n";
    text += "      " + std::string(setting.help) + "\n";
    text += "      ambiente: " + std::string(setting.env);
    if (!setting.default_value.empty()) text += "; padrão: " + std::string(setting.default_value);
    text += "\n";
  }
  return text;
}

}  // namespace zumbra::app
