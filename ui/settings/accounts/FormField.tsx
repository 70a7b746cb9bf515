import type { ReactNode } from "react";

export interface FormFieldProps {
  /** The id of the control the label names. */
  htmlFor: string;
  label: string;
  note?: string;
  children: ReactNode;
}

/** A label above its control, with an optional note under it. */
export function FormField({ htmlFor, label, note, children }: FormFieldProps) {
  return (
    <div className="accounts-field">
      <label className="accounts-field__label" htmlFor={htmlFor}>
        {label}
      </label>
      {children}
      {note !== undefined && <p className="accounts-field__note">{note}</p>}
    </div>
  );
}
