/*
 * Reads and appends rows of the data-use terms acceptance table and turns them into the
 * DataUseTerms JSON record. latest picks a single row per store, record adds one row per
 * acceptance, and terms_json pairs the version in force with whatever latest returned. The routes
 * therefore call latest again after record, so the answer shows the newly written acceptance.
 */
#include "stores/terms_repository.h"

#include "common/ids.h"
#include "records/iso_time.h"

namespace zumbra::stores {

std::optional<TermsAcceptance> TermsRepository::latest(const std::string& store_id) const {
  // Ties on accepted_at fall back to a.id DESC, so two acceptances in the same millisecond still
  // give one definite row. The inner join leaves out any acceptance whose accepted_by matches no
  // user row.
  const auto row = db_.query_one(
      "SELECT a.version, a.accepted_at, u.name FROM data_terms_acceptances a"
      " JOIN users u ON u.id = a.accepted_by"
      " WHERE a.store_id = ? ORDER BY a.accepted_at DESC, a.id DESC LIMIT 1",
      {store_id});
  if (!row) return std::nullopt;
  return TermsAcceptance{row->text(0), row->integer(1), row->text(2)};
}

void TermsRepository::record(const std::string& store_id, const std::string& version,
                             const std::string& user_id, std::int64_t now_ms) {
  db_.execute(
      "INSERT INTO data_terms_acceptances (id, store_id, version, accepted_at, accepted_by)"
      " VALUES (?, ?, ?, ?, ?)",
      {new_record_id(), store_id, version, now_ms, user_id});
}

nlohmann::json terms_json(const std::string& version_in_force,
                          const std::optional<TermsAcceptance>& accepted) {
  // With no acceptance, the three accepted fields go out as JSON null rather than being left out,
  // so the record has the same keys either way.
  if (!accepted) {
    return {{"version", version_in_force},
            {"acceptedVersion", nullptr},
            {"acceptedAt", nullptr},
            {"acceptedByName", nullptr}};
  }
  return {{"version", version_in_force},
          {"acceptedVersion", accepted->version},
          {"acceptedAt", records::iso_utc(accepted->accepted_at)},
          {"acceptedByName", accepted->accepted_by_name}};
}

}  // namespace zumbra::stores
