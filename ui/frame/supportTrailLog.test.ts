import { describe, expect, it } from "vitest";
import { createSupportTrail, redactTrailPath, screenNameOf } from "./supportTrailLog";

describe("redactTrailPath", () => {
  it.each([
    ["/shift/9f2c1a/motoboy/77ab12/adjustments", "/shift/:id/motoboy/:id/adjustments"],
    ["/order/4f1e0c2b9a/delivery-photo?x=1#top", "/order/:id/delivery-photo"],
    ["http://127.0.0.1:8787/stores/me", "/stores/me"],
    ["/route/abc-def--g/complete", "/route/:id/complete"],
    ["/orders/Pedido", "/orders/:id"],
    ["/a-very-long-words-segment-name", "/:id"],
    ["/dashboard/", "/dashboard/"],
  ])("%s", (path, expected) => {
    expect(redactTrailPath(path)).toBe(expected);
  });

  it("cuts to 120 characters", () => {
    expect(redactTrailPath("/abc".repeat(50))).toHaveLength(120);
  });
});

describe("screenNameOf", () => {
  it.each([
    ["/dashboard", "Painel"],
    ["/configuracoes/", "Configurações"],
    ["/pedidos-ifood?aba=1", "Pedidos iFood"],
    ["/lojas-ifood", "Lojas do iFood"],
    ["/relatorios", "Relatórios"],
    ["/login", "Entrar"],
    ["/esqueci-senha", "Esqueci a senha"],
    ["/qualquer", "Outra tela"],
  ])("%s", (path, name) => {
    expect(screenNameOf(path)).toBe(name);
  });
});

describe("support trail", () => {
  const clock = () => new Date("2026-12-15T13:00:00.000Z");

  it("records a screen once until another one is opened", () => {
    const trail = createSupportTrail(clock);
    for (const path of ["/dashboard", "/dashboard?x=1", "/login", "/dashboard"]) {
      trail.screen(path);
    }
    expect(trail.snapshot().steps.map((s) => s.name)).toEqual(["Painel", "Entrar", "Painel"]);
    expect(trail.currentScreen()).toBe("Painel");
  });

  it("keeps the 20 latest steps and the 10 latest failures", () => {
    const trail = createSupportTrail(clock);
    for (let i = 1; i <= 21; i += 1) trail.tap(`passo ${i}`);
    for (let i = 1; i <= 11; i += 1) trail.apiError("get", `/x/${i}`, 500 + i);
    const { steps, errors } = trail.snapshot();
    expect(steps).toHaveLength(20);
    expect(steps[0]).toEqual({ at: "2026-12-15T13:00:00.000Z", name: "passo 2" });
    expect(errors).toHaveLength(10);
    expect(errors[0]).toMatchObject({ method: "GET", path: "/x/:id", status: 502 });
  });

  it("cleans the method and status of a failure", () => {
    const trail = createSupportTrail(clock);
    trail.window("Alterar senha");
    trail.apiError("", "/a", -1);
    trail.apiError("propfindmethod", "/a", 2.5);
    expect(trail.snapshot().steps[0]?.name).toBe("Janela: Alterar senha");
    expect(trail.snapshot().errors.map((e) => [e.method, e.status])).toEqual([
      ["GET", 0],
      ["PROPFINDME", 0],
    ]);
  });
});
