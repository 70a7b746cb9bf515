import { useEffect, useState } from "react";
import { Link } from "react-router-dom";
import { Button } from "../frame/controls/Button";
import { LogOutIcon } from "../frame/controls/icons";
import { loadDocumentAt } from "../frame/documentNavigation";
import "../frame/screens.css";
import { api, signOut } from "../service/api";
import { isRecord } from "../service/responseBody";
import { roleLabel } from "../service/roles";
import { currentRole, tokenSubject } from "../service/session";

interface DashboardFacts {
  storeName: string | null;
  userName: string | null;
}

async function loadStoreName(): Promise<string | null> {
  const store = await api.get("/store/me");
  return isRecord(store) && typeof store.name === "string" ? store.name : null;
}

async function loadUserName(): Promise<string | null> {
  const subject = tokenSubject();
  if (subject === null) return null;
  const users = await api.get("/user/store");
  if (!Array.isArray(users)) return null;
  const me: unknown = users.find((user) => isRecord(user) && String(user.id) === subject);
  return isRecord(me) && typeof me.name === "string" ? me.name : null;
}

/** Either fact may fail to load; the page shows what it got. */
async function loadFacts(): Promise<DashboardFacts> {
  const [storeName, userName] = await Promise.allSettled([loadStoreName(), loadUserName()]);
  return {
    storeName: storeName.status === "fulfilled" ? storeName.value : null,
    userName: userName.status === "fulfilled" ? userName.value : null,
  };
}

const OTHER_PAGES = [
  { path: "/pedidos-ifood", label: "Pedidos iFood" },
  { path: "/lojas-ifood", label: "Lojas do iFood" },
  { path: "/relatorios", label: "Relatórios" },
  { path: "/configuracoes", label: "Configurações" },
] as const;

export function DashboardPage() {
  const [facts, setFacts] = useState<DashboardFacts | null>(null);
  const [signingOut, setSigningOut] = useState(false);

  useEffect(() => {
    let current = true;
    void loadFacts().then((loaded) => {
      if (current) setFacts(loaded);
    });
    return () => {
      current = false;
    };
  }, []);

  const leave = async () => {
    setSigningOut(true);
    await signOut();
    loadDocumentAt("/login");
  };

  const role = roleLabel(currentRole());

  return (
    <div className="full-screen">
      <main className="placeholder-page">
        <h1 className="placeholder-page__title">Painel</h1>
        <section className="placeholder-page__card" aria-busy={facts === null}>
          {facts === null ? (
            <p className="placeholder-page__muted">Carregando…</p>
          ) : (
            <>
              <p>
                Loja:{" "}
                <strong>{facts.storeName ?? "não foi possível carregar o nome da loja"}</strong>
              </p>
              <p>
                Conectado como <strong>{facts.userName ?? "usuário da loja"}</strong>
                {role !== null && ` (${role})`}
              </p>
            </>
          )}
          <p className="placeholder-page__muted">
            O painel de despacho ainda não está disponível nesta versão.
          </p>
          <nav className="placeholder-page__nav" aria-label="Outras telas">
            {OTHER_PAGES.map((page) => (
              <Link key={page.path} to={page.path}>
                {page.label}
              </Link>
            ))}
          </nav>
          <div className="placeholder-page__actions">
            <Button
              variant="secondary"
              icon={<LogOutIcon size={16} />}
              loading={signingOut}
              onClick={() => {
                void leave();
              }}
            >
              Sair
            </Button>
          </div>
        </section>
      </main>
    </div>
  );
}
