# iFood's merchant API: a client library that builds alone (no storage, no HTTP server), and its
# tests: the pure rules as tables, then the client against a local stand-in of the API.
add_library(zumbra_marketplace_time STATIC src/marketplace/iso_instant.cpp)
target_include_directories(zumbra_marketplace_time PUBLIC src)

add_library(zumbra_ifood_client STATIC
  src/marketplace/ifood/access_token.cpp
  src/marketplace/ifood/backoff.cpp
  src/marketplace/ifood/curl_transport.cpp
  src/marketplace/ifood/event_poller.cpp
  src/marketplace/ifood/ifood_api.cpp
  src/marketplace/ifood/ifood_client.cpp
  src/marketplace/ifood/ifood_error.cpp
  src/marketplace/ifood/ifood_replies.cpp
  src/marketplace/ifood/ifood_request.cpp
  src/marketplace/ifood/ifood_settings.cpp
  src/marketplace/ifood/opening_hours_wire.cpp
  src/marketplace/ifood/order_events.cpp
  src/marketplace/ifood/polling_loop.cpp
)
target_include_directories(zumbra_ifood_client PUBLIC src)
target_link_libraries(zumbra_ifood_client
  PUBLIC zumbra_marketplace_time nlohmann_json::nlohmann_json Threads::Threads
  PRIVATE PkgConfig::CURL)

add_executable(zumbra_ifood_tests
  tests/ifood/fake_ifood_api.cpp
  tests/ifood/ifood_rules_test.cpp
  tests/ifood/ifood_client_test.cpp
  tests/ifood/ifood_polling_test.cpp
)
target_include_directories(zumbra_ifood_tests PRIVATE tests)
target_compile_definitions(zumbra_ifood_tests PRIVATE BOOST_ASIO_NO_DEPRECATED
  BOOST_BEAST_USE_STD_STRING_VIEW)
target_link_libraries(zumbra_ifood_tests PRIVATE zumbra_ifood_client Boost::boost GTest::gtest_main)
gtest_discover_tests(zumbra_ifood_tests)
