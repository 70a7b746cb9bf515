import { OrderSearch, type OrderSearchProps } from "./search/OrderSearch";
import type { PendingSortKey } from "./sort/pendingSort";
import { SortMenu } from "./sort/SortMenu";

export interface PanelHeaderProps extends OrderSearchProps {
  /** The pending units and their tooltip, once the data is ready. */
  count: { count: number; tooltip: string } | null;
  sortMarked: PendingSortKey | null;
  onPickSort: (key: PendingSortKey) => void;
}

/** "Pendentes" with its count, the search box and the sort button. */
export function PanelHeader({ count, sortMarked, onPickSort, ...search }: PanelHeaderProps) {
  return (
    <header className="pending-panel__header">
      <h2 className="pending-panel__title">
        Pendentes
        {count !== null && (
          <span className="pending-panel__count" title={count.tooltip} aria-label={count.tooltip}>
            {count.count}
          </span>
        )}
      </h2>
      <OrderSearch {...search} />
      <SortMenu marked={sortMarked} onPick={onPickSort} />
    </header>
  );
}
