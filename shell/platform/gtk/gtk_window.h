#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/gtk/gtk_page.h"
#include "platform/gtk/gtk_window_controls.h"
#include "platform/window.h"

namespace zumbra::platform::gtk {

// A top-level GTK window holding one page.
class GtkMainWindow : public Window {
 public:
  // `on_destroyed` runs once the native window is gone (closed by the user,
  // the system or the automation session).
  GtkMainWindow(const WindowOptions& options, std::unique_ptr<GtkPage> page,
                std::function<void()> on_destroyed);
  ~GtkMainWindow() override;
  GtkMainWindow(const GtkMainWindow&) = delete;
  GtkMainWindow& operator=(const GtkMainWindow&) = delete;

  const std::string& label() const override { return label_; }
  WebView& web_view() override { return *page_; }
  WindowControls& controls() override { return *controls_; }
  GtkPage& page() { return *page_; }
  void close();

 private:
  std::string label_;
  GtkWidget* window_ = nullptr;
  std::unique_ptr<GtkPage> page_;
  std::unique_ptr<GtkWindowControls> controls_;
  std::function<void()> on_destroyed_;
};

}  // namespace zumbra::platform::gtk
