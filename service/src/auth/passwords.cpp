/*
 * Hashes and verifies passwords with libsodium's Argon2id at the configured cost. The constructor
 * refuses costs under the library minimums and precomputes a dummy hash, which
 * verify_against_dummy checks so that unknown accounts spend the same hashing time.
 */
#include "auth/passwords.h"

#include <sodium.h>

#include <stdexcept>

#include "auth/crypto.h"

namespace zumbra::auth {

PasswordHasher::PasswordHasher(PasswordCost cost) : cost_(cost) {
  if (cost_.ops_limit < crypto_pwhash_argon2id_OPSLIMIT_MIN ||
      cost_.mem_limit_bytes < crypto_pwhash_argon2id_MEMLIMIT_MIN) {
    throw std::invalid_argument("password cost below Argon2id minimum");
  }
  // Built from random hex that no caller is given, at the same cost as real hashes, so checking it
  // takes as long as a real verification.
  dummy_hash_ = hash(to_hex(random_bytes(16)));
}

std::string PasswordHasher::hash(std::string_view password) const {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost_.ops_limit,
                            cost_.mem_limit_bytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return out;
}

bool PasswordHasher::verify(std::string_view stored_hash, std::string_view password) const {
  // The stored text must be NUL-terminated for libsodium.
  const std::string hash_text(stored_hash);
  return crypto_pwhash_str_verify(hash_text.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::verify_against_dummy(std::string_view password) const {
  (void)verify(dummy_hash_, password);
}

}  // namespace zumbra::auth
