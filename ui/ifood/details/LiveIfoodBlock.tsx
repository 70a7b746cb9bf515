import { Button } from "../../frame/controls/Button";
import { CUSTOMER_ERASED_TEXT } from "./detailsFormat";
import { DetailRows, DetailSection } from "./DetailSection";
import type { LiveDetailsState } from "./liveDetails";
import { liveSections, type BenefitView, type ItemView, type LiveSections } from "./liveSections";

function Benefits({ benefits }: { benefits: readonly BenefitView[] }) {
  return (
    <DetailSection title="Descontos">
      {benefits.map((benefit, index) => (
        <div key={`${benefit.target}-${String(index)}`} className="details-group">
          <div className="details-row">
            <span>{benefit.target}</span>
            {benefit.value !== null && <span>{benefit.value}</span>}
          </div>
          {benefit.campaignName !== null && <p className="details-muted">{benefit.campaignName}</p>}
          {benefit.sponsors.map((sponsor, sponsorIndex) => (
            <div
              key={`${sponsor.label}-${String(sponsorIndex)}`}
              className="details-row details-indent-1"
            >
              <span>{sponsor.label}</span>
              <span>{sponsor.value}</span>
            </div>
          ))}
        </div>
      ))}
    </DetailSection>
  );
}

function Items({ items }: { items: readonly ItemView[] }) {
  return (
    <DetailSection title="Itens">
      {items.map((item, index) => (
        <div key={String(index)} className="details-group">
          {item.lines.map((line, lineIndex) => (
            <div
              key={String(lineIndex)}
              className={`details-row details-indent-${String(line.depth)}`}
            >
              <span>{line.text}</span>
              {line.price !== null && <span>{line.price}</span>}
            </div>
          ))}
          {item.observations !== null && (
            <p className="details-note">{`Obs.: ${item.observations}`}</p>
          )}
        </div>
      ))}
    </DetailSection>
  );
}

function Sections({ sections }: { sections: LiveSections }) {
  const { payment, benefits, items, deliveryObservations, document, fees } = sections;
  return (
    <>
      {payment !== null && (
        <DetailSection title="Pagamento no iFood">
          <DetailRows
            rows={[...payment.rows, { label: "Total do pedido", value: payment.total }]}
          />
        </DetailSection>
      )}
      {benefits.length > 0 && <Benefits benefits={benefits} />}
      {items.length > 0 && <Items items={items} />}
      {deliveryObservations !== null && (
        <DetailSection title="Observação da entrega">
          <p>{deliveryObservations}</p>
        </DetailSection>
      )}
      {document !== null && (
        <DetailSection title="Documento">
          {document.kind === "erased" ? (
            <p className="details-muted">{CUSTOMER_ERASED_TEXT}</p>
          ) : (
            <DetailRows rows={[{ ...document.row, mono: true }]} />
          )}
        </DetailSection>
      )}
      {fees.length > 0 && (
        <DetailSection title="Taxas adicionais">
          {fees.map((fee, index) => (
            <div key={`${fee.description}-${String(index)}`} className="details-group">
              <DetailRows rows={[{ label: fee.description, value: fee.value }]} />
              {fee.liabilities !== null && <p className="details-muted">{fee.liabilities}</p>}
            </div>
          ))}
        </DetailSection>
      )}
    </>
  );
}

/** What iFood itself says about the order, asked through the service; it fails alone. */
export function LiveIfoodBlock({ live, onRetry }: { live: LiveDetailsState; onRetry: () => void }) {
  switch (live.phase) {
    case "idle":
      return null;
    case "loading":
      return <p className="details-muted details-pulse">Consultando o iFood…</p>;
    case "error":
      return (
        <div className="details-box details-box--danger" role="alert">
          <p>{live.message}</p>
          <Button size="small" variant="secondary" onClick={onRetry}>
            Tentar novamente
          </Button>
        </div>
      );
    case "ready":
      return <Sections sections={liveSections(live.details)} />;
  }
}
