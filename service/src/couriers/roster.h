#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "couriers/removal_rule.h"
#include "storage/database.h"

namespace zumbra::couriers {

bool is_scheduled(storage::Database& db, const std::string& shift_id,
                  const std::string& motoboy_id);

// A courier holds a route from the moment it is built for him until it is concluded or undone.
bool has_open_route(storage::Database& db, const std::string& shift_id,
                    const std::string& motoboy_id);

// Why the scheduled courier may not be taken off the roster now, if he may not.
std::optional<RemovalBlock> roster_removal_block(storage::Database& db, const std::string& shift_id,
                                                 const std::string& motoboy_id);

// The ShiftMotoboy list: the roster in scheduling order.
nlohmann::json shift_roster(storage::Database& db, const std::string& shift_id);

// The FreeMotoboy list: scheduled couriers without an open route.
nlohmann::json free_couriers(storage::Database& db, const std::string& shift_id);

}  // namespace zumbra::couriers
