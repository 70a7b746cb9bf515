/*
 * Checks PasswordHasher end to end. Hashes are Argon2id strings beginning "$argon2id$" that never
 * contain the password, and only the exact password verifies. Every call salts anew, and malformed
 * stored strings simply fail to verify. A hasher verifies hashes made at another cost, and costs
 * below the minimum throw std::invalid_argument.
 */
#include "auth/passwords.h"

#include <gtest/gtest.h>

namespace zumbra::auth {
namespace {

// A low cost that the constructor accepts keeps the cases fast; the last case shows that lowering
// either field is refused.
const PasswordCost kCheap{1, 8 * 1024};

TEST(PasswordHasher, StoresArgon2idThatOnlyTheRightPasswordMatches) {
  const PasswordHasher hasher(kCheap);
  const std::string hash = hasher.hash("senha-correta");
  EXPECT_TRUE(hash.starts_with("$argon2id$"));
  EXPECT_EQ(hash.find("senha-correta"), std::string::npos);
  EXPECT_TRUE(hasher.verify(hash, "senha-correta"));
  // Near misses: empty, one character short, a changed case, a trailing space.
  for (const std::string wrong : {"", "senha-corret", "Senha-correta", "senha-correta "}) {
    EXPECT_FALSE(hasher.verify(hash, wrong)) << wrong;
  }
}

TEST(PasswordHasher, SaltsEveryHash) {
  const PasswordHasher hasher(kCheap);
  // Hashing the same password twice yields different strings, because each hash gets its own salt.
  EXPECT_NE(hasher.hash("igual"), hasher.hash("igual"));
}

TEST(PasswordHasher, RejectsMalformedStoredHashes) {
  const PasswordHasher hasher(kCheap);
  // Includes a string with a valid prefix but a broken body; each one must return false.
  for (const std::string stored : {"", "plain-text", "$argon2id$v=19$broken"}) {
    EXPECT_FALSE(hasher.verify(stored, "plain-text")) << stored;
  }
}

TEST(PasswordHasher, VerifiesHashesMadeWithAnotherCost) {
  const PasswordHasher old_cost(kCheap);
  const PasswordHasher new_cost({2, 16 * 1024});
  // The verifying hasher has a different cost, so verify must take the cost from the stored
  // string; raising the cost then leaves existing hashes usable.
  EXPECT_TRUE(new_cost.verify(old_cost.hash("troca"), "troca"));
}

TEST(PasswordHasher, RefusesCostsBelowTheAlgorithmMinimum) {
  EXPECT_THROW(PasswordHasher({0, 8 * 1024}), std::invalid_argument);
  EXPECT_THROW(PasswordHasher({1, 1024}), std::invalid_argument);
}

}  // namespace
}  // namespace zumbra::auth
