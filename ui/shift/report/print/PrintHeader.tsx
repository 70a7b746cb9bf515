import { fullDateTime } from "../reportPeriod";

export interface PrintHeaderProps {
  storeName: string;
  openedAt: string | null;
  closedAt: string | null;
  /** Courier pages name their courier. */
  courierName?: string;
}

/** The head of every printed page. */
export function PrintHeader({ storeName, openedAt, closedAt, courierName }: PrintHeaderProps) {
  return (
    <header className="sp-header">
      <h1>Relatório do turno</h1>
      <dl>
        <dt>Loja</dt>
        <dd>{storeName}</dd>
        <dt>Abertura</dt>
        <dd>{fullDateTime(openedAt)}</dd>
        <dt>Fechamento</dt>
        <dd>{fullDateTime(closedAt)}</dd>
        {courierName !== undefined && (
          <>
            <dt>Motoboy</dt>
            <dd>{courierName}</dd>
          </>
        )}
      </dl>
    </header>
  );
}
