import type { SearchStatus } from "./searchStatus";

export interface SearchStatusBarProps {
  status: SearchStatus;
  onClear: () => void;
}

export function SearchStatusBar({ status, onClear }: SearchStatusBarProps) {
  return (
    <div
      className={`search-status${status.warning ? " search-status--warning" : ""}`}
      role="status"
    >
      <span>{status.showing}</span>
      {status.hiddenSelected !== null && <span>{status.hiddenSelected}</span>}
      {status.newOutside !== null && <span>{status.newOutside}</span>}
      <button type="button" className="search-status__clear" onClick={onClear}>
        Limpar busca
      </button>
    </div>
  );
}
