/*
 * Builds the GTK/WebKit host and owns its windows. create_host names the program, initializes GTK,
 * and creates a web context over a persistent data manager; GtkHost then keeps one page_config_
 * that each new GtkPage is built from. Windows live in a list, and each window's destroy callback
 * posts its own removal to the loop; removing the last one quits the loop. Automation sessions
 * open their windows through the same open_window path.
 */
#include "platform/gtk/gtk_host.h"

#include <cstdio>

#include "platform/gtk/gtk_downloads.h"
#include "platform/gtk/gtk_scheme.h"

namespace zumbra::platform {

// `error` is set on every path that returns nullptr.
std::unique_ptr<Host> create_host(const HostOptions& options, std::string& error) {
  // The identifier names the program for the desktop (X11 class, Wayland app id).
  g_set_prgname(options.app_id.c_str());
  g_set_application_name(options.product_name.c_str());
  if (!gtk_init_check(nullptr, nullptr)) {
    error = "nenhuma tela disponível (verifique as variáveis DISPLAY ou WAYLAND_DISPLAY).";
    return nullptr;
  }
  // Persistent storage (local storage included) survives restarts:
  // $XDG_DATA_HOME/<app id>, with caches in $XDG_CACHE_HOME/<app id>.
  gchar* data_dir = g_build_filename(g_get_user_data_dir(), options.app_id.c_str(), nullptr);
  // The directory strings are freed right after the data manager is built from them.
  gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), options.app_id.c_str(), nullptr);
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", data_dir, "base-cache-directory", cache_dir, nullptr);
  g_free(data_dir);
  g_free(cache_dir);
  if (data == nullptr) {
    error = "o armazenamento do navegador embutido não pôde ser criado.";
    return nullptr;
  }
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(data);
  // Only the local reference is dropped here, once the context has been created from the manager.
  g_object_unref(data);
  if (context == nullptr) {
    error = "o navegador embutido (WebKitGTK) não pôde ser iniciado.";
    return nullptr;
  }
  // GtkHost takes the context reference and releases it in its destructor.
  return std::make_unique<gtk::GtkHost>(options, context);
}

namespace gtk {

GtkHost::GtkHost(const HostOptions& options, WebKitWebContext* context)
    : options_(options), context_(context) {
  // Pages run in bubblewrap's sandbox (WebKitGTK's own).
  webkit_web_context_set_sandbox_enabled(context_, TRUE);
  // page_config_ collects everything a page needs; later scheme, script and handler calls add to
  // it.
  page_config_.context = context_;
  page_config_.loop = &loop_;
  page_config_.trusted_origins = options.trusted_origins;
  page_config_.developer_tools = options.developer_tools;
}

// Windows and their pages are destroyed before the context they were built on is released.
GtkHost::~GtkHost() {
  windows_.clear();
  g_object_unref(context_);
}

void GtkHost::register_scheme(const std::string& scheme, std::shared_ptr<SchemeHandler> handler) {
  register_private_scheme(context_, scheme, std::move(handler));
}

void GtkHost::inject_at_document_start(InjectedScript script) {
  page_config_.scripts.push_back(std::move(script));
}

void GtkHost::set_message_handler(std::string channel, MessageHandler handler) {
  page_config_.message_handlers.emplace_back(std::move(channel), std::move(handler));
}

Window& GtkHost::create_window(const WindowOptions& options) {
  return open_window(options, /*controlled_by_automation=*/false);
}

// `slot` points into a std::list, so it stays valid until forget_window removes that element.
GtkMainWindow& GtkHost::open_window(const WindowOptions& options, bool controlled_by_automation) {
  auto page = std::make_unique<GtkPage>(page_config_, options.label, controlled_by_automation);
  auto* slot = &windows_.emplace_back();
  *slot = std::make_unique<GtkMainWindow>(options, std::move(page), [this, slot] {
    // Deleting the window object inside its own destroy signal is unsafe: do it next.
    GtkMainWindow* closed = slot->get();
    // Only the raw pointer is captured; forget_window compares pointers and removes nothing if the
    // window is already gone.
    loop_.post([this, closed] { forget_window(closed); });
  });
  if (controlled_by_automation) {
    // The session closes its browsing contexts through the view.
    g_signal_connect(slot->get()->page().widget(), "close",
                     G_CALLBACK(+[](WebKitWebView*, gpointer window) {
                       static_cast<GtkMainWindow*>(window)->close();
                     }),
                     slot->get());
  }
  // Also fires for windows opened by automation.
  if (on_window_created_) on_window_created_(**slot);
  return **slot;
}

// Searches newest first, so with duplicate labels the most recently opened window wins.
Window* GtkHost::find_window(const std::string& label) {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if ((*it)->label() == label) return it->get();
  }
  return nullptr;
}

void GtkHost::on_window_created(std::function<void(Window&)> callback) {
  on_window_created_ = std::move(callback);
}

void GtkHost::accept_downloads() {
  // The trusted origins live in the host's config, which outlives the context's signals.
  gtk::accept_downloads(context_, &page_config_.trusted_origins);
}

// Erasing the unique_ptr destroys the window.
void GtkHost::forget_window(GtkMainWindow* window) {
  windows_.remove_if([window](const auto& owned) { return owned.get() == window; });
  // Closing the last window ends the program.
  if (windows_.empty()) loop_.quit();
}

// Automation must be allowed on the context before sessions can start.
void GtkHost::serve_automation() {
  webkit_web_context_set_automation_allowed(context_, TRUE);
  g_signal_connect(context_, "automation-started", G_CALLBACK(&GtkHost::on_automation_started),
                   this);
}

void GtkHost::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer self) {
  auto* host = static_cast<GtkHost*>(self);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, host->options_.product_name.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  // Fields sscanf cannot read stay 0: "1.4" reports 1.4.0, and "beta" reports 0.0.0.
  std::sscanf(host->options_.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
  webkit_application_info_set_version(info, static_cast<guint64>(major),
                                      static_cast<guint64>(minor), static_cast<guint64>(micro));
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&GtkHost::on_create_automation_view),
                   host);
}

// Each view the session asks for is a new window built from options_.automation_window.
WebKitWebView* GtkHost::on_create_automation_view(WebKitAutomationSession*, gpointer self) {
  auto* host = static_cast<GtkHost*>(self);
  return host->open_window(host->options_.automation_window, /*controlled_by_automation=*/true)
      .page()
      .widget();
}

}  // namespace gtk
}  // namespace zumbra::platform
