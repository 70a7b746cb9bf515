#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/http_client.h"
#include "support/pg_schema.h"
#include "support/service_process.h"
#include "support/temp_dir.h"

namespace zumbra::marketplace_testing {

enum class Engine { kSqlite, kPostgres };
std::string engine_label(const ::testing::TestParamInfo<Engine>& info);

inline constexpr char kSandboxToken[] = "token-do-ifood-de-testes-0123456789";

// One caller of the service with the headers that say who it is.
class Caller {
 public:
  Caller(std::uint16_t port, std::map<std::string, std::string> headers);

  testing::ClientResponse get(const std::string& path);
  testing::ClientResponse post(const std::string& path, const nlohmann::json& body = nullptr);
  testing::ClientResponse put(const std::string& path, const nlohmann::json& body);
  testing::ClientResponse patch(const std::string& path, const nlohmann::json& body = nullptr);
  testing::ClientResponse del(const std::string& path);

  // The JSON body of an answer that must have the given status (null when it has none).
  nlohmann::json expect(int status, const testing::ClientResponse& response);
  // A refusal: the status, its code, and a sentence for the user.
  std::string refused(int status, const std::string& code, const testing::ClientResponse& response);

 private:
  testing::ClientResponse send(const std::string& method, const std::string& path,
                               const nlohmann::json& body);
  testing::HttpClient client_;
  std::map<std::string, std::string> headers_;
};

// What iFood would send to one store, through the sandbox marketplace.
class SandboxPeer {
 public:
  SandboxPeer(std::uint16_t port, std::string store_id);

  // Sends an order (201) and returns the sandbox's answer.
  nlohmann::json send_order(const nlohmann::json& order);
  void confirm(const std::string& ifood_order_id);
  void cancel(const std::string& ifood_order_id);
  void conclude(const std::string& ifood_order_id);
  std::string open_dispute(const std::string& ifood_order_id,
                           const std::optional<std::string>& expires_at);
  void close_dispute(const std::string& dispute_id);

  std::string base() const { return "/sandbox/marketplace/stores/" + store_id_; }
  Caller& caller() { return caller_; }

 private:
  Caller caller_;
  std::string store_id_;
};

// Two demo stores and the real service on them (several instances share one database), with the
// sandbox marketplace on unless asked otherwise.
class MarketplaceService {
 public:
  struct Options {
    bool sandbox = true;
    int instances = 1;
    std::vector<std::string> extra_flags = {};
  };
  MarketplaceService(Engine engine, Options options);

  Caller sign_in(int store, const std::string& role, int instance = 0);
  Caller sandbox_caller(const std::string& token = kSandboxToken, int instance = 0) const;
  std::uint16_t port(int instance = 0) const;
  SandboxPeer sandbox(int store, int instance = 0);
  const std::string& store_id(int store);

 private:
  void seed(int store);

  testing::TempDir dir_;
  std::unique_ptr<testing::PgScratchSchema> schema_;
  std::vector<std::string> flags_;
  testing::Environment env_;
  std::map<int, std::map<std::string, std::vector<std::pair<std::string, std::string>>>> accounts_;
  std::map<int, std::string> store_ids_;
  std::vector<std::unique_ptr<testing::ServiceProcess>> processes_;
};

// Skips PostgreSQL cases when no test cluster is configured (fails when one is required).
bool skip_without_postgres(Engine engine);

class MarketplaceApiTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override;
  std::unique_ptr<MarketplaceService> service_;
};

// An instant `seconds` from now, as the API writes instants.
std::string iso_in(double seconds);

}  // namespace zumbra::marketplace_testing
