#include <gio/gio.h>

#include <memory>

#include "platform/host.h"

namespace zumbra::platform {
namespace {

// The desktop's default application for the address's scheme (xdg-open rules).
class GioUrlOpener : public UrlOpener {
 public:
  std::string open(const std::string& url) override {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) return {};
    std::string reason = error != nullptr ? error->message : "motivo desconhecido";
    g_clear_error(&error);
    return reason;
  }
};

}  // namespace

std::unique_ptr<UrlOpener> create_url_opener() {
  return std::make_unique<GioUrlOpener>();
}

}  // namespace zumbra::platform
