#pragma once

#include <string>
#include <string_view>

namespace zumbra::auth {

// The e-mail as screens show it while it is being confirmed: the start of the
// name and the whole domain ("do***@demo.zumbra.app"), enough for the owner
// of the address to recognise it.
std::string masked_email(std::string_view email);

}  // namespace zumbra::auth
