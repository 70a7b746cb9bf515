import { describe, expect, it } from "vitest";
import { viewerFrom } from "./useViewer";

describe("viewerFrom", () => {
  const users = [
    { id: 11, name: "Caixa Demo", role: "CASHIER" },
    { id: 12, name: "Dono Demo" },
  ];
  it.each([
    [
      "the entry's name and role",
      "11",
      "OWNER",
      { name: "Caixa Demo", role: "CASHIER", roleLabel: "Balconista" },
    ],
    [
      "the session's role when the entry has none",
      "12",
      "OWNER",
      { name: "Dono Demo", role: "OWNER", roleLabel: "Proprietário" },
    ],
    [
      "no name when the user is missing",
      "99",
      "CASHIER",
      { name: null, role: "CASHIER", roleLabel: "Balconista" },
    ],
  ])("%s", (_case, subject, sessionRole, viewer) => {
    expect(viewerFrom(users, subject, sessionRole)).toEqual(viewer);
  });
});
