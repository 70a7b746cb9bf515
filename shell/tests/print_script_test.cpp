// Runs the injected window.print() in JavaScriptCore with the bridge entry and
// a stand-in window that records the events the page would hear.
#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <string>

#include "bridge/page_behaviours.h"
#include "bridge/page_scripts.h"

namespace zumbra::bridge {
namespace {

// heard records bridge commands and dispatched events in one ordered list; answer settles the
// oldest open request through __settle, as the shell's reply would.
constexpr const char* kPage = R"JS(
var window = globalThis; var heard = []; var requests = []; var logged = [];
window.top = window;
var document = { title: 'Relatorio Pizzaria 2025-01-31 Todos' };
window.location = { origin: 'app://main' };
window.webkit = { messageHandlers: { zumbra: { postMessage(text) {
  var request = JSON.parse(text);
  requests.push(request);
  heard.push(request.command);
} } } };
window.Event = class { constructor(type) { this.type = type; } };
window.dispatchEvent = (event) => { heard.push(event.type); return true; };
window.console = { error: (...parts) => { logged.push(parts.join(' ')); } };
window.print = () => { heard.push('engine print'); };
// What the page has heard since the last look.
function since() { return heard.splice(0); }
function answer(ok, payload) {
  var request = requests.shift();
  window.__ZUMBRA__.__settle(request.id, ok, payload);
}
)JS";

class PrintScriptTest : public testing::Test {
 protected:
  PrintScriptTest() : context_(jsc_context_new()) {}
  ~PrintScriptTest() override { g_object_unref(context_); }

  void open_page(const std::string& origin, bool top_frame = true) {
    run(kPage);
    run("window.location = { origin: '" + origin + "' };" + (top_frame ? "" : "window.top = {};"));
    const std::vector<std::string> origins = {"app://main"};
    run(bridge_entry_script("main", origins));
    run(print_dialog_script(origins));
  }

  // Returns the value as compact JSON, "exception: " with the message, or an empty string for
  // undefined; the exception is cleared each time.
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
    jsc_context_clear_exception(context_);
    g_object_unref(value);
    return text;
  }

  JSCContext* context_;
};

TEST_F(PrintScriptTest, AsksTheShellAndTellsThePageWhenTheDialogIsOver) {
  open_page("app://main");
  // Whatever the dialog's end, the page hears "afterprint" once, and may print again.
  for (const char* end : {"answer(true, 'cancelled')", "answer(true, 'printed')",
                          "answer(false, 'A impressão não foi concluída: sem papel')"}) {
    // Each round must send a new request, so a failed or cancelled dialog does not stop the page
    // from printing again.
    run("window.print()");
    // beforeprint is dispatched before the printPage request is posted.
    EXPECT_EQ(run("since()"), R"(["beforeprint","printPage"])") << end;
    // The title as the page set it for this print names the file.
    EXPECT_EQ(run("requests[0].args"), R"({"title":"Relatorio Pizzaria 2025-01-31 Todos"})") << end;
    // answer settles requests[0], the one just checked.
    run(end);
    // Every end, the failure included, gives exactly one afterprint and nothing thrown.
    EXPECT_EQ(run("since()"), R"(["afterprint"])") << end;
  }
  // A failure is logged in the page, never thrown at it.
  EXPECT_EQ(run("logged"), R"(["Impressão: A impressão não foi concluída: sem papel"])");
}

TEST_F(PrintScriptTest, OneDialogAtATime) {
  open_page("app://main");
  // The second call comes while the first dialog is open and sends neither an event nor a request.
  run("window.print(); window.print();");
  EXPECT_EQ(run("since()"), R"(["beforeprint","printPage"])");
  run("answer(true, 'cancelled')");
  EXPECT_EQ(run("since()"), R"(["afterprint"])");
  // After the one answer no request is left open, so only one was ever posted.
  EXPECT_EQ(run("requests.length"), "0");
}

TEST_F(PrintScriptTest, LeavesOtherPagesAndFramesToTheEngine) {
  for (const auto& [origin, top_frame] :
       {std::pair{"https://exemplo.com", true}, std::pair{"app://main", false}}) {
    open_page(origin, top_frame);
    run("window.print()");
    // For an untrusted origin or a frame, the call goes straight to the engine's print: no
    // beforeprint and no bridge request.
    EXPECT_EQ(run("since()"), R"(["engine print"])") << origin << (top_frame ? "" : " frame");
  }
}

}  // namespace
}  // namespace zumbra::bridge
