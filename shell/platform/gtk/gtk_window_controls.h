/*
 * Declares the GTK implementation of the page's window controls. It wraps one top-level GtkWidget,
 * answers the WindowControls queries and commands for it, and passes configure and window-state
 * events from GTK to a single listener through two static signal callbacks.
 */
#pragma once

#include <gtk/gtk.h>

#include "platform/window_controls.h"

namespace zumbra::platform::gtk {

// Window operations on a GTK top-level. GTK works in logical pixels; the
// page gets physical ones (logical times the window's scale factor).
class GtkWindowControls : public WindowControls {
 public:
  explicit GtkWindowControls(GtkWidget* window);
  ~GtkWindowControls() override;
  // Not copyable, since a copy would share window_ and the connected handler ids with this object.
  GtkWindowControls(const GtkWindowControls&) = delete;
  GtkWindowControls& operator=(const GtkWindowControls&) = delete;

  void minimize() override;
  void toggle_maximize() override;
  void close() override;
  bool is_maximized() const override;
  bool is_minimized() const override;
  bool is_resizable() const override;
  PhysicalPoint outer_position() const override;
  PhysicalSize outer_size() const override;
  double scale_factor() const override;
  void set_position(PhysicalPoint position) override;
  std::vector<MonitorInfo> monitors() const override;
  void start_resize(ResizeEdge edge) override;
  void start_move() override;
  void set_event_listener(std::function<void(const WindowEvent&)> listener) override;

 private:
  // Static so GTK can call it as a plain C callback; the object arrives as the gpointer user data.
  static gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer self);
  static gboolean on_state(GtkWidget* widget, GdkEventWindowState* event, gpointer self);

  GtkWidget* window_;
  gulong configure_handler_ = 0;
  gulong state_handler_ = 0;
  std::function<void(const WindowEvent&)> listener_;
  PhysicalPoint last_position_{-1, -1};
  PhysicalSize last_size_{-1, -1};
};

}  // namespace zumbra::platform::gtk
