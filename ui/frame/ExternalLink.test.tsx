import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ExternalLink } from "./ExternalLink";
import type { ShellBridge } from "./mode";
import { SupportLine } from "./SupportLine";

const shell = vi.hoisted(() => ({ bridge: null as ShellBridge | null }));

vi.mock("./mode", async (importOriginal) => ({
  ...(await importOriginal<typeof import("./mode")>()),
  frameMode: () => (shell.bridge ? "shell" : "browser"),
  isShellMode: () => shell.bridge !== null,
  shellBridge: () => shell.bridge,
}));

/** A shell whose openUrl refuses the addresses listed. */
function useShell(refused: string[] = []) {
  const invoke = vi.fn((_command: string, args?: object) => {
    const { url } = args as { url: string };
    return refused.includes(url)
      ? Promise.reject(new Error("Não foi possível abrir."))
      : Promise.resolve(null);
  });
  shell.bridge = { label: "main", invoke };
  return invoke;
}

afterEach(() => {
  shell.bridge = null;
});

/** Clicks the link; true when the page would follow it. */
function click(link: HTMLElement) {
  return fireEvent.click(link);
}

describe("ExternalLink in shell mode", () => {
  it("hands the address to the shell, leaves the page and the card alone", () => {
    const invoke = useShell();
    const onCard = vi.fn();
    render(
      <div onClick={onCard}>
        <ExternalLink href="https://zumbra.app/ajuda">Ajuda</ExternalLink>
      </div>,
    );
    expect(click(screen.getByRole("link", { name: "Ajuda" }))).toBe(false);
    expect(invoke).toHaveBeenCalledWith("openUrl", { url: "https://zumbra.app/ajuda" });
    expect(onCard).not.toHaveBeenCalled();
  });

  it.each([
    { name: "tries the fallback when the shell cannot open the address", fallback: "https://f" },
    { name: "ignores the failure without a fallback", fallback: undefined },
  ])("$name", async ({ fallback }) => {
    const invoke = useShell(["whatsapp://send?phone=5511987654321", "https://f"]);
    render(
      <ExternalLink href="whatsapp://send?phone=5511987654321" program fallbackHref={fallback}>
        Conversar
      </ExternalLink>,
    );
    fireEvent.click(screen.getByRole("link", { name: "Conversar" }));
    await vi.waitFor(() => {
      expect(invoke).toHaveBeenCalledTimes(fallback === undefined ? 1 : 2);
    });
    if (fallback !== undefined)
      expect(invoke).toHaveBeenLastCalledWith("openUrl", { url: fallback });
  });
});

describe("ExternalLink in browser mode", () => {
  it.each([
    {
      name: "a web address opens a new tab without opener or referrer",
      props: { href: "https://zumbra.app" },
      target: "_blank",
      rel: "noopener noreferrer",
    },
    {
      name: "a program address is followed in place",
      props: { href: "mailto:suporte@zumbra.app", program: true },
      target: null,
      rel: null,
    },
    {
      name: "a named window gets no referrer",
      props: { href: "https://web.whatsapp.com/send?phone=5511987654321", windowName: "whatsapp" },
      target: "whatsapp",
      rel: "noreferrer",
    },
  ])("$name", ({ props, target, rel }) => {
    const onCard = vi.fn();
    render(
      <div onClick={onCard}>
        <ExternalLink {...props}>Abrir</ExternalLink>
      </div>,
    );
    const link = screen.getByRole("link", { name: "Abrir" });
    expect(link).toHaveAttribute("href", props.href);
    expect(link.getAttribute("target")).toBe(target);
    expect(link.getAttribute("rel")).toBe(rel);
    expect(click(link)).toBe(true);
    expect(onCard).not.toHaveBeenCalled();
  });
});

describe("SupportLine", () => {
  it("shows the WhatsApp number and the e-mail address as links", () => {
    const { container } = render(
      <SupportLine contacts={{ whatsapp: "+55 12 99876-5432", email: "ajuda@loja.test" }} />,
    );
    expect(container).toHaveTextContent(
      "Suporte: WhatsApp (12) 99876-5432 · e-mail ajuda@loja.test",
    );
    expect(screen.getByRole("link", { name: "(12) 99876-5432" })).toHaveAttribute(
      "href",
      "https://wa.me/5512998765432",
    );
    expect(screen.getByRole("link", { name: "ajuda@loja.test" })).toHaveAttribute(
      "href",
      "mailto:ajuda@loja.test",
    );
  });

  it.each(["", "12 345"])("leaves the WhatsApp part out for the number %j", (whatsapp) => {
    const { container } = render(<SupportLine contacts={{ whatsapp, email: "ajuda@loja.test" }} />);
    expect(container).toHaveTextContent(/^Suporte: e-mail ajuda@loja.test$/);
    expect(screen.getAllByRole("link")).toHaveLength(1);
  });

  it("opens the e-mail through the shell in shell mode", () => {
    const invoke = useShell();
    render(<SupportLine contacts={{ whatsapp: "", email: "ajuda@loja.test" }} />);
    fireEvent.click(screen.getByRole("link", { name: "ajuda@loja.test" }));
    expect(invoke).toHaveBeenCalledWith("openUrl", { url: "mailto:ajuda@loja.test" });
  });
});
