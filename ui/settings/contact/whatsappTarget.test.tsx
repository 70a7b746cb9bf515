import { act, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import {
  createWhatsappTargetPreference,
  useWhatsappTarget,
  WHATSAPP_TARGET_KEY,
  type WhatsappTargetPreference,
} from "./whatsappTarget";

function storageWith(value: string | null): Storage {
  window.localStorage.clear();
  if (value !== null) window.localStorage.setItem(WHATSAPP_TARGET_KEY, value);
  return window.localStorage;
}

const brokenStorage = {
  getItem: () => {
    throw new DOMException("denied", "SecurityError");
  },
  setItem: () => {
    throw new DOMException("full", "QuotaExceededError");
  },
} as unknown as Storage;

describe("WhatsappTarget preference", () => {
  it.each([
    { stored: "desktop", target: "desktop" },
    { stored: "web", target: "web" },
    { stored: "Desktop", target: "web" },
    { stored: "", target: "web" },
    { stored: null, target: "web" },
  ])("reads the stored text $stored as $target", ({ stored, target }) => {
    const storage = storageWith(stored);
    expect(createWhatsappTargetPreference(() => storage).get()).toBe(target);
  });

  it("reads the storage once, then keeps the value in memory", () => {
    let stored = "desktop";
    const read = vi.fn(() => stored);
    const storage = { getItem: read } as unknown as Storage;
    const preference = createWhatsappTargetPreference(() => storage);
    preference.get();
    stored = "web";
    expect(preference.get()).toBe("desktop");
    expect(read).toHaveBeenCalledTimes(1);
  });

  it("stores a change and tells every subscriber", () => {
    const storage = storageWith(null);
    const preference = createWhatsappTargetPreference(() => storage);
    const first = vi.fn();
    const second = vi.fn();
    preference.subscribe(first);
    const stop = preference.subscribe(second);
    stop();
    preference.set("desktop");
    expect(storage.getItem(WHATSAPP_TARGET_KEY)).toBe("desktop");
    expect(first).toHaveBeenCalledTimes(1);
    expect(second).not.toHaveBeenCalled();
  });

  it.each([
    { name: "a storage that throws", storage: () => brokenStorage },
    {
      name: "no storage at all",
      storage: () => {
        throw new DOMException("denied", "SecurityError");
      },
    },
  ])("holds the choice for the running program with $name", ({ storage }) => {
    const preference = createWhatsappTargetPreference(storage);
    expect(preference.get()).toBe("web");
    expect(() => {
      preference.set("desktop");
    }).not.toThrow();
    expect(preference.get()).toBe("desktop");
  });

  it("redraws the screens that show it", () => {
    const preference: WhatsappTargetPreference = createWhatsappTargetPreference(() =>
      storageWith(null),
    );
    function Shown() {
      return <p>{useWhatsappTarget(preference)}</p>;
    }
    render(<Shown />);
    expect(screen.getByText("web")).toBeInTheDocument();
    act(() => {
      preference.set("desktop");
    });
    expect(screen.getByText("desktop")).toBeInTheDocument();
  });
});
