import type { ReactNode } from "react";
import { Link } from "react-router-dom";
import "./screens.css";

/** A page whose real content is still to come. */
export function PlaceholderPage({ title, children }: { title: string; children?: ReactNode }) {
  return (
    <div className="full-screen">
      <main className="placeholder-page">
        <h1 className="placeholder-page__title">{title}</h1>
        <section className="placeholder-page__card">
          {children ?? (
            <p className="placeholder-page__muted">
              Esta tela ainda não está disponível nesta versão.
            </p>
          )}
          <Link to="/dashboard">Voltar ao painel</Link>
        </section>
      </main>
    </div>
  );
}
