/*
 * Stores and reads links between stores and iFood stores in ifood_merchant_links. All reads share
 * one column list and one row mapper. Active links are the rows whose removed_at is null; removal
 * sets removed_at and never deletes a row. Adding a link checks the id and the name, then, inside
 * a transaction, either renames the store's existing active link or inserts a new one. A database
 * constraint settles the case where two instances link the same iFood store at once.
 */
#include "marketplace/merchant_links.h"

#include <algorithm>

#include "common/ids.h"
#include "records/request_fields.h"

namespace zumbra::marketplace {
namespace {

// Counted in bytes, which equals characters because is_merchant_id allows only ASCII.
constexpr std::size_t kLongestMerchantId = 64;
// Measured with records::utf8_length, so accented names count by character rather than by byte.
constexpr std::size_t kLongestLinkName = 120;

// The column order must match the indexes row_of reads, from 0 (id) to 5 (linked_at).
constexpr std::string_view kColumns =
    "SELECT id, store_id, merchant_id, name, ifood_name, linked_at FROM ifood_merchant_links";

MerchantLinkRow row_of(const storage::Row& row) {
  return {row.text(0), row.text(1), row.text(2), row.text(3), row.optional_text(4), row.integer(5)};
}

// `where` is pasted into the SQL text, so callers pass fixed conditions with ? placeholders and
// put the values in params. Only the first matching row is returned.
std::optional<MerchantLinkRow> one(storage::Database& db, const std::string& where,
                                   const storage::SqlParams& params) {
  const auto row = db.query_one(std::string(kColumns) + " WHERE " + where, params);
  if (!row) return std::nullopt;
  return row_of(*row);
}

http::ApiError taken() {
  return records::conflict("IFOOD_MERCHANT_TAKEN",
                           "Esta loja do iFood já está ligada a outra loja do Zumbra.");
}

}  // namespace

// Empty text fails, and so do 65 characters. Any non-ASCII byte fails too, since only the listed
// ASCII ranges pass.
bool is_merchant_id(std::string_view text) {
  return !text.empty() && text.size() <= kLongestMerchantId &&
         std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

// Ties on name fall back to merchant id, so the order stays stable when two links share a name.
std::vector<MerchantLinkRow> active_links(storage::Database& db, const std::string& store_id) {
  std::vector<MerchantLinkRow> links;
  for (const storage::Row& row :
       db.query(std::string(kColumns) +
                    " WHERE store_id = ? AND removed_at IS NULL ORDER BY name, merchant_id",
                {store_id})) {
    links.push_back(row_of(row));
  }
  return links;
}

std::vector<MerchantLink> links_of(const std::vector<MerchantLinkRow>& rows) {
  std::vector<MerchantLink> links;
  links.reserve(rows.size());
  for (const MerchantLinkRow& row : rows) links.push_back(row.link());
  return links;
}

std::optional<MerchantLinkRow> active_link(storage::Database& db, const std::string& store_id,
                                           const std::string& merchant_id) {
  return one(db, "store_id = ? AND merchant_id = ? AND removed_at IS NULL",
             {store_id, merchant_id});
}

std::optional<MerchantLinkRow> active_link_of_merchant(storage::Database& db,
                                                       const std::string& merchant_id) {
  // Not filtered by store: it finds whichever store holds the iFood store. add_link uses it to
  // tell its own link apart from another store's claim.
  return one(db, "merchant_id = ? AND removed_at IS NULL", {merchant_id});
}

std::vector<std::string> all_linked_merchant_ids(storage::Database& db) {
  std::vector<std::string> ids;
  for (const storage::Row& row :
       db.query("SELECT merchant_id FROM ifood_merchant_links WHERE removed_at IS NULL"
                " ORDER BY merchant_id")) {
    ids.push_back(row.text(0));
  }
  return ids;
}

MerchantLinkRow add_link(storage::Database& db, const std::string& store_id,
                         const std::string& merchant_id, const std::string& name,
                         const std::optional<std::string>& ifood_name, std::int64_t now_ms) {
  if (!is_merchant_id(merchant_id)) {
    throw records::bad_request("INVALID_FIELD",
                               "Identificador de loja do iFood inválido (até 64 letras, números, "
                               "'-' ou '_').");
  }
  // The name is trimmed before the length check, so "  Loja  " is stored as "Loja" and a name of
  // only spaces is rejected.
  const std::string trimmed = records::trim(name);
  if (trimmed.empty() || records::utf8_length(trimmed) > kLongestLinkName) {
    throw records::bad_request("INVALID_FIELD",
                               "Informe o nome da loja do iFood (até 120 caracteres).");
  }
  try {
    return db.transaction([&] {
      // Linking an iFood store this store already holds renames it in place and keeps its id and
      // linked_at, rather than inserting a second active row.
      if (auto existing = active_link_of_merchant(db, merchant_id)) {
        if (existing->store_id != store_id) throw taken();
        // COALESCE keeps the stored iFood name when none is given, so re-linking without
        // ifood_name does not erase the last one seen.
        db.execute(
            "UPDATE ifood_merchant_links SET name = ?, ifood_name = COALESCE(?, ifood_name)"
            " WHERE id = ?",
            {trimmed, ifood_name ? storage::SqlParam(*ifood_name) : storage::SqlParam(nullptr),
             existing->id});
        // The returned row is updated to match what was written, so the caller does not need to
        // read it again.
        existing->name = trimmed;
        if (ifood_name) existing->ifood_name = ifood_name;
        return *existing;
      }
      MerchantLinkRow row{new_record_id(), store_id, merchant_id, trimmed, ifood_name, now_ms};
      db.execute(
          "INSERT INTO ifood_merchant_links (id, store_id, merchant_id, name, ifood_name,"
          " linked_at) VALUES (?, ?, ?, ?, ?, ?)",
          {row.id, store_id, merchant_id, trimmed,
           ifood_name ? storage::SqlParam(*ifood_name) : storage::SqlParam(nullptr), now_ms});
      return row;
    });
  } catch (const storage::ConstraintError&) {
    // Another instance linked it in the meantime; the one-active-link index kept it single.
    if (const auto now_linked = active_link_of_merchant(db, merchant_id);
        now_linked && now_linked->store_id == store_id) {
      return *now_linked;
    }
    throw taken();
  }
}

bool remove_link(storage::Database& db, const std::string& store_id, const std::string& merchant_id,
                 std::int64_t now_ms) {
  // Only the active row is changed, so a second removal returns false. The removed row stays, and
  // a later add_link inserts a fresh row with a new id.
  return db.execute(
             "UPDATE ifood_merchant_links SET removed_at = ?"
             " WHERE store_id = ? AND merchant_id = ? AND removed_at IS NULL",
             {now_ms, store_id, merchant_id}) > 0;
}

void remember_ifood_name(storage::Database& db, const std::string& merchant_id,
                         const std::string& ifood_name) {
  // Only the iFood store's active link is touched, whichever store holds it. The extra condition
  // skips the write when the name is unchanged; the IS NULL branch is needed because in SQL a
  // comparison with NULL is never true.
  db.execute(
      "UPDATE ifood_merchant_links SET ifood_name = ?"
      " WHERE merchant_id = ? AND removed_at IS NULL AND (ifood_name IS NULL OR ifood_name <> ?)",
      {ifood_name, merchant_id, ifood_name});
}

}  // namespace zumbra::marketplace
