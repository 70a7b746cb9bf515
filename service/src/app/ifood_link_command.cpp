/*
 * Runs the ifood-link command. It parses the command's own options, loads settings from the
 * remaining ones and opens storage, which also applies migrations. It then adds, removes or lists
 * links between a store and iFood merchant ids. Adding checks that the store exists, then asks
 * iFood for the merchant's name, but an iFood failure only prints a warning and the link is
 * written anyway. Parse errors exit with 2 and print the usage text; a missing store, an absent
 * link or an ApiError refusal exits with 1; success exits with 0.
 */
#include <iostream>
#include <memory>

#include "app/commands.h"
#include "app/config.h"
#include "app/ifood_link_args.h"
#include "app/load_settings.h"
#include "app/wiring.h"
#include "common/clock.h"
#include "http/api_error.h"
#include "marketplace/ifood/curl_transport.h"
#include "marketplace/ifood/ifood_api.h"
#include "marketplace/merchant_links.h"

namespace zumbra::app {
namespace {

constexpr char kNotAuthorised[] =
    "Aviso: o iFood ainda não autorizou esta loja; ela aparece como \"Não autorizada\" até o "
    "aplicativo ser autorizado no Portal do Parceiro.\n";

// iFood's name for the store when the app may act for it; nothing (with a warning printed) when
// iFood does not list it yet or cannot be asked now: the link is kept either way.
std::optional<std::string> ifood_name_of(const Settings& settings, const std::string& merchant_id) {
  // Any other marketplace kind skips iFood entirely: no warning is printed and the link gets no
  // iFood name.
  if (settings.marketplace.kind != marketplace::MarketplaceKind::kIfood) return std::nullopt;
  try {
    marketplace::ifood::IfoodClient client(settings.marketplace.ifood,
                                           std::make_shared<marketplace::ifood::CurlTransport>());
    // Scans every merchant the app can see, and returns iFood's name on the first id that matches.
    for (const auto& merchant : marketplace::ifood::IfoodApi(client).merchants()) {
      if (merchant.id == merchant_id) return merchant.name;
    }
    // Reached only when the merchant id is not in iFood's list, which is reported as the store not
    // being authorised yet.
    std::cout << kNotAuthorised;
  } catch (const marketplace::ifood::IfoodError& error) {
    std::cout << "Aviso: não foi possível consultar o iFood agora (" << error.failure().message
              << "); a ligação foi feita mesmo assim.\n";
  }
  return std::nullopt;
}

std::optional<std::string> store_name(storage::Database& db, const std::string& store_id) {
  // A store id with no row gives nothing, and add turns that into exit code 1.
  const auto row = db.query_one("SELECT name FROM stores WHERE id = ?", {store_id});
  if (!row) return std::nullopt;
  return row->text(0);
}

int add(const Settings& settings, storage::Database& db, const IfoodLinkArgs& args) {
  const auto store = store_name(db, args.store_id);
  if (!store) {
    std::cerr << "zumbra-service: loja " << args.store_id << " não encontrada\n";
    return 1;
  }
  // An explicit name wins; with no name and a store called "Centro", the link is named "Centro".
  const std::string name = args.name.value_or(*store);
  // Runs after the store check, so iFood is only asked about links whose store exists.
  const auto ifood_name = ifood_name_of(settings, args.merchant_id);
  const auto link =
      marketplace::add_link(db, args.store_id, args.merchant_id, name, ifood_name, now_epoch_ms());
  std::cout << "Loja do iFood " << link.merchant_id << " ligada à loja \"" << *store << "\" ("
            << link.store_id << ") com o nome \"" << link.name << "\".\n";
  return 0;
}

int remove(storage::Database& db, const IfoodLinkArgs& args) {
  // False means no active link matches this store and merchant pair, which is treated as a user
  // error.
  if (!marketplace::remove_link(db, args.store_id, args.merchant_id, now_epoch_ms())) {
    std::cerr << "zumbra-service: a loja do iFood " << args.merchant_id
              << " não está ligada à loja " << args.store_id << "\n";
    return 1;
  }
  std::cout << "Loja do iFood " << args.merchant_id << " desligada da loja " << args.store_id
            << ".\n";
  return 0;
}

int list(storage::Database& db, const IfoodLinkArgs& args) {
  // The store filter and its placeholder are added only when a store id was given, keeping the
  // placeholder count equal to params: an empty store_id adds neither.
  const std::string sql =
      "SELECT store_id, merchant_id, name, ifood_name FROM ifood_merchant_links"
      " WHERE removed_at IS NULL" +
      std::string(args.store_id.empty() ? "" : " AND store_id = ?") +
      " ORDER BY store_id, name, merchant_id";
  storage::SqlParams params;
  if (!args.store_id.empty()) params.emplace_back(args.store_id);
  // Prints one tab-separated line per active link; a null ifood_name prints as an empty last
  // column.
  for (const auto& row : db.query(sql, params)) {
    std::cout << row.text(0) << '\t' << row.text(1) << '\t' << row.text(2) << '\t'
              << row.optional_text(3).value_or("") << '\n';
  }
  return 0;
}

}  // namespace

int ifood_link_command(const std::vector<std::string>& args) {
  IfoodLinkArgs parsed;
  try {
    // Parsing runs before settings are loaded, so a bad command line fails with the usage text
    // first.
    parsed = parse_ifood_link_args(args);
  } catch (const ConfigError& error) {
    std::cerr << "zumbra-service: " << error.what() << "\n\n" << ifood_link_usage();
    return 2;
  }
  // Only the options the command did not consume reach the settings loader.
  const Settings settings = load_settings(parsed.setting_args);
  auto db = open_storage(settings);
  try {
    switch (parsed.action) {
      case LinkAction::kAdd:
        return add(settings, *db, parsed);
      case LinkAction::kRemove:
        return remove(*db, parsed);
      case LinkAction::kList:
        return list(*db, parsed);
    }
  } catch (const http::ApiError& error) {
    // The link's own refusals (a malformed id, an iFood store held by another store).
    std::cerr << "zumbra-service: " << error.message() << "\n";
    return 1;
  }
  // Reached only if action holds a value outside the three enumerators.
  return 1;
}

}  // namespace zumbra::app
