/*
 * Implements WindowControls over a GTK top-level window. Queries and commands map onto GTK calls,
 * converting GTK's logical units to physical pixels by multiplying by the widget's scale factor,
 * and dividing for moves. The "configure-event" and "window-state-event" handlers feed one
 * listener with resize and move events. Both handlers are connected in the constructor and
 * disconnected in the destructor, so the widget must still exist when the controls are destroyed.
 */
#include "platform/gtk/gtk_window_controls.h"

namespace zumbra::platform::gtk {
namespace {

GdkWindowEdge gdk_edge(ResizeEdge edge) {
  switch (edge) {
    case ResizeEdge::kNorth:
      return GDK_WINDOW_EDGE_NORTH;
    case ResizeEdge::kSouth:
      return GDK_WINDOW_EDGE_SOUTH;
    case ResizeEdge::kWest:
      return GDK_WINDOW_EDGE_WEST;
    case ResizeEdge::kEast:
      return GDK_WINDOW_EDGE_EAST;
    case ResizeEdge::kNorthWest:
      return GDK_WINDOW_EDGE_NORTH_WEST;
    case ResizeEdge::kNorthEast:
      return GDK_WINDOW_EDGE_NORTH_EAST;
    case ResizeEdge::kSouthWest:
      return GDK_WINDOW_EDGE_SOUTH_WEST;
    case ResizeEdge::kSouthEast:
      return GDK_WINDOW_EDGE_SOUTH_EAST;
  }
  // This is reached only for a value outside the enum's listed cases.
  return GDK_WINDOW_EDGE_SOUTH_EAST;
}

// Where the mouse is now, in root-window coordinates, while its primary button
// is still held: drags begin there. The page asks for a drag on a press, but
// its request arrives a moment later; after a quick click the button is already
// up, and a drag begun then would have the window manager carry the window
// along with the mouse until the next click.
bool held_pointer_position(GtkWidget* window, int& x, int& y) {
  // Each step is guarded. A missing display, seat or pointer, or a window not yet realized,
  // returns false, so no drag starts.
  GdkDisplay* display = gtk_widget_get_display(window);
  GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr;
  GdkDevice* pointer = seat ? gdk_seat_get_pointer(seat) : nullptr;
  GdkWindow* native = gtk_widget_get_window(window);
  if (pointer == nullptr || native == nullptr) return false;
  GdkModifierType buttons{};
  gdk_device_get_state(pointer, native, nullptr, &buttons);
  if ((buttons & GDK_BUTTON1_MASK) == 0) return false;
  // Passing a null screen gives root-window coordinates, which is what the begin_*_drag calls
  // expect.
  gdk_device_get_position(pointer, nullptr, &x, &y);
  return true;
}

MonitorInfo monitor_info(GdkMonitor* monitor) {
  // Monitor rectangles come in logical units and are scaled to physical pixels. For example, a
  // 1920x1080 area at scale 2 is reported as 3840x2160.
  const int scale = gdk_monitor_get_scale_factor(monitor);
  GdkRectangle area{}, work{};
  gdk_monitor_get_geometry(monitor, &area);
  gdk_monitor_get_workarea(monitor, &work);
  const char* model = gdk_monitor_get_model(monitor);
  return {model ? model : "",
          static_cast<double>(scale),
          {area.x * scale, area.y * scale},
          {area.width * scale, area.height * scale},
          {work.x * scale, work.y * scale},
          {work.width * scale, work.height * scale}};
}

}  // namespace

// The handler ids are kept so the destructor can disconnect exactly these two handlers.
GtkWindowControls::GtkWindowControls(GtkWidget* window) : window_(window) {
  configure_handler_ = g_signal_connect(window_, "configure-event",
                                        G_CALLBACK(&GtkWindowControls::on_configure), this);
  state_handler_ = g_signal_connect(window_, "window-state-event",
                                    G_CALLBACK(&GtkWindowControls::on_state), this);
}

GtkWindowControls::~GtkWindowControls() {
  g_signal_handler_disconnect(window_, configure_handler_);
  g_signal_handler_disconnect(window_, state_handler_);
}

void GtkWindowControls::minimize() {
  gtk_window_iconify(GTK_WINDOW(window_));
}

void GtkWindowControls::toggle_maximize() {
  if (gtk_window_is_maximized(GTK_WINDOW(window_)))
    gtk_window_unmaximize(GTK_WINDOW(window_));
  else
    gtk_window_maximize(GTK_WINDOW(window_));
}

void GtkWindowControls::close() {
  // gtk_window_close asks to close the window the way the title-bar button does, by emitting
  // "delete-event". GtkMainWindow::close destroys the widget outright.
  gtk_window_close(GTK_WINDOW(window_));
}

bool GtkWindowControls::is_maximized() const {
  return gtk_window_is_maximized(GTK_WINDOW(window_));
}

bool GtkWindowControls::is_minimized() const {
  // A window that is not yet realized has no GdkWindow and counts as not minimized.
  GdkWindow* gdk = gtk_widget_get_window(window_);
  return gdk != nullptr && (gdk_window_get_state(gdk) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

bool GtkWindowControls::is_resizable() const {
  return gtk_window_get_resizable(GTK_WINDOW(window_));
}

// Frame extents include the window manager's decorations. Before the window is realized, the
// result is the zero point.
PhysicalPoint GtkWindowControls::outer_position() const {
  GdkWindow* gdk = gtk_widget_get_window(window_);
  if (gdk == nullptr) return {};
  GdkRectangle frame{};
  // For example, a frame x of 100 at scale 2 gives a physical x of 200.
  gdk_window_get_frame_extents(gdk, &frame);
  const int scale = gtk_widget_get_scale_factor(window_);
  return {frame.x * scale, frame.y * scale};
}

PhysicalSize GtkWindowControls::outer_size() const {
  GdkWindow* gdk = gtk_widget_get_window(window_);
  if (gdk == nullptr) return {};
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gdk, &frame);
  const int scale = gtk_widget_get_scale_factor(window_);
  return {frame.width * scale, frame.height * scale};
}

double GtkWindowControls::scale_factor() const {
  return static_cast<double>(gtk_widget_get_scale_factor(window_));
}

void GtkWindowControls::set_position(PhysicalPoint position) {
  const int scale = gtk_widget_get_scale_factor(window_);
  // The division is integer division. A physical x of 301 at scale 2 moves to logical 150, so odd
  // values round down.
  gtk_window_move(GTK_WINDOW(window_), position.x / scale, position.y / scale);
}

std::vector<MonitorInfo> GtkWindowControls::monitors() const {
  std::vector<MonitorInfo> list;
  GdkDisplay* display = gtk_widget_get_display(window_);
  // Null monitors are skipped, so the list can be shorter than the count.
  const int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    if (GdkMonitor* monitor = gdk_display_get_monitor(display, i)) {
      list.push_back(monitor_info(monitor));
    }
  }
  return list;
}

void GtkWindowControls::start_resize(ResizeEdge edge) {
  int x = 0, y = 0;
  // When the button is not held, the request is dropped silently.
  if (!held_pointer_position(window_, x, y)) return;
  gtk_window_begin_resize_drag(GTK_WINDOW(window_), gdk_edge(edge), GDK_BUTTON_PRIMARY, x, y,
                               gtk_get_current_event_time());
}

void GtkWindowControls::start_move() {
  int x = 0, y = 0;
  if (!held_pointer_position(window_, x, y)) return;
  gtk_window_begin_move_drag(GTK_WINDOW(window_), GDK_BUTTON_PRIMARY, x, y,
                             gtk_get_current_event_time());
}

// This replaces any earlier listener. An empty function stops events, because both handlers check
// listener_ first.
void GtkWindowControls::set_event_listener(std::function<void(const WindowEvent&)> listener) {
  listener_ = std::move(listener);
}

gboolean GtkWindowControls::on_configure(GtkWidget* widget, GdkEventConfigure* event,
                                         gpointer self) {
  auto* controls = static_cast<GtkWindowControls*>(self);
  const int scale = gtk_widget_get_scale_factor(widget);
  // The size is the configure event's size scaled to physical pixels. The position is the frame's
  // outer corner from outer_position, including decorations.
  const PhysicalSize size{event->width * scale, event->height * scale};
  const PhysicalPoint position = controls->outer_position();
  // GTK reports every configure; the page hears only real changes.
  if (controls->listener_) {
    if (size.width != controls->last_size_.width || size.height != controls->last_size_.height) {
      controls->listener_({WindowEvent::Kind::kResized, size.width, size.height});
    }
    if (position.x != controls->last_position_.x || position.y != controls->last_position_.y) {
      controls->listener_({WindowEvent::Kind::kMoved, position.x, position.y});
    }
  }
  // The last values are updated even when there is no listener, so a listener set later hears only
  // changes made after that point.
  controls->last_size_ = size;
  controls->last_position_ = position;
  // Returning FALSE lets GTK's default handling of the event continue.
  return FALSE;
}

gboolean GtkWindowControls::on_state(GtkWidget* widget, GdkEventWindowState* event, gpointer self) {
  auto* controls = static_cast<GtkWindowControls*>(self);
  // Without a window manager (or with one that keeps the size) maximising
  // changes no size; the page still needs to hear it to redraw its button.
  if ((event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) != 0 && controls->listener_) {
    const int scale = gtk_widget_get_scale_factor(widget);
    controls->listener_({WindowEvent::Kind::kResized,
                         gtk_widget_get_allocated_width(widget) * scale,
                         gtk_widget_get_allocated_height(widget) * scale});
  }
  // Returning FALSE leaves the state event to GTK's own handlers.
  return FALSE;
}

}  // namespace zumbra::platform::gtk
