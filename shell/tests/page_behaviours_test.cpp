// Runs the injected drag-area and link behaviours in JavaScriptCore over
// stand-in elements and events, as the web view runs them before the page.
#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <string>

#include "bridge/page_behaviours.h"
#include "bridge/page_scripts.h"

namespace zumbra::bridge {
namespace {

// A window with listeners, a bridge channel that records commands, a URL
// parser reduced to the protocol, and helpers that build elements and events.
constexpr const char* kPage = R"JS(
var window = globalThis; var posted = []; var listeners = {};
window.top = window;
window.location = { origin: 'app://main' };
window.webkit = { messageHandlers: { zumbra: { postMessage(text) {
  var request = JSON.parse(text);
  posted.push(request.args && request.args.url ? request.command + ' ' + request.args.url
                                                : request.command);
} } } };
window.addEventListener = (type, listener) => { (listeners[type] ||= []).push(listener); };
window.URL = class {
  constructor(href) {
    var match = /^([a-z][a-z0-9+.-]*:)/i.exec(href);
    if (!match) throw new TypeError('Invalid URL');
    this.protocol = match[1].toLowerCase();
  }
};
function el(tagName, attributes, extra) {
  attributes = attributes || {};
  return Object.assign({
    nodeType: 1, tagName, isContentEditable: false,
    href: attributes.href || '', target: attributes.target || '',
    hasAttribute(name) { return name in attributes; },
    getAttribute(name) { return name in attributes ? attributes[name] : null; },
  }, extra || {});
}
var body = el('BODY'); var documentNode = { nodeType: 9 };
function dispatch(type, path, fields) {
  var event = Object.assign({
    button: 0, detail: 1, ctrlKey: false, shiftKey: false, metaKey: false, altKey: false,
    defaultPrevented: false, stopped: false,
    composedPath() { return path.concat([body, documentNode, window]); },
    preventDefault() { this.defaultPrevented = true; },
    stopImmediatePropagation() { this.stopped = true; },
  }, fields || {});
  (listeners[type] || []).forEach((listener) => listener(event));
  return [event.defaultPrevented, event.stopped, posted.splice(0)];
}
)JS";

// Each test gets its own JavaScriptCore context, so listeners, recorded commands and bridge state
// never carry over between tests.
class PageBehavioursTest : public testing::Test {
 protected:
  PageBehavioursTest() : context_(jsc_context_new()) {
    const std::vector<std::string> origins = {"app://main"};
    run(kPage);
    run(bridge_entry_script("main", origins));
    run(drag_area_script(origins));
    run(link_interception_script(origins));
  }
  ~PageBehavioursTest() override { g_object_unref(context_); }

  // Returns the script's value as compact JSON, "exception: " with the message if it threw, or an
  // empty string for undefined, so every case compares a single string.
  std::string run(const std::string& script) {
    JSCValue* value = jsc_context_evaluate(context_, script.c_str(), -1);
    JSCException* exception = jsc_context_get_exception(context_);
    std::string text = exception != nullptr
                           ? std::string("exception: ") + jsc_exception_get_message(exception)
                           : "";
    if (exception == nullptr && !jsc_value_is_undefined(value)) {
      char* json = jsc_value_to_json(value, 0);
      text = json != nullptr ? json : "";
      g_free(json);
    }
    // Clearing the exception after each evaluation keeps one failing case from showing up as the
    // result of the next.
    jsc_context_clear_exception(context_);
    // jsc_context_evaluate hands back a new reference, released here once the text is taken.
    g_object_unref(value);
    return text;
  }

  JSCContext* context_;
};

// expected is compared character for character with the JSON from run, so it must be written with
// no spaces, as jsc_value_to_json gives it with indent 0.
struct Case {
  const char* what;
  const char* dispatch;  // a dispatch(...) call
  const char* expected;  // [default prevented, propagation stopped, commands sent]
};

// Each path lists the pressed element first, then its ancestors; dispatch appends body, document
// and window. A single press in a marked area is expected to be prevented, stopped and turned into
// windowStartMove, and a double press (detail 2) into windowToggleMaximizeFromDrag. Buttons, links
// with an address, labels, tabindex 0, interactive roles or editable content on the path leave the
// press to the page.
TEST_F(PageBehavioursTest, PressesOnDragAreasMoveOrMaximiseTheWindow) {
  // In these cases "deep" covers all descendants, "" and "true" cover only the marked element
  // itself, and "false" cuts a subtree out of a deep area above it.
  run("var deep = el('HEADER', { 'data-zumbra-drag-region': 'deep' });"
      "var self = el('DIV', { 'data-zumbra-drag-region': '' });"
      "var selfTrue = el('DIV', { 'data-zumbra-drag-region': 'true' });"
      "var blocked = el('DIV', { 'data-zumbra-drag-region': 'false' });");
  // Examples: [el('SPAN'), selfTrue] is refused, because a "true" mark does not reach its child,
  // but [el('SPAN'), selfTrue, deep] moves the window, because the deep area above still covers
  // the span.
  const Case cases[] = {
      {"one press in a deep area", "dispatch('mousedown', [el('SPAN'), deep])",
       R"([true,true,["windowStartMove"]])"},
      {"two presses", "dispatch('mousedown', [el('SPAN'), deep], { detail: 2 })",
       R"([true,true,["windowToggleMaximizeFromDrag"]])"},
      {"three presses", "dispatch('mousedown', [el('SPAN'), deep], { detail: 3 })",
       R"([false,false,[]])"},
      {"secondary button", "dispatch('mousedown', [el('SPAN'), deep], { button: 2 })",
       R"([false,false,[]])"},
      {"a button in the area", "dispatch('mousedown', [el('BUTTON'), deep])",
       R"([false,false,[]])"},
      {"an icon inside a button", "dispatch('mousedown', [el('svg'), el('BUTTON'), deep])",
       R"([false,false,[]])"},
      {"a marked button",
       "dispatch('mousedown', [el('BUTTON', { 'data-zumbra-drag-region': "
       "'deep' })])",
       R"([true,true,["windowStartMove"]])"},
      {"element marked empty itself", "dispatch('mousedown', [self, body])",
       R"([true,true,["windowStartMove"]])"},
      {"element marked true itself", "dispatch('mousedown', [selfTrue])",
       R"([true,true,["windowStartMove"]])"},
      {"child of an element marked true", "dispatch('mousedown', [el('SPAN'), selfTrue])",
       R"([false,false,[]])"},
      {"child of a true mark inside a deep area",
       "dispatch('mousedown', [el('SPAN'), selfTrue, deep])", R"([true,true,["windowStartMove"]])"},
      {"blocked below a deep area", "dispatch('mousedown', [el('SPAN'), blocked, deep])",
       R"([false,false,[]])"},
      {"tab index -1", "dispatch('mousedown', [el('DIV', { tabindex: '-1' }), deep])",
       R"([true,true,["windowStartMove"]])"},
      {"tab index 0", "dispatch('mousedown', [el('DIV', { tabindex: '0' }), deep])",
       R"([false,false,[]])"},
      {"interactive role", "dispatch('mousedown', [el('DIV', { role: 'tab' }), deep])",
       R"([false,false,[]])"},
      {"other role", "dispatch('mousedown', [el('DIV', { role: 'heading' }), deep])",
       R"([true,true,["windowStartMove"]])"},
      {"editable", "dispatch('mousedown', [el('DIV', {}, { isContentEditable: true }), deep])",
       R"([false,false,[]])"},
      {"anchor without address", "dispatch('mousedown', [el('A'), deep])",
       R"([true,true,["windowStartMove"]])"},
      {"link", "dispatch('mousedown', [el('A', { href: 'https://x' }), deep])",
       R"([false,false,[]])"},
      {"label", "dispatch('mousedown', [el('LABEL'), deep])", R"([false,false,[]])"},
      {"no drag area", "dispatch('mousedown', [el('SPAN')])", R"([false,false,[]])"},
  };
  // All cases share one context; dispatch empties posted with splice(0), so each case sees only
  // the commands its own event sent.
  for (const auto& c : cases) EXPECT_EQ(run(c.dispatch), c.expected) << c.what;
}

// A click opens the address in the system's applications (openUrl) for a _blank target or a ctrl
// or shift click on http, https, mailto and tel links. The event is prevented but propagation is
// never stopped. Meta or alt, the middle button, other schemes and anchors without an address are
// left to the page. A click the page already prevented stays prevented and sends nothing.
TEST_F(PageBehavioursTest, NewWindowLinksOpenInTheSystemsApplications) {
  // blank builds a link with target _blank and same a link without a target; both go through el,
  // so href is read from attributes.
  run("var blank = (href) => el('A', { href, target: '_blank' });"
      "var same = (href) => el('A', { href });");
  const Case cases[] = {
      {"https in a new window", "dispatch('click', [blank('https://ifood.com.br/')])",
       R"([true,false,["openUrl https://ifood.com.br/"]])"},
      {"text inside the link", "dispatch('click', [el('SPAN'), blank('mailto:a@b.com')])",
       R"([true,false,["openUrl mailto:a@b.com"]])"},
      {"phone", "dispatch('click', [blank('tel:+5511999999999')])",
       R"([true,false,["openUrl tel:+5511999999999"]])"},
      {"same window", "dispatch('click', [same('https://x.com/')])", R"([false,false,[]])"},
      {"same window with ctrl", "dispatch('click', [same('https://x.com/')], { ctrlKey: true })",
       R"([true,false,["openUrl https://x.com/"]])"},
      {"same window with shift", "dispatch('click', [same('http://x.com/')], { shiftKey: true })",
       R"([true,false,["openUrl http://x.com/"]])"},
      {"meta key", "dispatch('click', [blank('https://x.com/')], { metaKey: true })",
       R"([false,false,[]])"},
      {"alt key", "dispatch('click', [blank('https://x.com/')], { altKey: true })",
       R"([false,false,[]])"},
      {"handled by the page",
       "dispatch('click', [blank('https://x.com/')], { defaultPrevented: true })",
       R"([true,false,[]])"},
      {"middle button", "dispatch('click', [blank('https://x.com/')], { button: 1 })",
       R"([false,false,[]])"},
      {"whatsapp is left to the page", "dispatch('click', [blank('whatsapp://send?phone=1')])",
       R"([false,false,[]])"},
      {"script address", "dispatch('click', [blank('javascript:alert(1)')])",
       R"([false,false,[]])"},
      {"anchor without address", "dispatch('click', [el('A', { target: '_blank' })])",
       R"([false,false,[]])"},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.dispatch), c.expected) << c.what;
}

TEST_F(PageBehavioursTest, WindowEventListenersSubscribeAndUnsubscribe) {
  // listen returns a promise for the unsubscribe function, stored in stop once it resolves.
  run("var heard = []; var stop;"
      "window.__ZUMBRA__.listen('resized', (size) => heard.push(size.width)).then((f) => stop = "
      "f);");
  // Subscribing posts a single eventSubscribe request before any event is heard.
  EXPECT_EQ(run("posted.splice(0)"), R"(["eventSubscribe"])");
  // Answers the pending subscription request, so the promise from listen resolves and stop is set
  // before it is called below.
  run(settle_script(1, true, 7));
  // Only the "resized" handler exists, so the "moved" emit reaches nothing and heard gets just the
  // width, 800.
  run("window.__ZUMBRA__.__emit('resized', { width: 800, height: 600 });"
      "window.__ZUMBRA__.__emit('moved', { x: 1, y: 2 });");
  EXPECT_EQ(run("heard"), "[800]");
  // stop is called twice, yet only one eventUnsubscribe is expected to be posted.
  run("stop(); stop();");
  EXPECT_EQ(run("posted.splice(0)"), R"(["eventUnsubscribe"])");
  // Once unsubscribed, an emit of the same event no longer reaches the handler, so heard stays at
  // [800].
  run("window.__ZUMBRA__.__emit('resized', { width: 1, height: 1 });");
  EXPECT_EQ(run("heard"), "[800]");
}

TEST_F(PageBehavioursTest, ProgressChannelsDeliverInIndexOrderUntilTheEnd) {
  // The channel callback records only each message's event field, so the order of delivery is
  // visible in got.
  run("var got = []; var channel = window.__ZUMBRA__.channel((m) => got.push(m.event));");
  // Index 2 arrives before 0 and 1; it is held, so after index 0 got holds only "Started".
  run(channel_script(1, 2, {{"event", "Progress"}}, false));
  run(channel_script(1, 0, {{"event", "Started"}}, false));
  EXPECT_EQ(run("got"), R"(["Started"])");
  // Index 1 fills the gap, releasing the held index 2 right after it.
  run(channel_script(1, 1, {{"event", "Progress"}}, false));
  // Index 4 with no payload and the final flag set marks the end; the repeated index 0 that
  // follows is not delivered again.
  run(channel_script(1, 4, nullptr, true));
  run(channel_script(1, 0, {{"event", "Started"}}, false));
  EXPECT_EQ(run("got"), R"(["Started","Progress","Progress"])");
  // Index 3 lies before the end and is still delivered; index 5 lies past the end and is dropped.
  run(channel_script(1, 3, {{"event", "Finished"}}, false));
  run(channel_script(1, 5, {{"event", "Late"}}, false));
  EXPECT_EQ(run("got"), R"(["Started","Progress","Progress","Finished"])");
  // A message for channel 2 never reaches channel 1's callback, so got keeps four entries.
  run(channel_script(2, 0, {{"event", "Other"}}, false));
  EXPECT_EQ(run("got.length"), "4");
}

}  // namespace
}  // namespace zumbra::bridge
