/*
 * Makes random hex ids: 16 bytes give the 32-character record ids that is_record_id checks for,
 * and 8 bytes give a 16-character request id.
 */
#include "common/ids.h"

#include "auth/crypto.h"

namespace zumbra {

std::string new_record_id() {
  return auth::to_hex(auth::random_bytes(16));
}

bool is_record_id(std::string_view text) {
  if (text.size() != 32) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace zumbra

namespace zumbra {

std::string new_request_id() {
  return auth::to_hex(auth::random_bytes(8));
}

}  // namespace zumbra
