#pragma once

#include <boost/asio/ip/tcp.hpp>

namespace zumbra::http {

// Answers a connection the service will not serve (its address already holds
// its share) with a 503 and closes it, without reading a request.
void refuse_connection(boost::asio::ip::tcp::socket socket);

}  // namespace zumbra::http
