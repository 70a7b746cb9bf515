#pragma once

#include <nlohmann/json.hpp>

#include "stores/store.h"

namespace zumbra::stores {

// The store as the console reads it: money in reais, distances in km.
nlohmann::json store_to_json(const Store& store);

}  // namespace zumbra::stores
