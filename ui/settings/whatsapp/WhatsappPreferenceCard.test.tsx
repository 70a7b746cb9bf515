import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { useWhatsappTarget, WHATSAPP_TARGET_KEY, whatsappTarget } from "../contact/whatsappTarget";
import { WhatsappPreferenceCard } from "./WhatsappPreferenceCard";

/** Another screen that reads the preference, as the phone chips do. */
function TargetProbe() {
  return <p data-testid="target">{useWhatsappTarget()}</p>;
}

afterEach(() => {
  whatsappTarget.set("web");
});

describe("WhatsappPreferenceCard", () => {
  it("changes the preference at once, for every screen and on the device", () => {
    render(
      <>
        <WhatsappPreferenceCard />
        <TargetProbe />
      </>,
    );
    const group = screen.getByRole("group", { name: "Abrir conversas do WhatsApp no" });
    const web = screen.getByRole("radio", { name: "WhatsApp Web (navegador)" });
    const desktop = screen.getByRole("radio", { name: "WhatsApp Desktop (programa)" });
    expect(group).toContainElement(web);
    // Titled like every other settings card.
    expect(
      screen.getByRole("heading", { level: 2, name: "Abrir conversas do WhatsApp no" }),
    ).toBeVisible();
    expect(web).toBeChecked();
    expect(web).toHaveAttribute("name", "whatsapp-target");
    expect(desktop).toHaveAttribute("name", "whatsapp-target");

    fireEvent.click(desktop);
    expect(desktop).toBeChecked();
    expect(web).not.toBeChecked();
    expect(screen.getByTestId("target")).toHaveTextContent("desktop");
    expect(window.localStorage.getItem(WHATSAPP_TARGET_KEY)).toBe("desktop");
    expect(screen.queryByRole("button")).not.toBeInTheDocument();

    fireEvent.click(web);
    expect(screen.getByTestId("target")).toHaveTextContent("web");
    expect(window.localStorage.getItem(WHATSAPP_TARGET_KEY)).toBe("web");
  });

  it("shows the preference already held", () => {
    whatsappTarget.set("desktop");
    render(<WhatsappPreferenceCard />);
    expect(screen.getByRole("radio", { name: "WhatsApp Desktop (programa)" })).toBeChecked();
  });
});
