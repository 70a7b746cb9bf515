/*
 * Tests settings loading. parse_flags and parse_config_file turn flags and file text into
 * key-value maps, and merge_sources layers the file, environment and flag maps. settings_from
 * checks the merged values and builds Settings, throwing ConfigError on bad input.
 * config_file_path picks which file to read from the flag and environment maps alone, and the help
 * text is checked against setting_definitions.
 */
#include "app/config.h"

#include <gtest/gtest.h>

namespace zumbra::app {
namespace {

TEST(Config, DefaultsMatchTheDocumentedValues) {
  // Three empty sources must yield every default.
  const Settings settings = settings_from(merge_sources({}, {}, {}));
  EXPECT_EQ(settings.data_dir, "./var");
  EXPECT_EQ(settings.server.host, "127.0.0.1");
  EXPECT_EQ(settings.server.port, 8787);
  EXPECT_EQ(settings.database_url, "");
  EXPECT_EQ(settings.database_connections, 8U);
  EXPECT_EQ(
      settings.allowed_origins,
      (std::vector<std::string>{"app://main", "http://127.0.0.1:1420", "http://localhost:1420"}));
  // The key file follows the default data directory.
  EXPECT_EQ(settings.jwt_key_file, std::filesystem::path("./var") / "jwt.key");
  // Token lifetimes are in seconds: 900 for access, 2,592,000 for refresh.
  EXPECT_EQ(settings.access_token_seconds, 15 * 60);
  EXPECT_EQ(settings.refresh_token_seconds, 30 * 24 * 60 * 60);
  EXPECT_EQ(settings.lockout.account_max_failures, 5);
  // Lock times are in milliseconds: one minute at first, capped at ten.
  EXPECT_EQ(settings.lockout.account_lock_ms, 60'000);
  EXPECT_EQ(settings.lockout.account_lock_max_ms, 600'000);
}

TEST(Config, FlagsBeatEnvironmentWhichBeatsTheFile) {
  struct Case {
    std::string name;
    SettingValues file, env, flags;
    std::string expected_listen;
  };
  const std::vector<Case> cases = {
      {"file only", {{"listen", "127.0.0.1:1001"}}, {}, {}, "127.0.0.1:1001"},
      {"env over file",
       {{"listen", "127.0.0.1:1001"}},
       {{"listen", "127.0.0.1:1002"}},
       {},
       "127.0.0.1:1002"},
      {"flag over all",
       {{"listen", "127.0.0.1:1001"}},
       {{"listen", "127.0.0.1:1002"}},
       {{"listen", "127.0.0.1:1003"}},
       "127.0.0.1:1003"},
      {"flag over file",
       {{"listen", "127.0.0.1:1001"}},
       {},
       {{"listen", "127.0.0.1:1003"}},
       "127.0.0.1:1003"},
  };
  for (const Case& c : cases) {
    const Settings settings = settings_from(merge_sources(c.file, c.env, c.flags));
    // listen is split into host and port, so the test joins them back to compare, and the case
    // name identifies a failing layer order.
    EXPECT_EQ(settings.server.host + ":" + std::to_string(settings.server.port), c.expected_listen)
        << c.name;
  }
}

TEST(Config, FlagsTakeBothSpellingsAndRefuseUnknownOnes) {
  // Both "--key value" and "--key=value" are read into the same map.
  const auto values = parse_flags({"--data-dir", "/srv/z", "--listen=0.0.0.0:9000"});
  EXPECT_EQ(values.at("data-dir"), "/srv/z");
  EXPECT_EQ(values.at("listen"), "0.0.0.0:9000");
  EXPECT_THROW(parse_flags({"--no-such-thing", "1"}), ConfigError);
  // A flag without its value, and a bare word that is not a flag, are refused as well.
  EXPECT_THROW(parse_flags({"--listen"}), ConfigError);
  EXPECT_THROW(parse_flags({"serve"}), ConfigError);
}

TEST(Config, FileHasKeyValueLinesAndComments) {
  // Lines are split at the first '=', so the database value keeps its own '='. Surrounding spaces
  // are trimmed, and comment and blank lines are skipped.
  const auto values = parse_config_file(
      "# comentário\n"
      "\n"
      "  listen = 127.0.0.1:9999  \n"
      "database=postgresql://db/zumbra?sslmode=require\n");
  EXPECT_EQ(values.at("listen"), "127.0.0.1:9999");
  EXPECT_EQ(values.at("database"), "postgresql://db/zumbra?sslmode=require");
  EXPECT_THROW(parse_config_file("listen 127.0.0.1:1\n"), ConfigError);
  EXPECT_THROW(parse_config_file("typo = 1\n"), ConfigError);
  // The file may not name another config file.
  EXPECT_THROW(parse_config_file("config = other.conf\n"), ConfigError);
}

TEST(Config, TheFileIsFoundThroughTheDataDirectoryUnlessNamed) {
  // The flag map is the first argument and the environment map the second. A named config beats
  // the data directory, and flags beat environment for both.
  EXPECT_EQ(config_file_path({}, {}), "./var/zumbra.conf");
  EXPECT_EQ(config_file_path({}, {{"data-dir", "/env"}}), "/env/zumbra.conf");
  EXPECT_EQ(config_file_path({{"data-dir", "/flag"}}, {{"data-dir", "/env"}}), "/flag/zumbra.conf");
  EXPECT_EQ(config_file_path({{"config", "/etc/z.conf"}}, {{"config", "/env.conf"}}),
            "/etc/z.conf");
  EXPECT_EQ(config_file_path({}, {{"config", "/env.conf"}}), "/env.conf");
  // True only when some source names the file explicitly.
  EXPECT_FALSE(config_file_named({}, {}));
  EXPECT_TRUE(config_file_named({}, {{"config", "/env.conf"}}));
}

TEST(Config, BadValuesAreRefusedWithTheSettingNamed) {
  // Each entry is passed as flags and must be refused with its own key in the message.
  const std::vector<SettingValues> bad = {
      {{"listen", "8787"}},
      {{"listen", "127.0.0.1:70000"}},
      {{"listen", "127.0.0.1:http"}},
      {{"max-body-bytes", "-1"}},
      {{"max-body-bytes", "10k"}},
      {{"threads", "0"}},
      // One connection for writes and at least one for reads.
      {{"database-connections", "1"}},
      {{"database-connections", "65"}},
      {{"password-mem-kib", "1"}},
      {{"login-account-lock-seconds", "600"}, {"login-account-lock-max-seconds", "60"}},
      {{"data-dir", ""}},
  };
  for (const auto& flags : bad) {
    try {
      settings_from(merge_sources({}, {}, flags));
      ADD_FAILURE() << "accepted " << flags.begin()->first << "=" << flags.begin()->second;
    } catch (const ConfigError& error) {
      // The first key of the entry must appear in the error text.
      EXPECT_NE(std::string(error.what()).find(flags.begin()->first), std::string::npos)
          << error.what();
    }
  }
}

TEST(Config, ListsAndBracketedHostsAreRead) {
  const Settings settings = settings_from(merge_sources(
      {}, {}, {{"allowed-origins", " app://main , ,http://x:1 "}, {"listen", "[::1]:8080"}}));
  EXPECT_EQ(settings.allowed_origins, (std::vector<std::string>{"app://main", "http://x:1"}));
  EXPECT_EQ(settings.server.host, "::1");
  EXPECT_EQ(settings.server.port, 8080);
}

TEST(Config, HelpNamesEveryFlagAndVariable) {
  const std::string help = settings_help();
  // Every setting's flag spelling and environment variable must appear in the help.
  for (const SettingDefinition& setting : setting_definitions()) {
    EXPECT_NE(help.find("--" + std::string(setting.key)), std::string::npos) << setting.key;
    EXPECT_NE(help.find(setting.env), std::string::npos) << setting.env;
  }
}

}  // namespace
}  // namespace zumbra::app
