#include "platform/gtk/gtk_page.h"

#include <iostream>

#include "platform/downloads.h"
#include "platform/gtk/gtk_printing.h"
#include "platform/navigation_policy.h"

namespace zumbra::platform::gtk {
namespace {

struct MessageRoute {
  std::shared_ptr<GtkPage::LiveDocument> document;
  std::string window_label;
  MessageHandler handler;
  EventLoop* loop;
};

void evaluate_in(WebKitWebView* view, const std::string& script) {
  webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()),
                                      nullptr, nullptr, nullptr, nullptr, nullptr);
}

void on_script_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
  auto* route = static_cast<MessageRoute*>(data);
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value) || route->document->view == nullptr) return;
  char* text = jsc_value_to_string(value);
  IncomingMessage message{text, route->window_label,
                          origin_of(webkit_web_view_get_uri(route->document->view))};
  g_free(text);

  ScriptReply reply = [document = route->document, generation = route->document->generation,
                       loop = route->loop](std::string script) {
    loop->post([document, generation, script = std::move(script)] {
      if (document->view != nullptr && document->generation == generation) {
        evaluate_in(document->view, script);
      }
    });
  };
  route->handler(message, std::move(reply));
}

gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer data) {
  const auto* trusted = static_cast<const std::vector<std::string>*>(data);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A link to a file the page made itself (<a download> on a blob: or data: address) saves
  // it: such a document never takes the app's place in the window, which has no way back.
  if (uri != nullptr &&
      webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED &&
      download_accepted(uri, origin_of(webkit_web_view_get_uri(view)), *trusted)) {
    webkit_policy_decision_download(decision);
    return TRUE;
  }
  if (uri != nullptr && navigation_allowed(uri, origin_of(uri), *trusted)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event == WEBKIT_LOAD_COMMITTED) ++static_cast<GtkPage::LiveDocument*>(data)->generation;
}

// Browser zoom is off: whatever changes the level (keys, pinch), it goes back.
void on_zoom_changed(WebKitWebView* view, GParamSpec*, gpointer) {
  if (webkit_web_view_get_zoom_level(view) != 1.0) webkit_web_view_set_zoom_level(view, 1.0);
}

void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
  std::cerr << "zumbra: o processo da página terminou (motivo " << static_cast<int>(reason)
            << ")\n";
}

// Files dragged in from other programs are the shell's: the page never sees
// them and never navigates to them. Drags that start inside the page (HTML
// drag and drop) and plain text from elsewhere go on to the page as usual.
bool is_outside_file_drag(GdkDragContext* drag) {
  if (gtk_drag_get_source_widget(drag) != nullptr) return false;
  return g_list_find(gdk_drag_context_list_targets(drag),
                     gdk_atom_intern_static_string("text/uri-list")) != nullptr;
}

gboolean on_drag_motion(GtkWidget*, GdkDragContext* drag, gint, gint, guint time, gpointer) {
  if (!is_outside_file_drag(drag)) return FALSE;
  gdk_drag_status(drag, GDK_ACTION_COPY, time);
  return TRUE;
}

gboolean on_drag_drop(GtkWidget*, GdkDragContext* drag, gint, gint, guint time, gpointer) {
  if (!is_outside_file_drag(drag)) return FALSE;
  // Taken and set aside: nothing in the shell uses dropped files yet.
  gtk_drag_finish(drag, TRUE, FALSE, time);
  return TRUE;
}

WebKitUserScript* user_script_for(const InjectedScript& script) {
  // WebKit's URL patterns have no port; the script itself checks the exact origin.
  std::vector<std::string> patterns;
  for (const auto& origin : script.origins) {
    std::size_t authority = origin.find("://");
    std::size_t port = origin.find(':', authority == std::string::npos ? 0 : authority + 3);
    patterns.push_back(origin.substr(0, port) + "/*");
  }
  std::vector<const char*> allow_list;
  allow_list.reserve(patterns.size() + 1);
  for (const auto& pattern : patterns) allow_list.push_back(pattern.c_str());
  allow_list.push_back(nullptr);
  return webkit_user_script_new(script.source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow_list.data(),
                                nullptr);
}

}  // namespace

std::string origin_of(const char* uri) {
  if (uri == nullptr) return "null";
  WebKitSecurityOrigin* origin = webkit_security_origin_new_for_uri(uri);
  gchar* text = webkit_security_origin_to_string(origin);
  std::string result = text != nullptr ? text : "null";
  g_free(text);
  webkit_security_origin_unref(origin);
  return result;
}

GtkPage::GtkPage(const PageConfig& config, const std::string& window_label,
                 bool controlled_by_automation)
    : loop_(config.loop),
      print_choices_(config.print_choices),
      document_(std::make_shared<LiveDocument>()) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  for (const auto& script : config.scripts) {
    WebKitUserScript* user_script = user_script_for(script);
    webkit_user_content_manager_add_script(content, user_script);
    webkit_user_script_unref(user_script);
  }
  for (const auto& [channel, handler] : config.message_handlers) {
    auto* route = new MessageRoute{document_, window_label, handler, config.loop};
    std::string signal = "script-message-received::" + channel;
    g_signal_connect_data(
        content, signal.c_str(), G_CALLBACK(on_script_message), route,
        [](gpointer data, GClosure*) { delete static_cast<MessageRoute*>(data); }, GConnectFlags{});
    webkit_user_content_manager_register_script_message_handler(content, channel.c_str());
  }

  view_ = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", config.context, "user-content-manager",
                   content, "is-controlled-by-automation", controlled_by_automation, nullptr));
  g_object_ref_sink(view_);
  g_object_unref(content);
  document_->view = view_;

  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_developer_extras(settings, config.developer_tools);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);

  // The trusted origins live in the host's config, which outlives every page.
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy),
                   const_cast<std::vector<std::string>*>(&config.trusted_origins));
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), document_.get());
  g_signal_connect(view_, "notify::zoom-level", G_CALLBACK(on_zoom_changed), nullptr);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), nullptr);
  g_signal_connect(view_, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
  g_signal_connect(view_, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
  handle_engine_prints(view_);
}

GtkPage::~GtkPage() {
  g_signal_handlers_disconnect_by_data(view_, document_.get());
  document_->view = nullptr;
  g_object_unref(view_);
}

void GtkPage::load_url(const std::string& url) {
  webkit_web_view_load_uri(view_, url.c_str());
}

void GtkPage::evaluate_script(const std::string& script) {
  evaluate_in(view_, script);
}

void GtkPage::print(const std::string& document_title, PrintDone done) {
  // The dialog runs its own loop until it closes: started from the main loop,
  // not from inside the message that asked for it. The view stays alive
  // through it even if its window is closed meanwhile.
  auto* view = WEBKIT_WEB_VIEW(g_object_ref(view_));
  loop_->post([view, document_title, choices = print_choices_, done = std::move(done)]() mutable {
    run_print_dialog(view, print_defaults(document_title), *choices, std::move(done));
    g_object_unref(view);
  });
}

}  // namespace zumbra::platform::gtk
