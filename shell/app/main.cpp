/*
 * Sets the development flavour when compiled with ZUMBRA_DEV_BUILD, then returns run_shell's exit
 * code.
 */
#include "app/startup.h"
#include "assets/embedded_ui.h"

int main(int argc, char** argv) {
  zumbra::app::BuildFlavour flavour;
#ifdef ZUMBRA_DEV_BUILD
  flavour.dev_build = true;
#endif
  return zumbra::app::run_shell(zumbra::app::parse_start_options(argc, argv),
                                zumbra::assets::embedded_ui(), flavour);
}
