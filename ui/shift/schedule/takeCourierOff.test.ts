import { describe, expect, it, vi } from "vitest";
import type { ConfirmOptions } from "../../frame/confirm/confirmOptions";
import type { ShiftMotoboy } from "../../dispatch/records/types";
import { ApiError } from "../../service/ApiError";
import { takeCourierOff, type TakeOffSteps } from "./takeCourierOff";

const courier = (extra: Partial<ShiftMotoboy> = {}): ShiftMotoboy => ({
  motoboyId: "m1",
  name: "Carlos",
  phone: null,
  busy: false,
  adjustmentsCount: 0,
  removable: true,
  removalBlockedReason: null,
  ...extra,
});

function steps(roster: ShiftMotoboy[], answer: boolean, remove: () => Promise<unknown>) {
  const asked: ConfirmOptions[] = [];
  const log: string[] = [];
  const given: TakeOffSteps = {
    roster,
    confirm: (options) => {
      asked.push(options);
      return Promise.resolve(answer);
    },
    remove: (id) => {
      log.push(`remove ${id}`);
      return remove();
    },
    reload: vi.fn(() => {
      log.push("reload");
      return Promise.resolve();
    }),
    clearListError: () => log.push("clear"),
    showListError: (message) => log.push(`error ${message}`),
  };
  return { given, asked, log };
}

describe("takeCourierOff", () => {
  it("explains a blocked removal and sends nothing", async () => {
    const blocked = courier({ removable: false, removalBlockedReason: "Ele está em rota." });
    const { given, asked, log } = steps([blocked], true, () => Promise.resolve());
    await takeCourierOff(blocked, given);
    expect(asked).toEqual([
      {
        title: "Não é possível tirar Carlos da escala",
        message: "Ele está em rota.",
        informative: true,
        confirmLabel: "Fechar",
      },
    ]);
    expect(log).toEqual([]);
  });

  it("asks first, then removes and reloads", async () => {
    const { given, asked, log } = steps([courier()], true, () => Promise.resolve());
    await takeCourierOff(courier(), given);
    expect(asked).toEqual([
      { title: "Tirar Carlos da escala?", confirmLabel: "Tirar da escala", tone: "danger" },
    ]);
    expect(log).toEqual(["clear", "remove m1", "reload"]);
  });

  it("asks even for a courier the list no longer holds", async () => {
    const { given, log } = steps([], true, () => Promise.resolve());
    await takeCourierOff(courier({ removable: false }), given);
    expect(log).toEqual(["clear", "remove m1", "reload"]);
  });

  it("does nothing when the user says no", async () => {
    const { given, log } = steps([courier()], false, () => Promise.resolve());
    await takeCourierOff(courier(), given);
    expect(log).toEqual([]);
  });

  it.each([
    [new ApiError("Este motoboy tem rota aberta.", 409), "Este motoboy tem rota aberta."],
    [new ApiError("", 500), "Não foi possível tirar o motoboy da escala."],
  ])("shows the failure in the list and reloads: %s", async (failure, text) => {
    const { given, log } = steps([courier()], true, () => Promise.reject(failure));
    await takeCourierOff(courier(), given);
    expect(log).toEqual(["clear", "remove m1", `error ${text}`, "reload"]);
  });
});
