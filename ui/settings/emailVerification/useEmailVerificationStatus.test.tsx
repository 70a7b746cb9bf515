import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { jsonResponse, stubFetch, tokenWithClaims } from "../../test/http";
import { useEmailVerificationStatus } from "./emailVerification";

function Mark() {
  const status = useEmailVerificationStatus();
  return <p>{status === null ? "sem status" : status.maskedEmail}</p>;
}

describe("useEmailVerificationStatus", () => {
  it("reads the signed-in user's status from the service once for every screen", async () => {
    window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
    window.sessionStorage.setItem("refreshToken", "r");
    const network = stubFetch(() =>
      jsonResponse(200, { available: true, verified: false, maskedEmail: "d***@loja.test" }),
    );
    render(
      <>
        <Mark />
        <Mark />
      </>,
    );
    expect(await screen.findAllByText("d***@loja.test")).toHaveLength(2);
    expect(network.requests.map((r) => `${r.method} ${r.path}`)).toEqual([
      "GET /auth/email-verification",
    ]);
    expect(network.requests[0]?.headers.authorization).toMatch(/^Bearer /);
  });
});
