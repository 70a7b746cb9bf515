import { Link } from "react-router-dom";
import type { StoreAnswer } from "../data/useStoreAnswer";
import type { Motoboy } from "../records/types";
import { courierCountText } from "./lastShift";
import type { Block } from "./usePreOpenBlocks";

function FeeBands({ store }: { store: StoreAnswer }) {
  if (store.kind === "loading") return <p className="preopen-muted">Carregando…</p>;
  if (store.kind === "failed") {
    return <p className="preopen-error">Não foi possível carregar as faixas de taxa.</p>;
  }
  const ranges = store.store.deliveryRanges;
  const count = Array.isArray(ranges) ? ranges.length : 0;
  return (
    <>
      <dl className="preopen-rows">
        <dt>Faixas de taxa</dt>
        <dd>{count}</dd>
      </dl>
      {count === 0 && (
        <div className="preopen-warning-box">
          Nenhuma faixa de taxa configurada. Sem faixa, as entregas ficam com taxa não informada.{" "}
          <Link to="/configuracoes">Configurações</Link>
        </div>
      )}
    </>
  );
}

function Couriers({ block }: { block: Block<Motoboy[]> }) {
  if (block.kind === "loading") return <p className="preopen-muted">Carregando…</p>;
  if (block.kind === "failed") {
    return <p className="preopen-error">Não foi possível carregar os motoboys.</p>;
  }
  const text = courierCountText(block.value);
  return (
    <dl className="preopen-rows">
      <dt>Motoboys cadastrados</dt>
      <dd>
        <span className={text.noneActive ? "preopen-warning" : undefined}>{text.active}</span>
        {text.inactive !== null && ` · ${text.inactive}`}
      </dd>
    </dl>
  );
}

/** "Antes de abrir": fee bands and couriers, what a shift needs before it starts. */
export function BeforeOpenBlock({
  store,
  couriers,
}: {
  store: StoreAnswer;
  couriers: Block<Motoboy[]>;
}) {
  return (
    <section className="preopen-block" aria-label="Antes de abrir">
      <h2 className="preopen-block__title">Antes de abrir</h2>
      <FeeBands store={store} />
      <Couriers block={couriers} />
    </section>
  );
}
