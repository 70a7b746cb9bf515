#pragma once

namespace zumbra::app {

// Fixed at build time; the updater compares against the version.
inline constexpr const char* kProductName = "Zumbra";
inline constexpr const char* kVersion = "0.2.45";
inline constexpr const char* kAppId = "com.zumbra.desktop";

}  // namespace zumbra::app
