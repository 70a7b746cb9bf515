/*
 * Runs GTK's main loop and posts work onto the default main context. A quit() that arrives before
 * run() is remembered.
 */
#include "platform/gtk/gtk_event_loop.h"

#include <gtk/gtk.h>

namespace zumbra::platform::gtk {

int GtkEventLoop::run() {
  // A window may have closed before the loop started.
  if (quit_requested_) return 0;
  running_ = true;
  gtk_main();
  running_ = false;
  return 0;
}

// Before run(), only the flag is set, and run() then returns at once.
void GtkEventLoop::quit() {
  quit_requested_ = true;
  if (running_) gtk_main_quit();
}

void GtkEventLoop::post(std::function<void()> task) {
  // The task is copied to the heap; the destroy notify deletes it after its single run, which ends
  // with G_SOURCE_REMOVE.
  auto* heap_task = new std::function<void()>(std::move(task));
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      heap_task, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace zumbra::platform::gtk
