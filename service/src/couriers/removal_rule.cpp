/*
 * Maps a courier's shift counts to the first reason that blocks his removal from the roster. It
 * checks open routes, then work done, then adjustments.
 */
#include "couriers/removal_rule.h"

namespace zumbra::couriers {

std::optional<RemovalBlock> removal_block(std::int64_t open_routes, std::int64_t work_done,
                                          std::int64_t adjustments) {
  // Only positive counts block; when several do, the earliest check supplies the code and reason.
  if (open_routes > 0) {
    return RemovalBlock{"MOTOBOY_HAS_ROUTE",
                        "O motoboy tem uma rota em aberto neste turno. Conclua ou desfaça a rota "
                        "antes de tirá-lo da escala."};
  }
  if (work_done > 0) {
    return RemovalBlock{"MOTOBOY_HAS_DELIVERIES",
                        "O motoboy já fez entregas neste turno e precisa continuar no relatório."};
  }
  if (adjustments > 0) {
    return RemovalBlock{"MOTOBOY_HAS_ADJUSTMENTS",
                        "O motoboy tem ajustes lançados neste turno. Apague os ajustes antes de "
                        "tirá-lo da escala."};
  }
  return std::nullopt;
}

}  // namespace zumbra::couriers
