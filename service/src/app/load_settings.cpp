/*
 * Builds Settings from three sources: command-line flags, environment variables named by each
 * setting definition, and a config file whose path and whether it must exist are decided from the
 * flags and environment. The three are combined by merge_sources, with file, env and flags passed
 * in that order, and then converted into Settings.
 */
#include "app/load_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/config.h"

namespace zumbra::app {
namespace {

SettingValues read_environment() {
  SettingValues env;
  for (const SettingDefinition& setting : setting_definitions()) {
    // Only variables that are actually set are recorded, so an unset variable leaves the file's
    // value alone.
    if (const char* value = std::getenv(std::string(setting.env).c_str())) {
      env[std::string(setting.key)] = value;
    }
  }
  return env;
}

SettingValues read_config_file(const std::string& path, bool required) {
  std::ifstream in(path);
  if (!in) {
    // A missing file is an error only when required is true; otherwise it simply contributes no
    // values.
    if (required) throw ConfigError("não foi possível ler o arquivo de configuração " + path);
    return {};
  }
  std::stringstream content;
  content << in.rdbuf();
  return parse_config_file(content.str());
}

}  // namespace

Settings load_settings(const std::vector<std::string>& flag_args) {
  const SettingValues flags = parse_flags(flag_args);
  const SettingValues env = read_environment();
  const SettingValues file =
      read_config_file(config_file_path(flags, env), config_file_named(flags, env));
  return settings_from(merge_sources(file, env, flags));
}

}  // namespace zumbra::app
