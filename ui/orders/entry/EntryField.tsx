import type { ReactNode } from "react";

export interface EntryFieldProps {
  label: ReactNode;
  /** The id of the control the label names. */
  htmlFor: string;
  hint?: string;
  children: ReactNode;
}

/** A label over its control, with an optional hint under it. */
export function EntryField({ label, htmlFor, hint, children }: EntryFieldProps) {
  return (
    <div className="order-entry__field">
      <label className="order-entry__label" htmlFor={htmlFor}>
        {label}
      </label>
      {children}
      {hint !== undefined && <p className="order-entry__hint">{hint}</p>}
    </div>
  );
}
