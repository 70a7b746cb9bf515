# The iFood link: the rules that read iFood's orders and events (plain functions, in their own
# library); the adapter, event storage and polling live in the core. Tests: the rules as tables,
# then the link, stored events and the polling lease against the local stand-in of iFood's API on
# both storage engines.
add_library(zumbra_ifood_link_rules STATIC
  src/marketplace/ifood_link/event_effects.cpp
  src/marketplace/ifood_link/ifood_json.cpp
  src/marketplace/ifood_link/order_details_mapping.cpp
  src/marketplace/ifood_link/order_from_ifood.cpp
)
target_include_directories(zumbra_ifood_link_rules PUBLIC src)
target_link_libraries(zumbra_ifood_link_rules PUBLIC zumbra_marketplace_time nlohmann_json::nlohmann_json)

add_executable(zumbra_ifood_link_tests
  tests/ifood/fake_ifood_api.cpp
  tests/ifood_link/event_effects_test.cpp
  tests/ifood_link/ifood_link_test.cpp
  tests/ifood_link/order_mapping_test.cpp
  tests/ifood_link/polling_lease_test.cpp
  tests/ifood_link/stored_event_sink_test.cpp
  tests/support/engine_database.cpp
  tests/support/pg_schema.cpp
  tests/support/temp_dir.cpp
)
target_include_directories(zumbra_ifood_link_tests PRIVATE tests)
target_link_libraries(zumbra_ifood_link_tests PRIVATE zumbra_service_core GTest::gtest_main)
gtest_discover_tests(zumbra_ifood_link_tests)
