#pragma once

#include <string_view>

namespace zumbra::geocoding {

// service/data/gazetteer.tsv as it was when the program was built (a generated source).
std::string_view embedded_gazetteer_text();

}  // namespace zumbra::geocoding
