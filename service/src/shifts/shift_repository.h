#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "storage/database.h"

namespace zumbra::shifts {

struct Shift {
  std::string id;
  std::string status;  // OPEN or CLOSED
  std::int64_t opened_at = 0;
  std::optional<std::int64_t> closed_at;
  bool is_open() const { return status == "OPEN"; }
};

nlohmann::json shift_to_json(const Shift& shift);

class ShiftRepository {
 public:
  explicit ShiftRepository(storage::Database& db) : db_(db) {}

  std::optional<Shift> current(const std::string& store_id) const;
  // Another store's shift is as unknown as a missing one.
  std::optional<Shift> find(const std::string& store_id, const std::string& shift_id) const;
  // 404 when unknown to the store, 409 when already closed.
  Shift require_open(const std::string& store_id, const std::string& shift_id) const;
  // 404 when unknown to the store.
  Shift require(const std::string& store_id, const std::string& shift_id) const;
  // 409 while another shift of the store is open.
  Shift open(const std::string& store_id, std::int64_t now_ms) const;

 private:
  storage::Database& db_;
};

}  // namespace zumbra::shifts
