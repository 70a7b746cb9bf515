#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/event_loop.h"
#include "platform/message_bridge.h"
#include "platform/script_injection.h"
#include "platform/web_view.h"

namespace zumbra::platform::gtk {

// What every web view of the host is made with.
struct PageConfig {
  WebKitWebContext* context = nullptr;
  EventLoop* loop = nullptr;
  std::vector<InjectedScript> scripts;
  std::vector<std::pair<std::string, MessageHandler>> message_handlers;  // by channel
  std::vector<std::string> trusted_origins;
  bool developer_tools = false;
  // The last print dialog's printer and folder, shared by every page.
  std::shared_ptr<PrintChoices> print_choices = std::make_shared<PrintChoices>();
};

// One WebKit web view with its own content manager, so that every reply goes
// to the view that asked.
class GtkPage : public WebView {
 public:
  GtkPage(const PageConfig& config, const std::string& window_label, bool controlled_by_automation);
  ~GtkPage() override;
  GtkPage(const GtkPage&) = delete;
  GtkPage& operator=(const GtkPage&) = delete;

  WebKitWebView* widget() const { return view_; }
  void load_url(const std::string& url) override;
  void evaluate_script(const std::string& script) override;
  void print(const std::string& document_title, PrintDone done) override;

  // Shared with replies still on their way: a reply meant for a document that
  // has since been replaced (or a view that is gone) is dropped.
  struct LiveDocument {
    WebKitWebView* view = nullptr;
    std::uint64_t generation = 0;
  };

 private:
  EventLoop* loop_;
  std::shared_ptr<PrintChoices> print_choices_;
  WebKitWebView* view_ = nullptr;
  std::shared_ptr<LiveDocument> document_;
};

// The origin of a URI as the web engine computes it ("app://main").
std::string origin_of(const char* uri);

}  // namespace zumbra::platform::gtk
