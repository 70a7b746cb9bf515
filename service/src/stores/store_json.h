#pragma once

#include <string>

#include "stores/store.h"

namespace zumbra::stores {

// The store as the console reads it, as JSON text: money in reais, distances in km, keys in
// alphabetical order. Every request of a console reads it, so it is written straight to text.
std::string store_json_text(const Store& store);

}  // namespace zumbra::stores
