import { describe, expect, it } from "vitest";
import { assignButtonLabel, noFreeCourierText, togglesCourierPicker } from "./footerTexts";

describe("footer texts", () => {
  it("counts the selected units on the assign button", () => {
    expect(assignButtonLabel(3)).toBe("Atribuir rota (3)");
  });

  it.each([
    { ready: false, roster: 0, text: "Carregando…" },
    { ready: true, roster: 0, text: "Nenhum motoboy na escala. Use “Escalar motoboy”." },
    {
      ready: true,
      roster: 2,
      text: "Nenhum motoboy livre. Para mandar com quem já está em rota, use “Alterar rota”.",
    },
  ])("no free courier, ready $ready, roster $roster", ({ ready, roster, text }) => {
    expect(noFreeCourierText(ready, roster)).toBe(text);
  });
});

describe("togglesCourierPicker", () => {
  const element = (html: string) => {
    const holder = document.createElement("div");
    holder.innerHTML = html;
    return holder.firstElementChild;
  };
  const press = (key: string, target: EventTarget | null, extra = {}) => ({
    key,
    target,
    ctrlKey: false,
    metaKey: false,
    altKey: false,
    ...extra,
  });

  it.each([
    { name: "a on the page", event: press("a", document.body), selected: true, toggles: true },
    {
      name: "a on a checkbox",
      event: press("a", element('<input type="checkbox">')),
      selected: true,
      toggles: true,
    },
    { name: "nothing selected", event: press("a", document.body), selected: false, toggles: false },
    { name: "capital A", event: press("A", document.body), selected: true, toggles: false },
    {
      name: "Ctrl+A",
      event: press("a", document.body, { ctrlKey: true }),
      selected: true,
      toggles: false,
    },
    {
      name: "a in the search box",
      event: press("a", element('<input type="search">')),
      selected: true,
      toggles: false,
    },
    {
      name: "a in a text area",
      event: press("a", element("<textarea></textarea>")),
      selected: true,
      toggles: false,
    },
    {
      name: "a on a dialog's button",
      event: press(
        "a",
        element('<div aria-modal="true"><button>Voltar</button></div>')?.firstElementChild ?? null,
      ),
      selected: true,
      toggles: false,
    },
  ])("$name: $toggles", ({ event, selected, toggles }) => {
    expect(togglesCourierPicker(event, selected)).toBe(toggles);
  });
});
