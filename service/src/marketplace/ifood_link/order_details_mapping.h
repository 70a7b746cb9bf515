#pragma once

#include <nlohmann/json.hpp>

namespace zumbra::marketplace::ifood_link {

// iFood's order details in the shape the console's details panel reads: the customer's
// document, payment methods, total, benefits, items with options and customizations, the
// delivery note and additional fees. Amounts are numbers in reais; what iFood left out is
// null or an empty list.
nlohmann::json details_for_console(const nlohmann::json& details);

}  // namespace zumbra::marketplace::ifood_link
