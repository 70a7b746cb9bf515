#pragma once

#include <functional>
#include <string>

namespace zumbra::platform {

// A message a page posted to the host. Label and origin are established by the
// host from the web view that received it, never taken from the message.
struct IncomingMessage {
  std::string body;          // the JSON text the page posted
  std::string window_label;  // label of the window whose web view posted it
  std::string origin;        // origin of that web view's top-level document
};

// Evaluates a script in the page that sent the message, on the main thread.
// Safe to call from any thread; dropped if that page has since been replaced.
using ScriptReply = std::function<void(std::string script)>;

using MessageHandler = std::function<void(const IncomingMessage&, ScriptReply)>;

class MessageBridge {
 public:
  virtual ~MessageBridge() = default;
  // Pages post to `channel` (window.webkit.messageHandlers.<channel> on WebKitGTK).
  virtual void set_message_handler(std::string channel, MessageHandler handler) = 0;
};

}  // namespace zumbra::platform
