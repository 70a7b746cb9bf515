# The iFood pages' requests: the /ifood/merchants family, an order's live iFood details and
# cancellation requests, and the command that links stores to their iFood stores; the pure
# readers and writers as tables, the requests through the real service on both engines.
target_sources(zumbra_service_core PRIVATE
  src/app/ifood_link_args.cpp
  src/app/ifood_link_command.cpp
  src/marketplace/ifood_routes/cancellation_body.cpp
  src/marketplace/ifood_routes/cancellation_flow.cpp
  src/marketplace/ifood_routes/hours_body.cpp
  src/marketplace/ifood_routes/ifood_order_ref.cpp
  src/marketplace/ifood_routes/linked_merchant.cpp
  src/marketplace/ifood_routes/merchant_json.cpp
  src/marketplace/ifood_routes/merchant_routes.cpp
  src/marketplace/ifood_routes/order_ifood_routes.cpp
  src/marketplace/ifood_routes/pause_body.cpp
)

add_executable(zumbra_ifood_routes_unit_tests
  tests/ifood_routes/hours_body_test.cpp
  tests/ifood_routes/ifood_link_args_test.cpp
  tests/ifood_routes/merchant_json_test.cpp
  tests/ifood_routes/request_bodies_test.cpp
)
target_include_directories(zumbra_ifood_routes_unit_tests PRIVATE tests)
target_link_libraries(zumbra_ifood_routes_unit_tests PRIVATE zumbra_service_core GTest::gtest_main)
gtest_discover_tests(zumbra_ifood_routes_unit_tests)

add_executable(zumbra_ifood_routes_api_tests
  tests/ifood_routes/ifood_link_command_test.cpp
  tests/ifood_routes/merchant_routes_test.cpp
  tests/ifood_routes/order_ifood_routes_test.cpp
  tests/marketplace/sandbox_fixture.cpp
  tests/support/pg_schema.cpp
  tests/support/http_client.cpp
  tests/support/service_process.cpp
  tests/support/temp_dir.cpp
)
target_include_directories(zumbra_ifood_routes_api_tests PRIVATE tests)
target_link_libraries(zumbra_ifood_routes_api_tests PRIVATE zumbra_service_core GTest::gtest_main)
target_compile_definitions(zumbra_ifood_routes_api_tests PRIVATE
  ZUMBRA_SERVICE_BINARY="$<TARGET_FILE:zumbra-service>")
add_dependencies(zumbra_ifood_routes_api_tests zumbra-service)
gtest_discover_tests(zumbra_ifood_routes_api_tests PROPERTIES TIMEOUT 180)
