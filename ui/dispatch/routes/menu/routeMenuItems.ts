import type { FloatingMenuItem } from "./FloatingMenu";

export type RouteMenuKey = "edit" | "forceDispatch" | "conclude" | "undo";

/** A waiting route: change it, dispatch it for the courier, or undo it. */
export const WAITING_ROUTE_MENU: readonly FloatingMenuItem<RouteMenuKey>[] = [
  { key: "edit", label: "Alterar rota" },
  { key: "forceDispatch", label: "Forçar despacho", tone: "warning" },
  { key: "undo", label: "Desfazer rota", tone: "danger", divided: true },
];

/** A route out for delivery: change it, conclude it, or undo it. */
export const DISPATCHED_ROUTE_MENU: readonly FloatingMenuItem<RouteMenuKey>[] = [
  { key: "edit", label: "Alterar rota" },
  { key: "conclude", label: "Concluir rota", tone: "success" },
  { key: "undo", label: "Desfazer rota", tone: "danger", divided: true },
];
