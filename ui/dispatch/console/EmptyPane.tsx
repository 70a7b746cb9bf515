import type { ReactNode } from "react";

/** A column of the console whose content arrives with a later part of the console. */
export function EmptyPane({ title, children }: { title: string; children?: ReactNode }) {
  return (
    <section className="console-pane" aria-label={title}>
      <header className="console-pane__header">
        <h2 className="console-pane__title">{title}</h2>
      </header>
      <div className="console-pane__body">{children}</div>
    </section>
  );
}
