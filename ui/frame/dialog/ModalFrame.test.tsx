import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { ModalFrame, type ModalFrameProps } from "./ModalFrame";

type FrameOptions = Partial<Omit<ModalFrameProps, "title" | "onClose">>;

/** A page with a button that opens the frame; the frame's close button or onClose shuts it. */
function Page({ options, onClose }: { options: FrameOptions; onClose: () => void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button
        type="button"
        onClick={() => {
          setOpen(true);
        }}
      >
        Abrir
      </button>
      {open && (
        <ModalFrame
          title="Alterar senha"
          onClose={() => {
            onClose();
            setOpen(false);
          }}
          {...options}
        >
          {options.children ?? <p>Conteúdo</p>}
        </ModalFrame>
      )}
    </>
  );
}

function openFrame(options: FrameOptions = {}) {
  const onClose = vi.fn();
  render(<Page options={options} onClose={onClose} />);
  const opener = screen.getByRole("button", { name: "Abrir" });
  opener.focus();
  fireEvent.click(opener);
  return { onClose, opener };
}

const escape = () => fireEvent.keyDown(document.activeElement ?? document, { key: "Escape" });

describe("ModalFrame", () => {
  it("is a modal dialog labelled by its title and described by its subtitle", () => {
    openFrame({ subtitle: "Conta de Ana", role: "alertdialog" });
    const dialog = screen.getByRole("alertdialog", { name: "Alterar senha" });
    expect(dialog).toHaveAttribute("aria-modal", "true");
    expect(dialog).toHaveAccessibleDescription("Conta de Ana");
    expect(screen.getByRole("heading", { level: 2, name: "Alterar senha" })).toBeInTheDocument();
  });

  it("takes focus on opening and gives it back to the opener on Escape", () => {
    const { onClose, opener } = openFrame();
    const dialog = screen.getByRole("dialog", { name: "Alterar senha" });
    expect(dialog).toHaveFocus();
    escape();
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(opener).toHaveFocus();
  });

  it("leaves focus on a field that took it on opening", () => {
    openFrame({ children: <input aria-label="Senha atual" autoFocus /> });
    expect(screen.getByRole("textbox", { name: "Senha atual" })).toHaveFocus();
  });

  it.each([
    { what: "Escape", act: escape },
    {
      what: "a press on the dimmed area",
      act: () => {
        fireEvent.mouseDown(screen.getByRole("dialog").parentElement as HTMLElement);
      },
    },
  ])("does not close on $what while locked, and reads busy", ({ act }) => {
    const { onClose } = openFrame({ locked: true });
    expect(screen.getByRole("dialog")).toHaveAttribute("aria-busy", "true");
    act();
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each([
    { closeOnBackdrop: undefined, closes: 1 },
    { closeOnBackdrop: false, closes: 0 },
  ])(
    "with closeOnBackdrop $closeOnBackdrop closes $closes time(s) on a press outside the panel",
    ({ closeOnBackdrop, closes }) => {
      const { onClose } = openFrame({ closeOnBackdrop });
      fireEvent.mouseDown(screen.getByText("Conteúdo"));
      expect(onClose).not.toHaveBeenCalled();
      fireEvent.mouseDown(screen.getByRole("dialog").parentElement as HTMLElement);
      expect(onClose).toHaveBeenCalledTimes(closes);
    },
  );

  it.each([
    { case: "the one drawn last", firstLayer: "dialog" as const, taken: "second" },
    { case: "a topmost one drawn first", firstLayer: "topmost" as const, taken: "first" },
  ])("gives Escape to one dialog only: $case", ({ firstLayer, taken }) => {
    const first = vi.fn();
    const second = vi.fn();
    render(
      <>
        <ModalFrame title="Sugestão ou reclamação" onClose={first} layer={firstLayer} />
        <ModalFrame title="Conferência de valores" onClose={second} />
      </>,
    );
    escape();
    expect([first.mock.calls.length, second.mock.calls.length]).toEqual(
      taken === "first" ? [1, 0] : [0, 1],
    );
  });

  it("as a form submits on Enter without reloading the page", () => {
    const onSubmit = vi.fn();
    openFrame({ onSubmit, children: <input aria-label="Nome" /> });
    const submitted = fireEvent.submit(screen.getByRole("textbox", { name: "Nome" }));
    expect(submitted).toBe(false);
    expect(onSubmit).toHaveBeenCalledTimes(1);
  });
});
