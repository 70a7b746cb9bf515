// Runs the injected bridge entry in a JavaScript engine with a stand-in for the
// page's window, the way the web view runs it before the page's own script.
#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <string>

#include "bridge/page_scripts.h"

namespace zumbra::bridge {
namespace {

// Fixture with one JavaScriptCore context per test; all scripts in a test share its globals, so
// values set by open_page stay visible to later run calls.
class BridgeEntryScriptTest : public testing::Test {
 protected:
  BridgeEntryScriptTest() : context_(jsc_context_new()) {}
  // Drops the reference taken by jsc_context_new, so the context ends with the test.
  ~BridgeEntryScriptTest() override { g_object_unref(context_); }

  // A page at `origin`; `top_frame` false makes it an embedded frame.
  void open_page(const std::string& origin, bool top_frame = true) {
    run("var window = globalThis; var posted = []; var settled = [];"
        "window.top = " +
        std::string(top_frame ? "window" : "{}") +
        ";"
        "window.location = { origin: '" +
        origin +
        "' };"
        "window.webkit = { messageHandlers: { zumbra: {"
        "  postMessage(text) { if (typeof text !== 'string') throw new Error('not text');"
        "                      posted.push(text); } } } };");
    run(bridge_entry_script("main", {"app://main"}));
  }

  // Returns the result as JSON text, "exception: " plus the message when evaluation threw, or an
  // empty string for undefined. For example, run("1+1") gives "2" and run("'a'") gives "\"a\"".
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
    // Clearing the exception keeps one failed script from being reported again by the next run
    // call.
    jsc_context_clear_exception(context_);
    g_object_unref(value);
    return text;
  }

  JSCContext* context_;
};

TEST_F(BridgeEntryScriptTest, InvokePostsJsonTextAndSettleResolvesThatRequest) {
  open_page("app://main");
  EXPECT_EQ(run("window.__ZUMBRA__.label"), "\"main\"");
  run("window.__ZUMBRA__.invoke('appVersion').then(v => settled.push(['ok', v]));"
      "window.__ZUMBRA__.invoke('openUrl', { url: 'file:///x' })"
      "  .catch(e => settled.push(['erro', e]));");
  // The expected ids 1 and 2 follow the order of the two invoke calls, and a call with no
  // arguments sends null args.
  EXPECT_EQ(run("posted"),
            R"(["{\"id\":1,\"command\":\"appVersion\",\"args\":null}",)"
            R"("{\"id\":2,\"command\":\"openUrl\",\"args\":{\"url\":\"file:///x\"}}"])");

  // Request 2 is settled before request 1, and the expected contents of settled follow this settle
  // order rather than the ids.
  run(settle_script(2, false, "Endereço recusado."));
  run(settle_script(1, true, "0.2.45"));
  // Settling the same request again, or an unknown one, changes nothing.
  run(settle_script(1, true, "outra"));
  run(settle_script(99, true, "nada"));
  EXPECT_EQ(run("settled"), R"([["erro","Endereço recusado."],["ok","0.2.45"]])");
}

TEST_F(BridgeEntryScriptTest, ThePageCannotReplaceTheBridge) {
  open_page("app://main");
  // The page also swaps postMessage on its own handler object. A posted count of 1 afterwards
  // shows the bridge still reached the original function.
  run("try { window.__ZUMBRA__ = { label: 'falso' }; } catch (e) {}"
      "try { window.__ZUMBRA__.invoke = () => 1; } catch (e) {}"
      "window.webkit.messageHandlers.zumbra.postMessage = () => {};");
  EXPECT_EQ(run("window.__ZUMBRA__.label"), "\"main\"");
  run("window.__ZUMBRA__.invoke('appVersion')");
  EXPECT_EQ(run("posted.length"), "1");
}

TEST_F(BridgeEntryScriptTest, ArgumentsThatCannotBeSentRejectTheRequest) {
  open_page("app://main");
  // JSON.stringify throws on BigInt values, so the request must reject with a string reason and
  // post nothing.
  run("window.__ZUMBRA__.invoke('openUrl', { big: 1n }).catch(e => settled.push(typeof e));");
  EXPECT_EQ(run("settled"), R"(["string"])");
  EXPECT_EQ(run("posted.length"), "0");
}

TEST_F(BridgeEntryScriptTest, AbsentOutsideTheAppsTopFrame) {
  open_page("https://evil.example");
  EXPECT_EQ(run("typeof window.__ZUMBRA__"), "\"undefined\"");
  // open_page runs again in the same context, redefining window's properties and running the entry
  // a second time.
  open_page("app://main", /*top_frame=*/false);
  EXPECT_EQ(run("typeof window.__ZUMBRA__"), "\"undefined\"");
}

}  // namespace
}  // namespace zumbra::bridge
