# The iFood link: the rules that read iFood's orders and events (plain functions), and their
# tests.
add_library(zumbra_ifood_link_rules STATIC
  src/marketplace/ifood_link/event_effects.cpp
  src/marketplace/ifood_link/ifood_json.cpp
  src/marketplace/ifood_link/order_details_mapping.cpp
  src/marketplace/ifood_link/order_from_ifood.cpp
)
target_include_directories(zumbra_ifood_link_rules PUBLIC src)
target_link_libraries(zumbra_ifood_link_rules PUBLIC zumbra_marketplace_time nlohmann_json::nlohmann_json)

add_executable(zumbra_ifood_link_tests
  tests/ifood_link/event_effects_test.cpp
  tests/ifood_link/order_mapping_test.cpp
)
target_include_directories(zumbra_ifood_link_tests PRIVATE tests)
target_link_libraries(zumbra_ifood_link_tests PRIVATE zumbra_ifood_link_rules GTest::gtest_main)
gtest_discover_tests(zumbra_ifood_link_tests)
