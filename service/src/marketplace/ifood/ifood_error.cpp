/*
 * Maps a failed exchange with iFood to the HTTP status, machine code and pt-BR sentence that the
 * service answers with. failure_for checks the Outcome flags before the HTTP status, in a fixed
 * order, and the first case that matches wins. not_found_sentence only picks the wording for a 404
 * from the request's Subject.
 */
#include "marketplace/ifood/ifood_error.h"

namespace zumbra::marketplace::ifood {
namespace {

std::string not_found_sentence(Subject subject) {
  switch (subject) {
    case Subject::kMerchant:
      return "O iFood não encontrou esta loja.";
    case Subject::kOrder:
      return "O iFood não encontrou este pedido.";
    case Subject::kInterruption:
      return "O iFood não encontrou esta pausa.";
    // Token and event requests name no single thing, so they share the generic sentence below.
    case Subject::kToken:
    case Subject::kEvents:
      break;
  }
  return "O iFood não encontrou o que foi pedido.";
}

}  // namespace

Failure failure_for(const Outcome& outcome, Subject subject,
                    std::optional<int> retry_after_seconds) {
  // The configuration and credential flags come first because their Outcome can also carry a
  // status: 0 for a missing configuration, or 400, 401 or 403 for a refused token. That status
  // would otherwise match a later case.
  if (outcome.not_configured) {
    return {503, "IFOOD_NOT_CONFIGURED", "A integração com o iFood não está ativa neste servidor.",
            std::nullopt};
  }
  if (outcome.credentials_rejected) {
    return {502, "IFOOD_CREDENTIALS_REJECTED",
            "O iFood recusou as credenciais da integração. Verifique a configuração do servidor.",
            std::nullopt};
  }
  if (outcome.timed_out) {
    return {504, "IFOOD_UNAVAILABLE",
            "O iFood não respondeu a tempo. Tente novamente em instantes.", std::nullopt};
  }
  // This check comes after timed_out, which also has status 0, so it covers only the answers that
  // never arrived for some other reason.
  if (outcome.http_status == 0) {
    return {502, "IFOOD_UNAVAILABLE",
            "Não foi possível falar com o iFood. Tente novamente em instantes.", std::nullopt};
  }
  // An unreadable answer carries a 2xx status, so it must be caught before the status cases.
  // Otherwise it would fall through to the last return.
  if (outcome.unreadable) {
    return {502, "IFOOD_UNAVAILABLE",
            "O iFood respondeu de forma inesperada. Tente novamente em instantes.", std::nullopt};
  }
  const int status = outcome.http_status;
  // Only the rate limit passes retry_after_seconds on; every other case drops it.
  if (status == 429) {
    return {429, "IFOOD_RATE_LIMITED",
            "O iFood pediu um intervalo entre as solicitações. Tente novamente em instantes.",
            retry_after_seconds};
  }
  if (status >= 500) {
    return {502, "IFOOD_UNAVAILABLE",
            "O iFood está indisponível no momento. Tente novamente em instantes.", std::nullopt};
  }
  if (status == 401) {
    // A fresh token was refused too: the credentials no longer open this door.
    return {502, "IFOOD_CREDENTIALS_REJECTED",
            "O iFood recusou as credenciais da integração. Verifique a configuração do servidor.",
            std::nullopt};
  }
  if (status == 403) {
    return {403, "IFOOD_NOT_RELEASED", "O iFood ainda não liberou esta loja para a integração.",
            std::nullopt};
  }
  if (status == 404) return {404, "IFOOD_NOT_FOUND", not_found_sentence(subject), std::nullopt};
  // All three of these rejections are answered as 422.
  if (status == 400 || status == 409 || status == 422) {
    return {422, "IFOOD_REJECTED", "O iFood recusou a solicitação.", std::nullopt};
  }
  // Any other status, such as a 3xx or an unlisted 4xx, ends here.
  return {502, "IFOOD_UNAVAILABLE",
          "O iFood respondeu de forma inesperada. Tente novamente em instantes.", std::nullopt};
}

}  // namespace zumbra::marketplace::ifood
