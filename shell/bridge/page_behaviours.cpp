/*
 * Builds three page scripts from JavaScript templates, and fill replaces their placeholders with
 * JSON literals for the allowed origins and the drag-area attribute name. Each script runs only in
 * the top frame of one of those origins, and only when window.__ZUMBRA__ already exists, so it
 * must be injected after the bridge entry script. It reaches the shell only through bridge.invoke:
 * presses on marked areas move or maximise the window, new-window links go to "openUrl", and
 * window.print becomes "printPage".
 */
#include "bridge/page_behaviours.h"

#include <nlohmann/json.hpp>

namespace zumbra::bridge {
namespace {

// Listens on window in the capture phase, so it sees the press before the page's handlers. A
// primary press with detail 1 starts a move, detail 2 toggles maximise, and any other press passes
// through. A mark of "" or "true" counts only on the pressed element itself: for the path [span,
// div with mark "true"], the unmarked, non-interactive span is skipped, the div's mark at index 1
// is skipped by continue, and the walk returns false.
constexpr const char* kDragTemplate = R"JS((() => {
  "use strict";
  if (window.top !== window || !__ORIGINS__.includes(window.location.origin)) return;
  const bridge = window.__ZUMBRA__;
  if (!bridge) return;
  const MARK = __ATTRIBUTE__;
  const INTERACTIVE_TAGS = ["BUTTON", "INPUT", "SELECT", "TEXTAREA", "LABEL", "SUMMARY"];
  const INTERACTIVE_ROLES = ["button", "link", "menuitem", "tab", "checkbox", "radio", "switch",
                             "option"];
  const isInteractive = (element) => {
    if (INTERACTIVE_TAGS.includes(element.tagName)) return true;
    if (element.tagName === "A" && element.hasAttribute("href")) return true;
    if (element.isContentEditable) return true;
    const tabIndex = element.getAttribute("tabindex");
    if (tabIndex !== null && tabIndex.trim() !== "-1") return true;
    const role = element.getAttribute("role");
    return role !== null && INTERACTIVE_ROLES.includes(role.trim().toLowerCase());
  };
  // Walks from the pressed element up: the first mark or interactive element decides.
  const pressIsOnDragArea = (path) => {
    for (let index = 0; index < path.length; index++) {
      const element = path[index];
      if (!element || element.nodeType !== 1) continue;
      if (element.hasAttribute(MARK)) {
        const mark = element.getAttribute(MARK);
        if (mark === "false") return false;
        if (mark === "deep") return true;
        if (mark === "" || mark === "true") {
          if (index === 0) return true;
          continue;
        }
      }
      if (isInteractive(element)) return false;
    }
    return false;
  };
  window.addEventListener("mousedown", (event) => {
    if (event.button !== 0 || (event.detail !== 1 && event.detail !== 2)) return;
    if (!pressIsOnDragArea(event.composedPath())) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const command = event.detail === 1 ? "windowStartMove" : "windowToggleMaximizeFromDrag";
    bridge.invoke(command).catch(() => {});
  }, true);
})();
)JS";

// Ignores clicks the page already cancelled, non-primary buttons and meta or alt. A plain click on
// a link without target "_blank" stays in the web view. Only http, https, mailto and tel addresses
// that URL can parse go to "openUrl", after preventDefault stops the web view's own navigation.
constexpr const char* kLinkTemplate = R"JS((() => {
  "use strict";
  if (window.top !== window || !__ORIGINS__.includes(window.location.origin)) return;
  const bridge = window.__ZUMBRA__;
  if (!bridge) return;
  const EXTERNAL = ["http:", "https:", "mailto:", "tel:"];
  // Listens last (window, bubbling) so the page's own handlers decide first.
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find(
        (element) => element && element.tagName === "A" && element.hasAttribute("href"));
    if (!anchor || !anchor.href) return;
    if (anchor.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    let protocol;
    try {
      protocol = new URL(anchor.href).protocol;
    } catch {
      return;
    }
    if (!EXTERNAL.includes(protocol)) return;
    event.preventDefault();
    bridge.invoke("openUrl", { url: anchor.href }).catch(() => {});
  });
})();
)JS";

// The printing flag is cleared in finally, so a rejected "printPage" still lets a later
// window.print open the dialog.
constexpr const char* kPrintTemplate = R"JS((() => {
  "use strict";
  if (window.top !== window || !__ORIGINS__.includes(window.location.origin)) return;
  const bridge = window.__ZUMBRA__;
  if (!bridge) return;
  // The shell shows the system's print dialog over the window. The engine's own print would
  // stop the page (its live updates too) while the dialog is open. The page hears
  // "beforeprint" now and "afterprint" once the dialog is cancelled or the printing is over.
  let printing = false;
  window.print = function print() {
    // One dialog at a time: a second request while it is open changes nothing.
    if (printing) return;
    printing = true;
    window.dispatchEvent(new Event("beforeprint"));
    // The title names the file a print to PDF offers.
    bridge.invoke("printPage", { title: String(document.title) })
      .catch((reason) => console.error("Impressão:", reason))
      .finally(() => {
        printing = false;
        window.dispatchEvent(new Event("afterprint"));
      });
  };
})();
)JS";

// put resumes its search after the inserted text, so a value that contains the placeholder is not
// replaced again. literal escapes non-ASCII and replaces invalid UTF-8, so the inserted JSON stays
// a valid JavaScript expression.
std::string fill(std::string script, const std::vector<std::string>& origins) {
  const auto put = [&](std::string_view placeholder, const std::string& value) {
    for (auto at = script.find(placeholder); at != std::string::npos;
         at = script.find(placeholder, at + value.size())) {
      script.replace(at, placeholder.size(), value);
    }
  };
  const auto literal = [](const nlohmann::json& value) {
    return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  };
  put("__ORIGINS__", literal(origins));
  put("__ATTRIBUTE__", literal(kDragAreaAttribute));
  return script;
}

}  // namespace

std::string drag_area_script(const std::vector<std::string>& origins) {
  return fill(kDragTemplate, origins);
}

std::string link_interception_script(const std::vector<std::string>& origins) {
  return fill(kLinkTemplate, origins);
}

std::string print_dialog_script(const std::vector<std::string>& origins) {
  return fill(kPrintTemplate, origins);
}

}  // namespace zumbra::bridge
