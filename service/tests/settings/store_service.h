#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/http_client.h"
#include "support/pg_schema.h"
#include "support/service_process.h"
#include "support/temp_dir.h"

namespace zumbra::settings_testing {

enum class Engine { kSqlite, kPostgres };

struct Account {
  std::string email;
  std::string password;
};

// One signed-in user talking to the service with its access token.
class Session {
 public:
  Session(std::uint16_t port, nlohmann::json sign_in_answer);

  testing::ClientResponse get(const std::string& path);
  testing::ClientResponse post(const std::string& path, const nlohmann::json& body = nullptr);
  testing::ClientResponse patch(const std::string& path, const nlohmann::json& body = nullptr);
  testing::ClientResponse del(const std::string& path);
  // The JSON body of an answer that must have the given status.
  nlohmann::json expect(int status, const testing::ClientResponse& response);

  const std::string& access_token() const { return access_token_; }
  const std::string& refresh_token() const { return refresh_token_; }
  const std::string& user_id() const { return user_id_; }

 private:
  testing::ClientResponse send(const std::string& method, const std::string& path,
                               const nlohmann::json& body);
  testing::HttpClient client_;
  std::string access_token_;
  std::string refresh_token_;
  std::string user_id_;
};

// Two demo stores on the chosen engine and the real service running on them.
class StoreService {
 public:
  StoreService(Engine engine, const std::vector<std::string>& extra_flags);

  const Account& account(int store, const std::string& role, int index = 0) const;
  // Signs in the demo account of that role (index among several couriers).
  Session sign_in(int store, const std::string& role, int index = 0);
  // Signs in any account; the answer must be 200.
  Session sign_in_as(const std::string& email, const std::string& password);
  testing::ClientResponse login(const std::string& email, const std::string& password);
  testing::HttpClient client() const { return testing::HttpClient("127.0.0.1", port()); }
  std::uint16_t port() const { return process_->port(); }

 private:
  void seed(int store, const std::vector<std::string>& flags);

  testing::TempDir dir_;
  std::unique_ptr<testing::PgScratchSchema> schema_;
  std::map<int, std::map<std::string, std::vector<Account>>> accounts_;
  std::unique_ptr<testing::ServiceProcess> process_;
};

// Skips PostgreSQL cases when no test cluster is configured (fails when one is required).
class SettingsApiTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override;
  // Flags added to the service; the short ping interval lets a listening console's polls
  // return often.
  virtual std::vector<std::string> extra_flags() const {
    return {"--realtime-ping-interval-ms", "500"};
  }
  std::unique_ptr<StoreService> service_;
};

std::string message_of(const nlohmann::json& answer);

}  // namespace zumbra::settings_testing
