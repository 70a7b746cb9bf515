function AlertIcon() {
  return (
    <svg width="12" height="12" viewBox="0 0 24 24" aria-hidden="true" fill="none">
      <path d="M12 3 2 21h20L12 3Z" stroke="currentColor" strokeWidth="2" strokeLinejoin="round" />
      <path d="M12 10v5M12 18v.5" stroke="currentColor" strokeWidth="2" strokeLinecap="round" />
    </svg>
  );
}

/** "Taxa não informada", as a warning pill. */
export function MissingFeePill() {
  return (
    <span className="recon-pill recon-pill--warning">
      <AlertIcon />
      Taxa não informada
    </span>
  );
}
