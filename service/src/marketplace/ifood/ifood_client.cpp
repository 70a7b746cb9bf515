/*
 * Sends each request to iFood through the transport with a bearer token, and sleeps and tries
 * again while the backoff rule gives a delay. send checks the configuration, takes the cached
 * token from valid_token and runs exchange_with_retries. When a request that carries a token gets
 * a 401, renew_token fetches a new token and the request runs once more. token_ is read or
 * replaced only under token_mutex_, and fetch_token runs only with that lock held. Any non-2xx end
 * is thrown as an IfoodError built by failure_for.
 */
#include "marketplace/ifood/ifood_client.h"

#include <thread>
#include <utility>

#include "marketplace/ifood/backoff.h"

namespace zumbra::marketplace::ifood {
namespace {

bool succeeded(int status) {
  return status >= 200 && status < 300;
}

Outcome outcome_of(const HttpAnswer& answer) {
  Outcome outcome;
  outcome.http_status = answer.status;
  // A timeout counts only when no status came back; an answer with a status is mapped by that
  // status.
  outcome.timed_out = answer.status == 0 && answer.timed_out;
  return outcome;
}

std::optional<int> retry_after_of(const HttpAnswer& answer) {
  return answer.retry_after ? parse_retry_after(*answer.retry_after) : std::nullopt;
}

}  // namespace

IfoodClient::IfoodClient(IfoodSettings settings, std::shared_ptr<Transport> transport, Clock clock,
                         Sleep sleep)
    : settings_(std::move(settings)),
      transport_(std::move(transport)),
      clock_(std::move(clock)),
      sleep_(std::move(sleep)) {
  // Empty callables fall back to the wall clock in UTC milliseconds and to blocking the calling
  // thread.
  if (!clock_) {
    clock_ = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  }
  if (!sleep_) sleep_ = [](std::chrono::milliseconds delay) { std::this_thread::sleep_for(delay); };
}

HttpAnswer IfoodClient::exchange_with_retries(const IfoodRequest& request,
                                              const std::string& bearer, bool& unauthorized) {
  unauthorized = false;
  // attempts is the number of tries made so far when retry_delay decides. The loop returns on a
  // success, on a 401 with a token, or on the first failure for which retry_delay gives no delay.
  for (int attempts = 1;; ++attempts) {
    HttpAnswer answer =
        transport_->exchange(settings_.base_url, request, bearer, settings_.request_timeout);
    if (succeeded(answer.status)) return answer;
    // The token request is anonymous, so its 401 goes to the retry rule and then to fetch_token's
    // credential check.
    if (answer.status == 401 && !request.anonymous) {
      unauthorized = true;
      return answer;
    }
    const FailedAttempt failed{answer.status, retry_after_of(answer), request.idempotent};
    const auto delay = retry_delay(failed, attempts, settings_.backoff);
    if (!delay) return answer;
    sleep_(*delay);
  }
}

std::string IfoodClient::fetch_token() {
  const IfoodRequest request = token_request(settings_.client_id, settings_.client_secret);
  bool unauthorized = false;
  const HttpAnswer answer = exchange_with_retries(request, "", unauthorized);
  if (!succeeded(answer.status)) {
    Outcome outcome = outcome_of(answer);
    // Any of these statuses on the token request means the credentials themselves were refused.
    outcome.credentials_rejected =
        answer.status == 400 || answer.status == 401 || answer.status == 403;
    throw IfoodError(failure_for(outcome, Subject::kToken, retry_after_of(answer)));
  }
  auto token = read_token_reply(answer.body, clock_(), settings_.token_refresh_margin);
  if (!token) {
    Outcome outcome = outcome_of(answer);
    outcome.unreadable = true;
    throw IfoodError(failure_for(outcome, Subject::kToken));
  }
  // The token is stored only after it could be read, so a failed fetch leaves token_ as it was.
  token_ = std::move(token);
  return token_->value;
}

std::string IfoodClient::valid_token() {
  const std::lock_guard lock(token_mutex_);
  if (!needs_renewal(token_, clock_())) return token_->value;
  return fetch_token();
}

std::string IfoodClient::renew_token(const std::string& refused) {
  const std::lock_guard lock(token_mutex_);
  // Another request may have renewed it meanwhile; one renewal serves them all.
  if (token_ && token_->value != refused && !needs_renewal(token_, clock_())) return token_->value;
  // The refused token is dropped before the fetch, so a failed fetch does not leave it stored.
  token_.reset();
  return fetch_token();
}

HttpAnswer IfoodClient::send(const IfoodRequest& request) {
  if (!settings_.configured()) {
    Outcome outcome;
    outcome.not_configured = true;
    throw IfoodError(failure_for(outcome, request.subject));
  }
  std::string bearer = valid_token();
  bool unauthorized = false;
  HttpAnswer answer = exchange_with_retries(request, bearer, unauthorized);
  if (unauthorized) {
    bearer = renew_token(bearer);
    // There is only one renewal per send. A second 401 is not renewed again; it reaches
    // failure_for, whose 401 case reports rejected credentials.
    answer = exchange_with_retries(request, bearer, unauthorized);
  }
  if (succeeded(answer.status)) return answer;
  throw IfoodError(failure_for(outcome_of(answer), request.subject, retry_after_of(answer)));
}

}  // namespace zumbra::marketplace::ifood
