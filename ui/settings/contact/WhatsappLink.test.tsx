import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ShellBridge } from "../../frame/mode";
import { WhatsappLink } from "./WhatsappLink";
import { createWhatsappTargetPreference, type WhatsappTarget } from "./whatsappTarget";

const shell = vi.hoisted(() => ({ bridge: null as ShellBridge | null }));

vi.mock("../../frame/mode", async (importOriginal) => ({
  ...(await importOriginal<typeof import("../../frame/mode")>()),
  frameMode: () => (shell.bridge ? "shell" : "browser"),
  isShellMode: () => shell.bridge !== null,
  shellBridge: () => shell.bridge,
}));

afterEach(() => {
  shell.bridge = null;
});

function preferenceOf(target: WhatsappTarget) {
  const preference = createWhatsappTargetPreference(() => null);
  preference.set(target);
  return preference;
}

describe("WhatsappLink", () => {
  it("opens WhatsApp Web when the shell cannot open the desktop program", async () => {
    const opened: string[] = [];
    const invoke = vi.fn((_command: string, args?: object) => {
      const { url } = args as { url: string };
      opened.push(url);
      return url.startsWith("whatsapp:")
        ? Promise.reject(new Error("Não foi possível abrir o endereço em outro aplicativo."))
        : Promise.resolve(null);
    });
    shell.bridge = { label: "main", invoke };
    render(
      <WhatsappLink phone="(11) 98765-4321" preference={preferenceOf("desktop")}>
        WhatsApp
      </WhatsappLink>,
    );
    fireEvent.click(screen.getByRole("link", { name: "WhatsApp" }));
    await vi.waitFor(() => {
      expect(opened).toEqual([
        "whatsapp://send?phone=5511987654321",
        "https://web.whatsapp.com/send?phone=5511987654321",
      ]);
    });
  });

  it("follows a change of the preference", () => {
    const preference = preferenceOf("web");
    render(
      <WhatsappLink phone="11 8765-4321" preference={preference}>
        WhatsApp
      </WhatsappLink>,
    );
    const link = () => screen.getByRole("link", { name: "WhatsApp" });
    expect(link()).toHaveAttribute("target", "whatsapp");
    act(() => {
      preference.set("desktop");
    });
    expect(link()).toHaveAttribute("href", "whatsapp://send?phone=551187654321");
    expect(link()).not.toHaveAttribute("target");
  });

  it("is left out for a number WhatsApp cannot reach", () => {
    const { container } = render(
      <WhatsappLink phone="11 88765-4321" preference={preferenceOf("web")}>
        WhatsApp
      </WhatsappLink>,
    );
    expect(container).toBeEmptyDOMElement();
  });
});
