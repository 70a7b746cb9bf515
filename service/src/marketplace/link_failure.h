#pragma once

#include <utility>

#include "http/api_error.h"
#include "marketplace/ifood/ifood_error.h"

namespace zumbra::marketplace {

// The answer a console gets for a marketplace failure: its status, code and pt-BR sentence, and
// when to try again after a rate limit.
http::ApiError api_error_of(const ifood::Failure& failure);

// Runs a call to the marketplace link, answering its failure as the console reads it.
template <class Call>
auto through_link(Call&& call) -> decltype(call()) {
  try {
    return std::forward<Call>(call)();
  } catch (const ifood::IfoodError& error) {
    throw api_error_of(error.failure());
  }
}

}  // namespace zumbra::marketplace
