#pragma once

#include <string>
#include <vector>

namespace zumbra::bridge {

// The attribute that marks a drag area: "deep" (the whole subtree), "" or
// "true" (the element itself), "false" (blocks dragging there and above).
inline constexpr const char* kDragAreaAttribute = "data-zumbra-drag-region";

// Presses on drag areas move the window (one press) or toggle maximise (two).
std::string drag_area_script(const std::vector<std::string>& origins);

// Links meant for a new window (target "_blank", ctrl or shift) open in the
// system's applications instead of the web view.
std::string link_interception_script(const std::vector<std::string>& origins);

// window.print() asks the shell for the system's print dialog ("printPage"),
// with "beforeprint" before it and "afterprint" once it is over.
std::string print_dialog_script(const std::vector<std::string>& origins);

}  // namespace zumbra::bridge
