/*
 * Declares the GTK implementation of Host. It holds the host options, one WebKit web context, its
 * own GtkEventLoop, the PageConfig that new pages are built from, and the windows it owns.
 */
#pragma once

#include <webkit2/webkit2.h>

#include <list>
#include <memory>
#include <string>

#include "platform/gtk/gtk_event_loop.h"
#include "platform/gtk/gtk_page.h"
#include "platform/gtk/gtk_window.h"
#include "platform/host.h"

namespace zumbra::platform::gtk {

// GTK3 + WebKitGTK 4.1 host. One web context (persistent storage in the user's
// data folder) shared by every window; each window has its own page.
class GtkHost : public Host {
 public:
  GtkHost(const HostOptions& options, WebKitWebContext* context);
  ~GtkHost() override;

  void register_scheme(const std::string& scheme, std::shared_ptr<SchemeHandler> handler) override;
  void inject_at_document_start(InjectedScript script) override;
  void set_message_handler(std::string channel, MessageHandler handler) override;
  Window& create_window(const WindowOptions& options) override;
  void serve_automation() override;
  // The loop is a member, so the reference is valid for as long as the host exists.
  EventLoop& event_loop() override { return loop_; }
  Window* find_window(const std::string& label) override;
  void on_window_created(std::function<void(Window&)> callback) override;
  void accept_downloads() override;

 private:
  // The flag is passed on to the page as "is-controlled-by-automation" for windows the automation
  // session asks for.
  GtkMainWindow& open_window(const WindowOptions& options, bool controlled_by_automation);
  void forget_window(GtkMainWindow* window);
  // These are static so they can be given to WebKit as plain C signal callbacks, with the host
  // passed through the gpointer.
  static WebKitWebView* on_create_automation_view(WebKitAutomationSession* session, gpointer self);
  static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session,
                                    gpointer self);

  HostOptions options_;
  WebKitWebContext* context_;
  GtkEventLoop loop_;
  PageConfig page_config_;
  // A std::list of unique_ptr keeps each window at a fixed address while others are added or
  // removed. A raw GtkMainWindow pointer stays valid until its own entry is erased.
  std::list<std::unique_ptr<GtkMainWindow>> windows_;
  std::function<void(Window&)> on_window_created_;
};

}  // namespace zumbra::platform::gtk
