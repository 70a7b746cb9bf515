#pragma once

namespace zumbra::app {

int run_cli(int argc, char** argv);

}  // namespace zumbra::app
