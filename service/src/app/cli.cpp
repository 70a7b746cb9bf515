/*
 * Command-line entry point: checks for help, takes the first argument as the command, passes the
 * rest to the matching command function and turns exceptions into exit codes.
 */
#include "app/cli.h"

#include <iostream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/config.h"
#include "app/ifood_link_args.h"
#include "common/log.h"

namespace zumbra::app {
namespace {

std::string usage() {
  return "Uso: zumbra-service COMANDO [opções]\n"
         "\n"
         "Comandos:\n"
         "  serve       atende a API HTTP (encerra com SIGTERM ou SIGINT)\n"
         "  seed-demo   cria uma loja de demonstração e imprime PAPEL<TAB>e-mail<TAB>senha\n"
         "  ifood-link  liga as lojas às lojas do iFood (add, remove, list; ifood-link --help)\n"
         "\n"
         "Opções (cada uma também vale como variável de ambiente ou linha \"chave = valor\"\n"
         "do arquivo de configuração; prioridade: opção > ambiente > arquivo > padrão):\n" +
         settings_help();
}

bool wants_help(const std::vector<std::string>& args) {
  for (const auto& arg : args) {
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

}  // namespace

int run_cli(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // ifood-link has its own usage text, so its help request is handled before the general one. Any
  // --help or -h anywhere in the arguments counts, even when it is a flag's value.
  if (!args.empty() && args.front() == "ifood-link" && wants_help(args)) {
    std::cout << ifood_link_usage();
    return 0;
  }
  if (args.empty() || args.front() == "help" || (wants_help(args))) {
    std::cout << usage();
    // No arguments at all is a usage error (exit 2); an explicit help request exits 0.
    return args.empty() ? 2 : 0;
  }
  const std::string command = args.front();
  args.erase(args.begin());
  try {
    if (command == "serve") return serve_command(args);
    if (command == "seed-demo") return seed_demo_command(args);
    if (command == "ifood-link") return ifood_link_command(args);
    std::cerr << "zumbra-service: comando desconhecido \"" << command << "\"\n\n" << usage();
    return 2;
  } catch (const ConfigError& error) {
    std::cerr << "zumbra-service: " << error.what() << "\n";
    return 2;
  } catch (const std::exception& error) {
    log_event("error", "fatal", {{"what", error.what()}});
    std::cerr << "zumbra-service: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace zumbra::app
