/*
 * Answers requests on a custom URI scheme through a SchemeHandler. Each WebKit request is parsed
 * into a host and a path plus query, passed to the handler, and the handler's status, content type
 * and body are sent back as an in-memory stream.
 */
#include "platform/gtk/gtk_scheme.h"

namespace zumbra::platform::gtk {
namespace {

// The handler is borrowed. The registration keeps the owning shared_ptr alive for as long as this
// callback can run.
void answer_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* handler = static_cast<SchemeHandler*>(data);
  // Encoded flags keep the path's percent-escapes for the asset lookup.
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
  // An address GLib cannot parse finishes the request with an error, and the handler is never
  // called.
  if (uri == nullptr) {
    GError* error =
        g_error_new_literal(G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT, "Endereço inválido.");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  SchemeRequest parsed;
  parsed.host = g_uri_get_host(uri) != nullptr ? g_uri_get_host(uri) : "";
  parsed.target = g_uri_get_path(uri);
  if (const char* query = g_uri_get_query(uri)) parsed.target += std::string("?") + query;
  g_uri_unref(uri);

  SchemeResponse answer = handler->handle(parsed);
  // The body is moved to the heap so the GBytes can point at it without copying. The free function
  // deletes the string when the last GBytes reference drops.
  auto* body = new std::string(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), nullptr);
  webkit_uri_scheme_response_set_content_type(response, answer.content_type.c_str());
  // Without explicit headers the page's fetch() sees no Content-Type on this scheme.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response);
  // These calls release only this function's references, after the request has been finished.
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

}  // namespace

void register_private_scheme(WebKitWebContext* context, const std::string& scheme,
                             std::shared_ptr<SchemeHandler> handler) {
  // A heap copy of the shared_ptr belongs to the registration, and the destroy notify deletes it.
  // The handler therefore lives as long as the scheme stays registered.
  auto* owned = new std::shared_ptr<SchemeHandler>(std::move(handler));
  webkit_web_context_register_uri_scheme(
      context, scheme.c_str(),
      [](WebKitURISchemeRequest* request, gpointer data) {
        answer_request(request, static_cast<std::shared_ptr<SchemeHandler>*>(data)->get());
      },
      owned, [](gpointer data) { delete static_cast<std::shared_ptr<SchemeHandler>*>(data); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
}

}  // namespace zumbra::platform::gtk
