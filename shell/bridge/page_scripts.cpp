/*
 * Produces the JavaScript that connects a page to the shell. The entry script defines a frozen,
 * non-configurable window.__ZUMBRA__ that posts JSON requests to the message handler named
 * kBridgeChannel. The shell answers later by evaluating settle_script or channel_script in that
 * page. Requests are matched to answers by ids the page counts from 1, and channels are numbered
 * separately. Every value inserted into a script goes through js_literal.
 */
#include "bridge/page_scripts.h"

namespace zumbra::bridge {
namespace {

// JSON is a JavaScript expression; ASCII-only output keeps U+2028/U+2029 and
// invalid UTF-8 from changing what the script means.
std::string js_literal(const nlohmann::json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace);
}

// invoke stores its resolve and reject pair under the id before posting, so an answer for that id
// can settle it; if posting throws, the entry is removed and the promise rejects with the error
// text. __settle ignores unknown or already settled ids. __channel drops messages for unknown
// channels or below next and holds later ones: with next 0, index 1 is held until index 0 arrives,
// and then both are delivered. An end item deletes the channel without calling onMessage.
constexpr const char* kEntryTemplate = R"JS((() => {
  "use strict";
  const origins = __ORIGINS__;
  if (window.top !== window || !origins.includes(window.location.origin)) return;
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.__CHANNEL__;
  if (!channel) return;
  // Kept from before the page's scripts run, so the page cannot reroute them.
  const post = channel.postMessage.bind(channel);
  const stringify = JSON.stringify;
  const pending = new Map();
  const listeners = new Map();
  const channels = new Map();
  let nextId = 1;
  let nextChannel = 1;
  const invoke = (command, args) =>
      new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject });
        try {
          post(stringify({ id, command, args: args === undefined ? null : args }));
        } catch (error) {
          pending.delete(id);
          reject(String(error && error.message ? error.message : error));
        }
      });
  const bridge = {
    label: __LABEL__,
    invoke,
    // Resolves with a function that removes the listener (in the shell too).
    async listen(event, callback) {
      const handle = await invoke("eventSubscribe", { event });
      listeners.set(handle, { event, callback });
      return () => {
        if (!listeners.delete(handle)) return Promise.resolve();
        return invoke("eventUnsubscribe", { handle });
      };
    },
    __emit(event, payload) {
      for (const listener of Array.from(listeners.values())) {
        if (listener.event !== event) continue;
        try {
          listener.callback(payload);
        } catch (error) {
          setTimeout(() => { throw error; });
        }
      }
    },
    // A one-way stream for one request: pass the returned id as its argument.
    channel(onMessage) {
      const id = nextChannel++;
      channels.set(id, { onMessage, next: 0, held: new Map() });
      return id;
    },
    __channel(id, index, message, end) {
      const channel = channels.get(id);
      if (!channel || index < channel.next) return;
      channel.held.set(index, { message, end });
      // Messages may arrive out of order; they are handed on in index order.
      while (channel.held.has(channel.next)) {
        const item = channel.held.get(channel.next);
        channel.held.delete(channel.next);
        channel.next++;
        if (item.end) {
          channels.delete(id);
          return;
        }
        try {
          channel.onMessage(item.message);
        } catch (error) {
          setTimeout(() => { throw error; });
        }
      }
    },
    __settle(id, ok, payload) {
      const waiting = pending.get(id);
      if (!waiting) return;
      pending.delete(id);
      if (ok) waiting.resolve(payload);
      else waiting.reject(payload);
    },
  };
  Object.defineProperty(window, "__ZUMBRA__", {
    value: Object.freeze(bridge),
    writable: false,
    configurable: false,
    enumerable: false,
  });
})();
)JS";

// The search restarts after the inserted value, so a value that contains the placeholder text is
// not expanded again.
void replace_all(std::string& text, std::string_view placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

}  // namespace

std::string bridge_entry_script(const std::string& window_label,
                                const std::vector<std::string>& origins) {
  std::string script = kEntryTemplate;
  replace_all(script, "__ORIGINS__", js_literal(origins));
  // The channel name is inserted bare, not as a literal, because the template uses it as a
  // property name after "handlers.".
  replace_all(script, "__CHANNEL__", kBridgeChannel);
  replace_all(script, "__LABEL__", js_literal(window_label));
  return script;
}

// The guard makes the call do nothing in a page where the entry script did not define
// window.__ZUMBRA__, such as one from an origin outside the list.
std::string settle_script(std::uint64_t id, bool ok, const nlohmann::json& payload) {
  return "window.__ZUMBRA__&&window.__ZUMBRA__.__settle(" + std::to_string(id) + "," +
         (ok ? "true" : "false") + "," + js_literal(payload) + ");";
}

std::string channel_script(std::uint64_t channel, std::uint64_t index,
                           const nlohmann::json& message, bool end) {
  return "window.__ZUMBRA__&&window.__ZUMBRA__.__channel(" + std::to_string(channel) + "," +
         std::to_string(index) + "," + js_literal(message) + "," + (end ? "true" : "false") + ");";
}

}  // namespace zumbra::bridge
