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

namespace zumbra::dispatch_testing {

enum class Engine { kSqlite, kPostgres };
std::string engine_label(const ::testing::TestParamInfo<Engine>& info);

// One signed-in user talking to the service.
class Api {
 public:
  Api(std::uint16_t port, std::string token);

  testing::ClientResponse get(const std::string& path);
  testing::ClientResponse post(const std::string& path, const nlohmann::json& body = nullptr);
  testing::ClientResponse patch(const std::string& path, const nlohmann::json& body = nullptr);
  testing::ClientResponse put(const std::string& path, const nlohmann::json& body);
  testing::ClientResponse del(const std::string& path);
  testing::ClientResponse put_raw(const std::string& path, const std::string& bytes,
                                  const std::string& content_type);

  // The JSON body of an answer that must have the given status.
  nlohmann::json expect(int status, const testing::ClientResponse& response);

 private:
  testing::ClientResponse send(const std::string& method, const std::string& path,
                               const nlohmann::json& body);
  testing::HttpClient client_;
  std::string token_;
};

// Two demo stores on the chosen engine and the real service running on them.
class DispatchService {
 public:
  // `serve_flags` go to the running service only, not to the seeding runs.
  explicit DispatchService(Engine engine, const std::vector<std::string>& serve_flags = {});

  // Signs in the store's account of that role (index among several couriers).
  Api sign_in(int store, const std::string& role, int index = 0);
  // The same sign-in, as its access token (for the real-time channel).
  std::string access_token(int store, const std::string& role, int index = 0);
  // The whole answer of a fresh sign-in (both tokens, store, role, user).
  nlohmann::json sign_in_reply(int store, const std::string& role, int index = 0);
  // The password the demo seed gave that account.
  std::string password_of(int store, const std::string& role, int index = 0) const;
  // A located point as the service's address check hands it out.
  std::string location_token(double latitude, double longitude) const;
  std::uint16_t port() const { return process_->port(); }
  // The service's log (its stderr), for a failing test to show.
  std::filesystem::path log_path() const { return dir_.path() / "service.log"; }

 private:
  void seed(int store);

  testing::TempDir dir_;
  std::unique_ptr<testing::PgScratchSchema> schema_;
  std::vector<std::string> flags_;
  std::map<int, std::map<std::string, std::vector<std::pair<std::string, std::string>>>> accounts_;
  std::unique_ptr<testing::ServiceProcess> process_;
};

// Skips PostgreSQL cases when no test cluster is configured (fails when one is required).
class DispatchApiTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override;
  std::unique_ptr<DispatchService> service_;
};

}  // namespace zumbra::dispatch_testing
