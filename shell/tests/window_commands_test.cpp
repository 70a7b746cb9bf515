/*
 * Tests the window bridge. It covers exact-case parsing of resize directions, conversion of a
 * monitor to JSON, and per-listener subscription ids. It also checks how window events become a
 * name plus JSON payload, and which requests the shipped main window may make.
 */
#include <gtest/gtest.h>

#include "bridge/permission_set.h"
#include "bridge/window_commands.h"
#include "bridge/window_events.h"

namespace zumbra::bridge {
namespace {

TEST(WindowCommands, ReadsResizeDirections) {
  using platform::ResizeEdge;
  // Matching is case-sensitive, so "north" is refused just like an unknown word.
  const std::pair<const char*, std::optional<ResizeEdge>> cases[] = {
      {"North", ResizeEdge::kNorth},
      {"South", ResizeEdge::kSouth},
      {"West", ResizeEdge::kWest},
      {"East", ResizeEdge::kEast},
      {"NorthWest", ResizeEdge::kNorthWest},
      {"NorthEast", ResizeEdge::kNorthEast},
      {"SouthWest", ResizeEdge::kSouthWest},
      {"SouthEast", ResizeEdge::kSouthEast},
      {"north", std::nullopt},
      {"", std::nullopt},
      {"Up", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parse_resize_direction(text), expected);
}

// Values pass through unscaled: a scale factor of 2.0 leaves the 3840×2160 physical size as given.
TEST(WindowCommands, DescribesMonitorsInPhysicalPixels) {
  const nlohmann::json json =
      monitor_json({"DP-1", 2.0, {1920, 0}, {3840, 2160}, {1920, 64}, {3840, 2096}});
  EXPECT_EQ(json, nlohmann::json::parse(R"({"name":"DP-1","scaleFactor":2.0,
      "position":{"x":1920,"y":0},"size":{"width":3840,"height":2160},
      "workArea":{"position":{"x":1920,"y":64},"size":{"width":3840,"height":2096}}})"));
}

TEST(WindowEvents, SubscriptionsDecideWhatReachesThePage) {
  WindowEventSubscriptions subscriptions;
  // "closed" cannot be subscribed to, while "resized" returns a fresh id on each call.
  EXPECT_FALSE(subscriptions.subscribe("closed"));
  EXPECT_FALSE(subscriptions.has_listeners("resized"));
  const auto first = subscriptions.subscribe("resized");
  const auto second = subscriptions.subscribe("resized");
  ASSERT_TRUE(first && second);
  // Two listeners on one event get distinct ids. The event keeps listeners until the last id is
  // removed, and removing an id twice returns false.
  EXPECT_NE(*first, *second);
  EXPECT_FALSE(subscriptions.has_listeners("moved"));
  EXPECT_TRUE(subscriptions.unsubscribe(*first));
  EXPECT_FALSE(subscriptions.unsubscribe(*first));
  EXPECT_TRUE(subscriptions.has_listeners("resized"));
  EXPECT_TRUE(subscriptions.unsubscribe(*second));
  EXPECT_FALSE(subscriptions.has_listeners("resized"));

  // Resized events map to width and height, moved events to x and y, with negative coordinates
  // kept.
  const auto [resized, size] =
      describe_window_event({platform::WindowEvent::Kind::kResized, 800, 600});
  EXPECT_EQ(resized, "resized");
  EXPECT_EQ(size, nlohmann::json::parse(R"({"width":800,"height":600})"));
  const auto [moved, position] =
      describe_window_event({platform::WindowEvent::Kind::kMoved, -5, 7});
  EXPECT_EQ(moved, "moved");
  EXPECT_EQ(position, nlohmann::json::parse(R"({"x":-5,"y":7})"));
}

TEST(WindowCommands, TheMainWindowMayControlItselfButNotMakeWindows) {
  // The set that ships, without development-only grants.
  const PermissionSet shipped = main_window_permissions(/*dev_build=*/false);
  const nlohmann::json none = nlohmann::json::object();
  for (const char* granted :
       {"windowMinimize", "windowToggleMaximize", "windowToggleMaximizeFromDrag", "windowClose",
        "windowIsMaximized", "windowIsMinimized", "windowOuterPosition", "windowOuterSize",
        "windowScaleFactor", "windowSetPosition", "listMonitors", "windowStartResize",
        "windowStartMove", "eventSubscribe", "eventUnsubscribe"}) {
    EXPECT_EQ(check_request(shipped, "main", "app://main", granted, none), RequestVerdict::kAllowed)
        << granted;
    EXPECT_EQ(check_request(shipped, "main", "https://evil.example", granted, none),
              RequestVerdict::kForeignSource)
        << granted;
  }
  for (const char* refused :
       {"createWindow", "createWebview", "windowSetSize", "windowSetDecorations",
        "windowSetAlwaysOnTop", "windowSetFullscreen", "shellExecute"}) {
    // Commands that create windows, resize freely or run programs are not granted even from the
    // main window's own origin.
    EXPECT_EQ(check_request(shipped, "main", "app://main", refused, none),
              RequestVerdict::kCommandNotGranted)
        << refused;
  }
}

}  // namespace
}  // namespace zumbra::bridge
