/*
 * Hands the raw arguments to run_cli and exits with its return code.
 */
#include "app/cli.h"

int main(int argc, char** argv) {
  return zumbra::app::run_cli(argc, argv);
}
