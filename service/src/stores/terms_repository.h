#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "storage/database.h"

namespace zumbra::stores {

// One acceptance of the data-use terms: which version, when and by whom.
struct TermsAcceptance {
  std::string version;
  std::int64_t accepted_at = 0;
  std::string accepted_by_name;
};

// Every acceptance is kept, so the store's history shows who accepted each version.
class TermsRepository {
 public:
  explicit TermsRepository(storage::Database& db) : db_(db) {}

  std::optional<TermsAcceptance> latest(const std::string& store_id) const;
  void record(const std::string& store_id, const std::string& version, const std::string& user_id,
              std::int64_t now_ms);

 private:
  storage::Database& db_;
};

// The DataUseTerms record: the version in force and the store's latest acceptance.
nlohmann::json terms_json(const std::string& version_in_force,
                          const std::optional<TermsAcceptance>& accepted);

}  // namespace zumbra::stores
