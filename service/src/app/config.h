#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/settings.h"

// Settings come from, weakest first: built-in defaults, the config file
// (`key = value` lines), ZUMBRA_* environment variables, command-line flags.
// Everything here is pure: the caller reads the environment and the file.
namespace zumbra::app {

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SettingDefinition {
  std::string_view key;  // the flag is --key, the file key is key
  std::string_view env;
  std::string_view default_value;
  std::string_view help;
};

const std::vector<SettingDefinition>& setting_definitions();

using SettingValues = std::map<std::string, std::string, std::less<>>;

// "--key value" and "--key=value"; unknown keys are an error.
SettingValues parse_flags(const std::vector<std::string>& args);
SettingValues parse_config_file(std::string_view text);

// The file to read: --config, else ZUMBRA_CONFIG, else zumbra.conf in the
// data directory chosen by flag or environment.
std::string config_file_path(const SettingValues& flags, const SettingValues& env);
// True when the path was named explicitly (a missing file is then an error).
bool config_file_named(const SettingValues& flags, const SettingValues& env);

SettingValues merge_sources(const SettingValues& file, const SettingValues& env,
                            const SettingValues& flags);

Settings settings_from(const SettingValues& values);

std::string settings_help();

}  // namespace zumbra::app
