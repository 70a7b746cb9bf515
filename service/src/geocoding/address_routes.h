#pragma once

#include "geocoding/geocoder.h"
#include "http/router.h"
#include "records/dispatch_deps.h"

namespace zumbra::geocoding {

// POST /order/street-suggest, /order/postal-code-lookup and /order/address-preview: the address
// checks of manual order entry, for the store's staff.
void register_address_routes(http::Router& router, const records::DispatchDeps& deps,
                             const Geocoder& geocoder);

}  // namespace zumbra::geocoding
