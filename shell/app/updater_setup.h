#pragma once

#include <memory>

#include "updater/updater.h"

namespace zumbra::app {

// The updater with this build's settings (endpoint, public key, installer
// kind, trusted authorities) and this platform's installer start.
std::shared_ptr<updater::Updater> create_updater();

}  // namespace zumbra::app
