#pragma once

#include "marketplace/ifood/ifood_settings.h"
#include "marketplace/sandbox_settings.h"

namespace zumbra::marketplace {

// Which marketplace the service talks to: none, the in-process sandbox, or iFood itself.
enum class MarketplaceKind { kNone, kSandbox, kIfood };

struct MarketplaceSettings {
  MarketplaceKind kind = MarketplaceKind::kNone;
  SandboxSettings sandbox;
  ifood::IfoodSettings ifood;
};

}  // namespace zumbra::marketplace
