#include "common/ids.h"

#include "auth/crypto.h"

namespace zumbra {

std::string new_record_id() {
  return auth::to_hex(auth::random_bytes(16));
}

}  // namespace zumbra

namespace zumbra {

std::string new_request_id() {
  return auth::to_hex(auth::random_bytes(8));
}

}  // namespace zumbra
