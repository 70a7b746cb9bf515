#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/message_bridge.h"
#include "platform/scheme_handler.h"
#include "platform/script_injection.h"
#include "platform/url_opener.h"
#include "platform/window.h"

namespace zumbra::platform {

struct HostOptions {
  std::string app_id;        // also names the persistent storage folder
  std::string product_name;  // shown to automation clients
  std::string version;
  bool developer_tools = false;
  // Driven by a WebDriver client: no window of our own; web views are made on
  // the automation session's request with the same scheme, scripts and bridge.
  bool automation = false;
  WindowOptions automation_window;  // settings of the windows made for automation
  // Origins whose pages the web views may load (see navigation_policy.h).
  std::vector<std::string> trusted_origins;
};

// The web-view application host of one platform: everything the rest of the
// shell needs from GTK/WebKitGTK (Linux) or a WebView2 host (Windows).
// Configure schemes, scripts and the message handler before creating windows.
class Host : public ScriptInjection, public MessageBridge {
 public:
  virtual void register_scheme(const std::string& scheme,
                               std::shared_ptr<SchemeHandler> handler) = 0;
  virtual Window& create_window(const WindowOptions& options) = 0;
  // Makes windows only when the automation session asks (HostOptions::automation).
  virtual void serve_automation() = 0;
  virtual EventLoop& event_loop() = 0;
  // The open window with this label (the newest if several), or nullptr.
  virtual Window* find_window(const std::string& label) = 0;
  // Called for every window made from now on, automation windows included.
  virtual void on_window_created(std::function<void(Window&)> callback) = 0;
  // Saves the files the app's pages download (`<a download>` on their own
  // blob: and data: addresses) into the user's downloads folder under a free
  // name, by the rules in platform/downloads.h; every other download is
  // refused. WebKitGTK: the context's download-started; WebView2: the
  // DownloadStarting event.
  virtual void accept_downloads() = 0;
};

// Creates the host, or returns nullptr with `error` set to the technical reason
// (no display, web-view runtime missing). Defined by the platform's folder.
std::unique_ptr<Host> create_host(const HostOptions& options, std::string& error);

// The URL opener does not need a window and is registered before the host exists.
std::unique_ptr<UrlOpener> create_url_opener();

}  // namespace zumbra::platform
