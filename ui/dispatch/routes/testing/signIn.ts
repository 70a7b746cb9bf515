import { tokenWithClaims } from "../../../test/http";

/** A signed-in session, so the API client sends requests. */
export function signIn() {
  window.sessionStorage.setItem("token", tokenWithClaims({ sub: "u1" }));
  window.sessionStorage.setItem("refreshToken", "r");
}
