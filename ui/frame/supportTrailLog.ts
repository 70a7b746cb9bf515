// What the user did recently and which requests failed, kept in memory for the feedback form.

export interface TrailStep {
  at: string;
  name: string;
}

export interface TrailError {
  at: string;
  method: string;
  path: string;
  status: number;
}

export interface TrailSnapshot {
  steps: TrailStep[];
  errors: TrailError[];
}

const MAX_STEPS = 20;
const MAX_ERRORS = 10;
const MAX_PATH = 120;

const SCREEN_NAMES: Record<string, string> = {
  "/dashboard": "Painel",
  "/configuracoes": "Configurações",
  "/pedidos-ifood": "Pedidos iFood",
  "/lojas-ifood": "Lojas do iFood",
  "/relatorios": "Relatórios",
  "/login": "Entrar",
  "/esqueci-senha": "Esqueci a senha",
};

function pathOnly(path: string): string {
  return path.replace(/[?#].*$/, "");
}

export function screenNameOf(path: string): string {
  const bare = pathOnly(path).replace(/\/+$/, "");
  return SCREEN_NAMES[bare] ?? "Outra tela";
}

const READABLE_SEGMENT = /^[a-z]+(?:-[a-z]+)*$/;

/** Ids and other data in a path become ":id"; only short lower-case words stay. */
export function redactTrailPath(path: string): string {
  const withoutHost = path.replace(/^[a-z][a-z0-9+.-]*:\/\/[^/?#]*/i, "");
  return pathOnly(withoutHost)
    .split("/")
    .map((segment) =>
      segment === "" || (segment.length <= 24 && READABLE_SEGMENT.test(segment)) ? segment : ":id",
    )
    .join("/")
    .slice(0, MAX_PATH);
}

function pushLimited<T>(list: T[], item: T, limit: number): void {
  list.push(item);
  if (list.length > limit) list.splice(0, list.length - limit);
}

export interface SupportTrailLog {
  screen(path: string): void;
  window(name: string): void;
  tap(label: string): void;
  apiError(method: string, path: string, status: number): void;
  snapshot(): TrailSnapshot;
  currentScreen(): string;
}

/** Every operation swallows its own failures: recording must never break a screen. */
export function createSupportTrail(now: () => Date = () => new Date()): SupportTrailLog {
  const steps: TrailStep[] = [];
  const errors: TrailError[] = [];
  let current = "";
  const step = (name: string) => {
    pushLimited(steps, { at: now().toISOString(), name }, MAX_STEPS);
  };
  const guard =
    <A extends unknown[]>(work: (...args: A) => void) =>
    (...args: A) => {
      try {
        work(...args);
      } catch {
        // Nothing to do: the trail is a best-effort aid.
      }
    };
  return {
    screen: guard((path: string) => {
      const name = screenNameOf(path);
      if (name === current) return;
      current = name;
      step(name);
    }),
    window: guard((name: string) => {
      step(`Janela: ${name}`);
    }),
    tap: guard((label: string) => {
      step(label);
    }),
    apiError: guard((method: string, path: string, status: number) => {
      pushLimited(
        errors,
        {
          at: now().toISOString(),
          method: (method || "GET").toUpperCase().slice(0, 10),
          path: redactTrailPath(path),
          status: Number.isInteger(status) && status >= 0 ? status : 0,
        },
        MAX_ERRORS,
      );
    }),
    snapshot: () => ({
      steps: steps.map((s) => ({ ...s })),
      errors: errors.map((e) => ({ ...e })),
    }),
    currentScreen: () => current,
  };
}
