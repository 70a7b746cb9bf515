// The reading of a ViaCEP-style CEP answer: found, not found, and answers that mean the server
// is not working.
#include <gtest/gtest.h>

#include "geocoding/viacep_reply.h"

namespace zumbra::geocoding {
namespace {

constexpr char kFound[] =
    R"({"cep":"12020-270","logradouro":"Rua Anísio Ortiz Monteiro","complemento":"",)"
    R"("bairro":"Centro","localidade":"Taubaté","uf":"SP","ibge":"3554102"})";

TEST(ViaCepReply, StreetAndNeighbourhood) {
  struct Case {
    std::string name;
    std::string body;
    std::optional<std::string> street;  // nothing: not found
    std::optional<std::string> neighborhood;
  };
  const std::vector<Case> cases = {
      {"found", kFound, "Rua Anísio Ortiz Monteiro", "Centro"},
      {"spaces trimmed", R"({"logradouro":"  Rua A  ","bairro":" Centro "})", "Rua A", "Centro"},
      {"neighbourhood absent", R"({"cep":"12345-678","logradouro":"Rua A"})", "Rua A",
       std::nullopt},
      {"neighbourhood empty", R"({"logradouro":"Rua A","bairro":""})", "Rua A", std::nullopt},
      {"neighbourhood null", R"({"logradouro":"Rua A","bairro":null})", "Rua A", std::nullopt},
      {"unknown, erro as boolean", R"({"erro": true})", std::nullopt, std::nullopt},
      {"unknown, erro as text", R"({"erro": "true"})", std::nullopt, std::nullopt},
      {"general CEP names no street",
       R"({"cep":"12170-000","logradouro":"","bairro":"","localidade":"Redenção da Serra"})",
       std::nullopt, std::nullopt},
      {"general CEP, blank street", R"({"logradouro":"   ","bairro":"Centro"})", std::nullopt,
       std::nullopt},
      {"erro false is a normal answer", R"({"erro":false,"logradouro":"Rua A"})", "Rua A",
       std::nullopt},
  };
  for (const Case& c : cases) {
    const auto street = postal_code_from_viacep_reply(c.body);
    ASSERT_EQ(street.has_value(), c.street.has_value()) << c.name;
    if (!street) continue;
    EXPECT_EQ(street->street_name, *c.street) << c.name;
    EXPECT_EQ(street->neighborhood, c.neighborhood) << c.name;
  }
}

TEST(ViaCepReply, AnythingElseMeansTheServerIsNotAnswering) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not JSON", "<html>manutenção</html>"},
      {"empty body", ""},
      {"a list", R"([{"logradouro":"Rua A"}])"},
      {"street missing", R"({"cep":"12020-270","bairro":"Centro"})"},
      {"street not text", R"({"logradouro":12,"bairro":"Centro"})"},
      {"street null", R"({"logradouro":null})"},
      {"neighbourhood not text", R"({"logradouro":"Rua A","bairro":["Centro"]})"},
      {"erro with another value", R"({"erro":"sim"})"},
  };
  for (const auto& [name, body] : cases) {
    EXPECT_THROW(postal_code_from_viacep_reply(body), GeocoderUnavailable) << name;
  }
}

}  // namespace
}  // namespace zumbra::geocoding
