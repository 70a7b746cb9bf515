/*
 * Builds a top-level GTK window from WindowOptions and puts the page's web view inside it. It
 * attaches GtkWindowControls to the window and reports, once, through on_destroyed when the native
 * window is destroyed. The object owns the page and the controls, and it keeps its own reference
 * to the widget so that destruction of the native window and destruction of the object can happen
 * in either order.
 */
#include "platform/gtk/gtk_window.h"

namespace zumbra::platform::gtk {
namespace {

// An empty string or PNG data that fails to decode leaves the window's icon unchanged.
void set_icon(GtkWindow* window, const std::string& png) {
  if (png.empty()) return;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  if (loader == nullptr) return;
  bool loaded = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(png.data()),
                                        png.size(), nullptr) &&
                gdk_pixbuf_loader_close(loader, nullptr);
  // If the write fails, the && skips the first close, so the loader is closed here before it is
  // released.
  if (loaded)
    gtk_window_set_icon(window, gdk_pixbuf_loader_get_pixbuf(loader));
  else
    gdk_pixbuf_loader_close(loader, nullptr);
  g_object_unref(loader);
}

}  // namespace

GtkMainWindow::GtkMainWindow(const WindowOptions& options, std::unique_ptr<GtkPage> page,
                             std::function<void()> on_destroyed)
    : label_(options.label), page_(std::move(page)), on_destroyed_(std::move(on_destroyed)) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // The sunk reference keeps window_ a valid pointer after gtk_widget_destroy, until the
  // destructor's unref.
  g_object_ref_sink(window_);
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, options.title.c_str());
  gtk_window_set_default_size(window, options.width, options.height);
  GdkGeometry hints{};
  hints.min_width = options.min_width;
  hints.min_height = options.min_height;
  gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_position(window, options.centered ? GTK_WIN_POS_CENTER : GTK_WIN_POS_NONE);
  gtk_window_set_decorated(window, options.decorated);
  gtk_window_set_resizable(window, options.resizable);
  if (options.dark_theme) {
    // This sets the default GtkSettings, so it affects every window in the process, not just this
    // one.
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  }
  set_icon(window, options.icon_png);

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(page_->widget()));
  controls_ = std::make_unique<GtkWindowControls>(window_);
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* owner = static_cast<GtkMainWindow*>(self);
                     // std::exchange clears the callback before calling it, so it runs at most
                     // once even if "destroy" is emitted again.
                     if (owner->on_destroyed_) std::exchange(owner->on_destroyed_, nullptr)();
                   }),
                   this);
  if (options.maximized) gtk_window_maximize(window);
  gtk_widget_show_all(window_);
  gtk_window_present(window);
}

// Order matters here. The callback is cleared and the handler disconnected first, so the destroy
// below does not report back to the owner. The controls disconnect their handlers before the
// widget is destroyed, and the last unref releases the reference taken by ref_sink.
GtkMainWindow::~GtkMainWindow() {
  on_destroyed_ = nullptr;
  g_signal_handlers_disconnect_by_data(window_, this);
  controls_.reset();
  gtk_widget_destroy(window_);
  page_.reset();
  g_object_unref(window_);
}

// This destroys the native window directly. The "destroy" handler then runs on_destroyed, but this
// object itself stays alive.
void GtkMainWindow::close() {
  gtk_widget_destroy(window_);
}

}  // namespace zumbra::platform::gtk
