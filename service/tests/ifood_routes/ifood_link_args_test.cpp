// The link command's options: its own, checked per action, and the settings passed on untouched.
#include <gtest/gtest.h>

#include "app/config.h"
#include "app/ifood_link_args.h"

namespace zumbra::app {
namespace {

using Args = std::vector<std::string>;

TEST(IfoodLinkArgs, SplitsItsOwnOptionsFromTheSettings) {
  // The command's own options are taken in both the "--opt value" and "--opt=value" forms, and "
  // loja-1 " is trimmed. Every other option goes to `setting_args` unchanged and in the order
  // given, each in the form it was written.
  const IfoodLinkArgs add = parse_ifood_link_args(
      {"add", "--database-url", "postgresql://db/zumbra", "--store-id", " loja-1 ",
       "--merchant-id=3f1c-77", "--name", "Pizzaria Centro", "--marketplace=ifood"});
  EXPECT_EQ(add.action, LinkAction::kAdd);
  EXPECT_EQ(add.store_id, "loja-1");
  EXPECT_EQ(add.merchant_id, "3f1c-77");
  EXPECT_EQ(add.name, "Pizzaria Centro");
  EXPECT_EQ(add.setting_args,
            (Args{"--database-url", "postgresql://db/zumbra", "--marketplace=ifood"}));

  const IfoodLinkArgs unnamed =
      parse_ifood_link_args({"add", "--store-id", "s", "--merchant-id", "m"});
  // Without --name the name is an empty optional, not an empty string.
  EXPECT_EQ(unnamed.name, std::nullopt);

  // Options may come in any order.
  const IfoodLinkArgs remove =
      parse_ifood_link_args({"remove", "--merchant-id", "m", "--store-id", "s"});
  EXPECT_EQ(remove.action, LinkAction::kRemove);
  EXPECT_EQ(remove.store_id, "s");
  EXPECT_EQ(remove.merchant_id, "m");

  // For list, --store-id is optional and is an empty string when absent.
  EXPECT_EQ(parse_ifood_link_args({"list"}).store_id, "");
  EXPECT_EQ(parse_ifood_link_args({"list", "--store-id", "s"}).store_id, "s");
}

TEST(IfoodLinkArgs, RefusesWhatTheActionCannotUse) {
  // Covers the action as the first argument, options each action requires or cannot use, a flag
  // without a value, a repeated option, a blank value, a value containing a newline, and the
  // 120-character limit on --name.
  const std::vector<std::pair<Args, std::string>> refused = {
      {{}, "ifood-link: informe a ação (add, remove ou list)"},
      {{"link"}, "ifood-link: ação desconhecida \"link\" (use add, remove ou list)"},
      {{"add", "--merchant-id", "m"}, "ifood-link: falta --store-id"},
      {{"add", "--store-id", "s"}, "ifood-link: falta --merchant-id"},
      {{"remove", "--store-id", "s"}, "ifood-link: falta --merchant-id"},
      {{"remove", "--store-id", "s", "--merchant-id", "m", "--name", "x"},
       "ifood-link: --name não vale para remove"},
      {{"list", "--merchant-id", "m"}, "ifood-link: --merchant-id não vale para list"},
      {{"add", "--store-id", "s", "--merchant-id"}, "ifood-link: falta o valor de --merchant-id"},
      {{"add", "--store-id", "s", "--store-id", "t", "--merchant-id", "m"},
       "ifood-link: --store-id informado duas vezes"},
      {{"add", "--store-id", "  ", "--merchant-id", "m"},
       "ifood-link: valor inválido em --store-id"},
      {{"add", "--store-id", "s", "--merchant-id", "m", "--name", "a\nb"},
       "ifood-link: valor inválido em --name"},
      {{"add", "--store-id", "s", "--merchant-id", "m", "--name", std::string(121, 'n')},
       "ifood-link: --name aceita no máximo 120 caracteres"},
  };
  // Only a ConfigError is caught. An accepted argument list is reported and the loop moves on to
  // the next case.
  for (const auto& [args, message] : refused) {
    try {
      parse_ifood_link_args(args);
      ADD_FAILURE() << "accepted " << testing::PrintToString(args);
    } catch (const ConfigError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
  // 120 characters, not bytes.
  std::string accented;
  // Each "ã" takes two bytes in UTF-8, so this name is 240 bytes yet 120 characters, and it is
  // accepted.
  for (int i = 0; i < 120; ++i) accented += "ã";
  EXPECT_EQ(
      parse_ifood_link_args({"add", "--store-id", "s", "--merchant-id", "m", "--name", accented})
          .name,
      accented);
}

}  // namespace
}  // namespace zumbra::app
