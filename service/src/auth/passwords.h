#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zumbra::auth {

// Argon2id cost; both are settings so tests can run cheaply while production
// keeps a sign-in well under a tenth of a second.
struct PasswordCost {
  unsigned long long ops_limit = 2;
  std::size_t mem_limit_bytes = 19 * 1024 * 1024;
};

class PasswordHasher {
 public:
  explicit PasswordHasher(PasswordCost cost);

  std::string hash(std::string_view password) const;
  bool verify(std::string_view stored_hash, std::string_view password) const;

  // Burns the same time as a real check; used when the e-mail is unknown so
  // the answer's timing does not tell which accounts exist.
  void verify_against_dummy(std::string_view password) const;

 private:
  PasswordCost cost_;
  std::string dummy_hash_;
};

}  // namespace zumbra::auth
