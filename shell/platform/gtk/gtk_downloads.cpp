/*
 * Connects WebKitGTK's download signals to the shared rules in platform/downloads.
 * on_download_started checks each download against the trusted origins and cancels the rest.
 * Accepted downloads get overwriting switched off and handlers for choosing a destination and
 * reporting failure. The destination is the downloads folder joined with a sanitized, unused name,
 * handed to WebKit as a file URI.
 */
#include "platform/gtk/gtk_downloads.h"

#include <glib/gstdio.h>

#include <iostream>

#include "platform/downloads.h"
#include "platform/gtk/gtk_page.h"

namespace zumbra::platform::gtk {
namespace {

// The user's downloads folder (xdg-user-dirs), else ~/Downloads.
std::string downloads_folder() {
  // A null or empty special folder falls through to the home-folder default.
  const char* special = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  if (special != nullptr && special[0] != '\0') return special;
  gchar* fallback = g_build_filename(g_get_home_dir(), "Downloads", nullptr);
  std::string folder = fallback;
  g_free(fallback);
  return folder;
}

// A dangling link counts as taken too: the download never writes through it.
bool path_taken(const std::string& path) {
  GStatBuf info;
  return g_lstat(path.c_str(), &info) == 0;
}

// Logs the reason to stderr, then cancels the download.
void refuse(WebKitDownload* download, const std::string& reason) {
  std::cerr << "zumbra: o arquivo não foi salvo: " << reason << "\n";
  webkit_download_cancel(download);
}

// Returns TRUE on every path, so the signal counts as handled even after a refusal. An existing
// folder passes; a missing one is created with mode 0755.
gboolean on_decide_destination(WebKitDownload* download, gchar* suggested_name, gpointer) {
  const std::string folder = downloads_folder();
  if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) {
    refuse(download, "a pasta " + folder + " não pôde ser criada.");
    return TRUE;
  }
  // A null suggestion becomes "", which safe_download_name turns into the fallback name.
  const std::string path = unique_download_path(
      folder, safe_download_name(suggested_name != nullptr ? suggested_name : ""), path_taken);
  // Empty only when every numbered copy up to the limit is taken.
  if (path.empty()) {
    refuse(download, "não há nome livre para ele em " + folder + ".");
    return TRUE;
  }
  // The 4.1 API takes the destination as a file:// URI.
  GError* error = nullptr;
  // On failure `error` holds the message that is logged.
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (uri == nullptr) {
    refuse(download, error->message);
    g_error_free(error);
    return TRUE;
  }
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

void on_failed(WebKitDownload* download, GError* error, gpointer) {
  // One refused while choosing its destination reports the cancellation too: already said.
  if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
    return;
  const char* destination = webkit_download_get_destination(download);
  std::cerr << "zumbra: o arquivo " << (destination != nullptr ? destination : "")
            << " não foi salvo: " << error->message << "\n";
}

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer data) {
  // The trusted-origin vector registered by accept_downloads.
  const auto* trusted = static_cast<const std::vector<std::string>*>(data);
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  WebKitWebView* view = webkit_download_get_web_view(download);
  // The origin comes from the view's current URI. A download without a view passes nullptr to
  // origin_of.
  const std::string page_origin =
      origin_of(view != nullptr ? webkit_web_view_get_uri(view) : nullptr);
  if (uri == nullptr || !download_accepted(uri, page_origin, *trusted)) {
    // The address itself may be long or hold data: only where the request came from is said.
    refuse(download, "pedido de " + page_origin + " recusado.");
    return;
  }
  // WebKit is also told not to replace a file, in addition to the unused-name search done later.
  webkit_download_set_allow_overwrite(download, FALSE);
  g_signal_connect(download, "decide-destination", G_CALLBACK(on_decide_destination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(on_failed), nullptr);
}

}  // namespace

// The const_cast exists only to fit gpointer; the handler only reads the vector.
void accept_downloads(WebKitWebContext* context, const std::vector<std::string>* trusted_origins) {
  g_signal_connect(context, "download-started", G_CALLBACK(on_download_started),
                   const_cast<std::vector<std::string>*>(trusted_origins));
}

}  // namespace zumbra::platform::gtk
